/*
 * Converts text to numbers and truth values and back. The lenient reader takes the longest numeric
 * start of a text and falls back to 0, while the strict ones return nothing unless the whole
 * trimmed text fits. Both rely on the same prefix scanner, so they agree on what a number looks
 * like. Narrowing to 16 bits goes through the half-even rounding first.
 */
#include "model/NumberText.h"

#include <cmath>
#include <limits>

namespace quillet {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Length of the longest prefix of text (from pos) that reads as a decimal number.
int numberPrefixLength(const QString &text, int pos)
{
    const int start = pos;
    const int n = text.size();
    if (pos < n && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    int digits = 0;
    // isDigit also accepts digits of other scripts; the limit of 128 leaves 0 to 9.
    while (pos < n && text[pos].isDigit() && text[pos].unicode() < 128) {
        ++pos;
        ++digits;
    }
    if (pos < n && text[pos] == u'.') {
        int p = pos + 1;
        int fraction = 0;
        while (p < n && text[p].isDigit() && text[p].unicode() < 128) {
            ++p;
            ++fraction;
        }
        // A point needs a digit on at least one side: "5." and ".5" count, a lone "." does not.
        if (digits + fraction > 0) {
            pos = p;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0;
    if (pos < n && (text[pos] == u'e' || text[pos] == u'E')) {
        int p = pos + 1;
        if (p < n && (text[p] == u'+' || text[p] == u'-'))
            ++p;
        int exponent = 0;
        while (p < n && text[p].isDigit() && text[p].unicode() < 128) {
            ++p;
            ++exponent;
        }
        // An exponent without digits is left out, so "12e+" has length 2 and "12e5" length 4.
        if (exponent > 0)
            pos = p;
    }
    return pos - start;
}

} // namespace

double leadingNumber(const QString &text)
{
    int pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    // For "  12.5cm" the scan starts at 2 and finds length 4, giving 12.5.
    const int length = numberPrefixLength(text, pos);
    if (length == 0)
        return 0;
    bool ok = false;
    const double value = text.mid(pos, length).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

std::optional<double> strictNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // "12.5cm" fails here, as the prefix covers 4 of 6 characters.
    if (numberPrefixLength(trimmed, 0) != trimmed.size())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> strictTruth(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    // Any nonzero number is true, so "-1" is true and "0.0" false.
    if (const auto number = strictNumber(trimmed))
        return *number != 0;
    return std::nullopt;
}

bool truthOf(const QString &text)
{
    return strictTruth(text).value_or(false);
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    // 2.5 becomes 2 and 3.5 becomes 4.
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

std::optional<qint16> toInt16(double value)
{
    // Rounding precedes the range check: 32767.4 fits as 32767, while 32767.5 rounds to 32768 and
    // is refused.
    const double rounded = roundHalfEven(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<qint16>::min()
        || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

QString formatFloat(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Negative zero also compares equal to 0 and takes this return.
    if (value == 0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', 7);
    if (text.contains(u'e')) {
        // Plain decimal form where it stays readable; exponent form only for extremes.
        const double magnitude = std::fabs(value);
        if (magnitude >= 1e-6 && magnitude < 1e15) {
            const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
            // Keeps seven significant digits: 0.00001234 has exponent -5, so 11 decimals give
            // "0.00001234000", trimmed to "0.00001234". 12345678 has exponent 7, so no decimals,
            // and becomes "12345680".
            const int decimals = std::max(0, 6 - exponent);
            const double rounded = text.toDouble(); // already cut to seven digits
            text = QString::number(rounded, 'f', decimals);
            // Without a point the trailing zeros belong to the integer and must stay, as in
            // "12345680".
            if (text.contains(u'.')) {
                while (text.endsWith(u'0'))
                    text.chop(1);
                if (text.endsWith(u'.'))
                    text.chop(1);
            }
        } else {
            // 1e20 comes out as "1E+20".
            text = text.toUpper();
        }
    }
    return text;
}

QString truthText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace quillet
