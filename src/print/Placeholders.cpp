#include "print/Placeholders.h"

#include "model/NumberText.h"

#include <QList>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillet {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A field reference holds decimal digits only and names a field from 0 to 60.
std::optional<int> fieldNumber(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 60)
            return std::nullopt;
    }
    return value;
}

// Adds offset to a run of decimal digits of any length, returning the signed result
// in plain decimal (no leading zeros).
QString addToDigits(QStringView digits, qint64 offset)
{
    // Work on little-endian digit vectors so that runs longer than 64 bits still count.
    QList<int> a;
    for (qsizetype i = digits.size() - 1; i >= 0; --i)
        a.append(digits[i].unicode() - u'0');
    const bool subtract = offset < 0;
    // The magnitude of the offset, taken without overflow for the smallest qint64.
    quint64 magnitude = subtract ? quint64(0) - quint64(offset) : quint64(offset);
    QList<int> b;
    while (magnitude > 0) {
        b.append(int(magnitude % 10));
        magnitude /= 10;
    }
    auto trim = [](QList<int> &v) {
        while (v.size() > 1 && v.last() == 0)
            v.removeLast();
        if (v.isEmpty())
            v.append(0);
    };
    trim(a);
    trim(b);
    auto less = [](const QList<int> &x, const QList<int> &y) {
        if (x.size() != y.size())
            return x.size() < y.size();
        for (qsizetype i = x.size() - 1; i >= 0; --i) {
            if (x[i] != y[i])
                return x[i] < y[i];
        }
        return false;
    };
    QList<int> result;
    bool negative = false;
    if (!subtract) {
        int carry = 0;
        for (qsizetype i = 0; i < qMax(a.size(), b.size()) || carry; ++i) {
            const int sum = (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0) + carry;
            result.append(sum % 10);
            carry = sum / 10;
        }
    } else {
        const QList<int> *big = &a;
        const QList<int> *small = &b;
        if (less(a, b)) {
            std::swap(big, small);
            negative = true;
        }
        int borrow = 0;
        for (qsizetype i = 0; i < big->size(); ++i) {
            int d = (*big)[i] - borrow - (i < small->size() ? (*small)[i] : 0);
            borrow = d < 0 ? 1 : 0;
            result.append(d + 10 * borrow);
        }
    }
    trim(result);
    QString text;
    if (negative && !(result.size() == 1 && result[0] == 0))
        text += u'-';
    for (qsizetype i = result.size() - 1; i >= 0; --i)
        text += QChar(u'0' + result[i]);
    return text;
}

// value modulo 10^width written with exactly width digits (the run keeps its width
// and wraps around when it outgrows it).
QString fixedWidth(const QString &value, qsizetype width)
{
    if (!value.startsWith(u'-')) {
        const QString digits = value.right(width);
        return QString(width - digits.size(), u'0') + digits;
    }
    // A negative value wraps from the top: 10^width - |value| (mod 10^width).
    // |value| never exceeds |offset|, so its tail fits 64 bits.
    const qint64 magnitude = value.mid(1).right(width).toLongLong();
    const QString complement = addToDigits(u'1' + QString(width, u'0'), -magnitude);
    return fixedWidth(complement, width);
}

// A whole pattern that reads as a number counts as a number; sign and leading zeros
// are not kept.
std::optional<QString> numericSerial(const QString &pattern, qint64 offset)
{
    const auto value = strictNumber(pattern);
    if (!value)
        return std::nullopt;
    QString trimmed = pattern.trimmed();
    bool negative = false;
    if (trimmed.startsWith(u'+') || trimmed.startsWith(u'-')) {
        negative = trimmed.startsWith(u'-');
        trimmed.remove(0, 1);
    }
    const bool integral = std::all_of(trimmed.cbegin(), trimmed.cend(), isAsciiDigit);
    if (integral) {
        // Exact arithmetic for whole numbers of any length: -(|v|) + offset = -(|v| - offset).
        if (!negative)
            return addToDigits(trimmed, offset);
        QString result = addToDigits(trimmed, -offset);
        if (result == u"0")
            return result;
        return result.startsWith(u'-') ? result.mid(1) : u'-' + result;
    }
    const double sum = *value + double(offset);
    if (!std::isfinite(sum))
        return QString();
    if (sum == std::trunc(sum) && std::abs(sum) < 1e15)
        return QString::number(qint64(sum));
    return QString::number(sum, 'g', 15);
}

} // namespace

QString substituteImportFields(const QString &text, const ImportFields &fields)
{
    QString result;
    result.reserve(qMin(text.size(), kMaxFilledTextLength));
    // Many references to a long field could ask for terabytes; the text stops at the bound.
    auto append = [&result](QStringView piece) {
        const qsizetype room = kMaxFilledTextLength - result.size();
        result += piece.left(room);
        return piece.size() <= room;
    };
    qsizetype pos = 0;
    // The next opening bracket is searched for again only once it has been passed, so
    // a long run of closing brackets costs one scan, not one scan each.
    qsizetype open = -1;
    while (pos < text.size()) {
        if (open < pos)
            open = text.indexOf(u'[', pos);
        const qsizetype close = text.indexOf(u']', pos);
        if (open < 0 || close < 0)
            break;
        if (close < open) {
            // A closing bracket with no opening one before it is ordinary text.
            if (!append(QStringView(text).mid(pos, close + 1 - pos)))
                return result;
            pos = close + 1;
            continue;
        }
        if (!append(QStringView(text).mid(pos, open - pos)))
            return result;
        const auto number = fieldNumber(QStringView(text).mid(open + 1, close - open - 1));
        // Inserted values are never scanned again, so brackets inside data print as they are.
        const QStringView inserted = number ? QStringView(fields[*number])
                                            : QStringView(text).mid(open, close + 1 - open);
        if (!append(inserted))
            return result;
        pos = close + 1;
    }
    append(QStringView(text).mid(pos));
    return result;
}

QString formatSerialNumber(const QString &pattern, qint64 offset, bool *failed)
{
    if (failed)
        *failed = false;
    // The one offset whose magnitude has no qint64; no print run comes near it.
    if (offset == std::numeric_limits<qint64>::min()) {
        if (failed)
            *failed = true;
        return QString();
    }
    if (const auto number = numericSerial(pattern, offset)) {
        if (number->isEmpty() && failed)
            *failed = true;
        return *number;
    }

    // The last run of digits counts: "No. 7 of 9" numbers the 9.
    qsizetype end = pattern.size();
    while (end > 0 && !isAsciiDigit(pattern[end - 1]))
        --end;
    if (end == 0)
        return QString();
    qsizetype start = end;
    while (start > 0 && isAsciiDigit(pattern[start - 1]))
        --start;

    const QStringView digits = QStringView(pattern).mid(start, end - start);
    QString counted = addToDigits(digits, offset);
    if (digits.startsWith(u'0'))
        counted = fixedWidth(counted, digits.size());
    return pattern.left(start) + counted + pattern.mid(end);
}

} // namespace quillet
