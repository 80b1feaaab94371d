/*
 * Turns the number stored in a spreadsheet cell into the text its format code asks for.
 * formatCellNumber splits the code at its semicolons, picks a section by the number's sign, parses
 * that section into tokens and passes them to formatDate or formatNumber. Text that is not a
 * finite number comes back unchanged, while codes with conditions and dates out of range fall back
 * to the plain form made by general. isDateFormat uses the same parser, and builtInNumberFormat
 * supplies codes for numeric ids. Nothing is kept between calls: each result depends on the
 * arguments alone.
 */
#include "merge/CellNumberFormat.h"

#include <QDate>
#include <QList>
#include <QLocale>

#include <cmath>
#include <optional>

namespace quillet {

namespace {

// DatePart also covers the AM/PM markers and the bracketed elapsed times. An Exponent token holds
// only its sign, with the digits after it as Digit tokens, and a Text token is empty because the
// value takes its place.
enum class Kind { Literal, Digit, Point, Comma, Percent, Exponent, DatePart, Text };

struct Token {
    Kind kind;
    QString text; // the literal, the digit placeholder, or the date part in lower case
};

struct Section {
    QList<Token> tokens;
    bool condition = false; // [>100] and the like: not followed here
    bool isDate() const
    {
        return std::any_of(tokens.begin(), tokens.end(), [](const Token &t) { return t.kind == Kind::DatePart; });
    }
    bool hasDigits() const
    {
        return std::any_of(tokens.begin(), tokens.end(), [](const Token &t) { return t.kind == Kind::Digit; });
    }
};

// Splits at semicolons outside quotes and brackets, and keeps quotes and backslashes for
// parseSection to read: 0;"a;b" gives two sections, 0 and "a;b". The last piece is added even when
// it is empty, so the result has at least one entry and callers may use first() without a check.
QList<QString> splitSections(const QString &code)
{
    QList<QString> sections;
    QString current;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'\\' && !quoted && i + 1 < code.size()) {
            current += c;
            current += code[++i];
            continue;
        }
        if (c == u'"' && !bracket)
            quoted = !quoted;
        else if (c == u'[' && !quoted)
            bracket = true;
        else if (c == u']' && !quoted)
            bracket = false;
        if (c == u';' && !quoted && !bracket) {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

bool isDateLetter(QChar c)
{
    const QChar l = c.toLower();
    return l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u's';
}

// Reads one section from left to right, each branch consuming its whole construct before the loop
// moves on. Characters without a meaning of their own become literals, and neighbouring literals
// are joined into one token.
Section parseSection(const QString &code)
{
    Section section;
    auto literal = [&section](const QString &text) {
        if (!section.tokens.isEmpty() && section.tokens.last().kind == Kind::Literal)
            section.tokens.last().text += text;
        else
            section.tokens.append({Kind::Literal, text});
    };
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            // An unclosed quote takes the rest of the section as text, and moving i to the end
            // stops the loop. Unclosed brackets below are handled the same way.
            const qsizetype end = code.indexOf(u'"', i + 1);
            literal(code.mid(i + 1, (end < 0 ? code.size() : end) - i - 1));
            i = end < 0 ? code.size() : end;
        } else if (c == u'\\') {
            if (i + 1 < code.size())
                literal(code.mid(++i, 1));
        } else if (c == u'_') {
            literal(QStringLiteral(" ")); // the width of the next character
            ++i;
        } else if (c == u'*') {
            ++i; // a fill to the cell's width, which a field has not
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i + 1);
            const QString inside = code.mid(i + 1, (end < 0 ? code.size() : end) - i - 1);
            i = end < 0 ? code.size() : end;
            const QString lower = inside.toLower();
            if (inside.startsWith(u'$')) {
                literal(inside.mid(1).section(u'-', 0, 0)); // [$€-407]: the symbol
            } else if (!lower.isEmpty() && (lower[0] == u'h' || lower[0] == u'm' || lower[0] == u's')
                       && lower.count(lower[0]) == lower.size()) {
                // Elapsed times keep their brackets, so they are not taken for clock times: a
                // serial of 1.5 shows 36 under [h] but 12 under h. [hh] is stored as [h] too, so
                // the number of letters has no effect here.
                section.tokens.append({Kind::DatePart, QLatin1Char('[') + lower.left(1) + QLatin1Char(']')});
            } else if (!inside.isEmpty() && QStringLiteral("<>=").contains(inside[0])) {
                section.condition = true;
            } // a colour or a calendar otherwise: nothing shown
        } else if (c == u'0' || c == u'#' || c == u'?') {
            section.tokens.append({Kind::Digit, QString(c)});
        } else if (c == u'.') {
            section.tokens.append({Kind::Point, QString(c)});
        } else if (c == u',') {
            section.tokens.append({Kind::Comma, QString(c)});
        } else if (c == u'%') {
            section.tokens.append({Kind::Percent, QString(c)});
        } else if ((c == u'E' || c == u'e') && i + 1 < code.size() && (code[i + 1] == u'+' || code[i + 1] == u'-')) {
            section.tokens.append({Kind::Exponent, code.mid(i + 1, 1)});
            ++i;
        } else if (code.mid(i, 5).compare(QStringLiteral("AM/PM"), Qt::CaseInsensitive) == 0) {
            // Has to be tested before the single date letters; otherwise the M of AM would be read
            // as a month or a minute.
            section.tokens.append({Kind::DatePart, QStringLiteral("am/pm")});
            i += 4;
        } else if (code.mid(i, 3).compare(QStringLiteral("A/P"), Qt::CaseInsensitive) == 0) {
            section.tokens.append({Kind::DatePart, QStringLiteral("a/p")});
            i += 2;
        } else if (isDateLetter(c)) {
            // A run of the same letter is one token, as its length picks the form: d for 5, dd for
            // 05, ddd for a short day name.
            qsizetype end = i;
            while (end < code.size() && code[end].toLower() == c.toLower())
                ++end;
            section.tokens.append({Kind::DatePart, code.mid(i, end - i).toLower()});
            i = end - 1;
        } else if (c == u'@') {
            section.tokens.append({Kind::Text, QString()});
        } else {
            literal(QString(c));
        }
    }
    return section;
}

// The plain form, used wherever no format applies. Whole numbers below 1e15 are written out in
// full; others get at most 15 significant digits, which hides binary residue: 0.1 + 0.2 shows as
// 0.3.
QString general(double value)
{
    if (std::abs(value) < 1e15 && value == std::floor(value))
        return QString::number(qint64(value));
    return QString::number(value, 'G', 15);
}

// The days and the time of day of a serial date, rounded to the shown precision.
struct DateTimeParts {
    QDate date;
    qint64 milliseconds = 0; // since midnight
    // Kept unsplit for the elapsed formats, which count on through whole days.
    double serial = 0;
};

// Day 0 is 1899-12-30 as in every spreadsheet since, except that days 1 to 59 follow
// the first one, which counted a 29 February 1900 (day 60). Days before 0 are the
// dates before 1900 that LibreOffice writes.
std::optional<DateTimeParts> serialToDate(double serial, bool date1904, int fractionDigits)
{
    // Written as a negated comparison so that NaN is refused as well. The range also keeps the
    // millisecond total below well within qint64.
    if (!(serial >= -693593) || serial > 2958465.99999)
        return std::nullopt;
    const double step = 1000.0 / std::pow(10.0, fractionDigits); // ms per shown unit
    // Rounding comes before the split into day and time, so a carry reaches the date: 23:59:59.6
    // shown in whole seconds becomes 00:00:00 of the next day, not a 60th second.
    const qint64 totalMs = qint64(std::llround(serial * 86400000.0 / step) * step);
    qint64 days = totalMs / 86400000;
    // Integer division rounds toward zero, but a day must start at its midnight. A serial of -0.25
    // is -21600000 ms: the division gives 0, this makes it -1, and the time left is 64800000 ms,
    // or 18:00 on the day before day 0.
    if (totalMs % 86400000 < 0)
        --days;
    DateTimeParts parts;
    parts.milliseconds = totalMs - days * 86400000;
    parts.serial = serial;
    if (date1904)
        parts.date = QDate(1904, 1, 1).addDays(days);
    else if (days >= 1 && days < 60)
        parts.date = QDate(1899, 12, 31).addDays(days);
    else if (days == 60)
        return std::nullopt; // 1900-02-29, a day the calendar never had
    else
        parts.date = QDate(1899, 12, 30).addDays(days);
    return parts;
}

// Counts the digit placeholders after a seconds part and its point, so mm:ss.0 gives 1. More than
// three count as three, since times are held in milliseconds.
int fractionDigitsOf(const Section &section)
{
    for (qsizetype i = 0; i + 1 < section.tokens.size(); ++i) {
        if (section.tokens[i].kind == Kind::Point && i > 0 && section.tokens[i - 1].kind == Kind::DatePart
            && section.tokens[i - 1].text.startsWith(u's')) {
            int digits = 0;
            for (qsizetype j = i + 1; j < section.tokens.size() && section.tokens[j].kind == Kind::Digit; ++j)
                ++digits;
            return qMin(digits, 3);
        }
    }
    return 0;
}

QString padded(qint64 number, int width)
{
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// Writes each date part from one rounded moment and copies the other tokens as they stand. Month
// and day names are in US English whatever the system's language. A serial without a date, such as
// 60 in the 1900 system, is shown as a plain number.
QString formatDate(double serial, const Section &section, bool date1904)
{
    const int fractionDigits = fractionDigitsOf(section);
    const auto parts = serialToDate(serial, date1904, fractionDigits);
    if (!parts)
        return general(serial);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const bool twelveHours = std::any_of(section.tokens.begin(), section.tokens.end(), [](const Token &t) {
        return t.kind == Kind::DatePart && (t.text == u"am/pm" || t.text == u"a/p");
    });
    const qint64 ms = parts->milliseconds;
    const int hour = int(ms / 3600000);
    const int minute = int(ms / 60000 % 60);
    const int second = int(ms / 1000 % 60);
    const QList<Token> &tokens = section.tokens;

    // An m next to an hour or a second is a minute.
    auto isMinute = [&tokens](qsizetype index) {
        // Only the nearest date part on each side counts, with literals skipped. In m/d/yyyy h:mm
        // the first m has a d after it and is a month, while mm follows h and is a minutes part;
        // in mm:ss the seconds after it decide.
        for (qsizetype j = index - 1; j >= 0; --j) {
            if (tokens[j].kind != Kind::DatePart)
                continue;
            if (tokens[j].text.startsWith(u'h') || tokens[j].text == u"[h]")
                return true;
            break;
        }
        for (qsizetype j = index + 1; j < tokens.size(); ++j) {
            if (tokens[j].kind != Kind::DatePart)
                continue;
            return tokens[j].text.startsWith(u's') || tokens[j].text == u"[s]";
        }
        return false;
    };

    QString out;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        if (token.kind == Kind::Point && fractionDigits > 0 && i > 0 && tokens[i - 1].kind == Kind::DatePart
            && tokens[i - 1].text.startsWith(u's')) {
            // Cut, not rounded, because serialToDate has already rounded to this many digits. 500
            // ms with one digit gives ".5"; the placeholders are then skipped so they are not
            // printed as text.
            out += QLatin1Char('.') + padded(ms % 1000, 3).left(fractionDigits);
            while (i + 1 < tokens.size() && tokens[i + 1].kind == Kind::Digit)
                ++i;
            continue;
        }
        if (token.kind != Kind::DatePart) {
            out += token.text;
            continue;
        }
        const QString &t = token.text;
        const int n = int(t.size());
        if (t.startsWith(u'y')) {
            out += n <= 2 ? padded(parts->date.year() % 100, 2) : QString::number(parts->date.year());
        } else if (t.startsWith(u'm') && n <= 2 && isMinute(i)) {
            out += n == 2 ? padded(minute, 2) : QString::number(minute);
        } else if (t.startsWith(u'm')) {
            const int month = parts->date.month();
            // One or two letters give the number, three the short name, four the full name, and
            // five or more its first letter.
            if (n <= 2)
                out += n == 2 ? padded(month, 2) : QString::number(month);
            else if (n == 3)
                out += english.monthName(month, QLocale::ShortFormat);
            else if (n == 4)
                out += english.monthName(month, QLocale::LongFormat);
            else
                out += english.monthName(month, QLocale::LongFormat).left(1);
        } else if (t.startsWith(u'd')) {
            if (n <= 2)
                out += n == 2 ? padded(parts->date.day(), 2) : QString::number(parts->date.day());
            else
                out += english.dayName(parts->date.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (t.startsWith(u'h')) {
            // On the twelve-hour clock both 0 and 12 show as 12, and 13 shows as 1.
            const int shown = twelveHours ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            out += n >= 2 ? padded(shown, 2) : QString::number(shown);
        } else if (t.startsWith(u's')) {
            out += n >= 2 ? padded(second, 2) : QString::number(second);
        } else if (t == u"am/pm") {
            out += hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        } else if (t == u"a/p") {
            out += hour < 12 ? QStringLiteral("A") : QStringLiteral("P");
        } else if (t == u"[h]") {
            // The small addition keeps a product that falls just short of a whole hour, through
            // binary rounding, from being floored to the hour before. The minutes below need the
            // same.
            out += QString::number(qint64(std::floor(parts->serial * 24 + 1e-9)));
        } else if (t == u"[m]") {
            out += QString::number(qint64(std::floor(parts->serial * 1440 + 1e-9)));
        } else if (t == u"[s]") {
            out += QString::number(qint64(std::llround(parts->serial * 86400)));
        }
    }
    return out;
}

// Groups a run of digits by thousands with commas.
QString grouped(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// A first pass finds the point, the exponent and the outermost placeholders; a second counts from
// the first placeholder on how many digits to show and how to scale. The digits are then made as
// text and set between the section's literals.
QString formatNumber(double value, const Section &section, const QString &stored)
{
    const QList<Token> &tokens = section.tokens;
    qsizetype point = -1;
    qsizetype firstDigit = -1;
    qsizetype lastDigit = -1;
    qsizetype exponent = -1;
    int percents = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        switch (tokens[i].kind) {
        case Kind::Point:
            if (point < 0)
                point = i;
            break;
        case Kind::Digit:
            if (firstDigit < 0)
                firstDigit = i;
            lastDigit = i;
            break;
        case Kind::Percent:
            ++percents;
            break;
        case Kind::Exponent:
            if (exponent < 0)
                exponent = i;
            break;
        default:
            break;
        }
    }
    if (firstDigit < 0) {
        // Only literal text: the number is not shown at all (a section such as "-").
        QString out;
        for (const Token &token : tokens)
            out += token.kind == Kind::Text ? stored : token.text;
        return out;
    }
    // Index just past the whole part. #,##0.00 has its point at token 5, so tokens 0 to 4 are the
    // whole part; without a point it ends after the last placeholder.
    const qsizetype integerEnd = point >= 0 ? point : lastDigit + 1;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool literalInside = false;
    int scaleThousands = 0;
    for (qsizetype i = firstDigit; i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        const bool integerPart = i < integerEnd;
        if (token.kind == Kind::Digit) {
            if (integerPart) {
                if (token.text == u"0")
                    ++minInteger;
            } else if (point >= 0 && i > point && i <= lastDigit && (exponent < 0 || i < exponent)) {
                // Placeholders after an exponent are not decimals: 0.00E+00 counts two, and 1234.5
                // becomes 1.23E+03. Any placeholder but # forces the decimals up to its place to
                // be shown, so 0.0# shows at least one and at most two.
                ++maxDecimals;
                if (token.text != u"#")
                    minDecimals = maxDecimals;
            }
        } else if (token.kind == Kind::Comma) {
            // Between digits of the whole part it groups thousands; after the last
            // digit it divides by a thousand.
            if (i > lastDigit)
                ++scaleThousands;
            else if (integerPart)
                grouping = true;
        } else if (token.kind == Kind::Literal && integerPart && i < lastDigit) {
            literalInside = true;
        }
    }
    if (exponent >= 0) {
        QString mantissa = QString::number(std::abs(value), 'E', maxDecimals);
        return QString(value < 0 ? QStringLiteral("-") : QString()) + mantissa;
    }
    // Scaling comes before rounding, so the decimals belong to the number as shown: 0.256 under 0%
    // is 25.6 and gives 26%, and 1234567 under 0.0,, is divided by a million and gives 1.2.
    double shown = std::abs(value) * std::pow(100.0, percents) / std::pow(1000.0, scaleThousands);
    QString fixed = QString::number(shown, 'f', maxDecimals);
    QString integerDigits = fixed.section(u'.', 0, 0);
    QString decimals = fixed.section(u'.', 1, 1);
    // Drops only the zeros that # placeholders allowed: 1.5 under 0.## is first 1.50 and then 1.5.
    while (decimals.size() > minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    // Without a 0 placeholder in the whole part a lone zero is not shown, so 0.5 under #.## gives
    // .5.
    if (integerDigits == u"0" && minInteger == 0)
        integerDigits.clear();
    while (integerDigits.size() < minInteger)
        integerDigits.prepend(u'0');

    QString out;
    if (literalInside) {
        // Digits fill the placeholders from the right, literals stay where they are:
        // "00000-0000" or "000-00-0000"; digits beyond the placeholders go in front.
        QString integerOut;
        // Index of the next digit to place, counting down. 12345 under 000-00-0000 was padded to
        // 000012345 above and comes out as 000-01-2345.
        qsizetype next = integerDigits.size() - 1;
        for (qsizetype i = integerEnd - 1; i >= firstDigit; --i) {
            const Token &token = tokens[i];
            if (token.kind == Kind::Digit) {
                if (next >= 0)
                    integerOut.prepend(integerDigits[next--]);
                if (i == firstDigit && next >= 0)
                    integerOut.prepend(integerDigits.left(next + 1));
            } else if (token.kind == Kind::Literal) {
                integerOut.prepend(token.text);
            }
        }
        for (qsizetype i = 0; i < firstDigit; ++i)
            out += tokens[i].kind == Kind::Digit ? QString() : tokens[i].text;
        out += integerOut;
    } else {
        for (qsizetype i = 0; i < firstDigit; ++i)
            out += tokens[i].text;
        out += grouping ? grouped(integerDigits) : integerDigits;
    }
    if (point >= 0)
        out += QLatin1Char('.') + decimals;
    // Starts after both the whole part and the last placeholder. Commas found here have already
    // done their work as divisors and are not printed.
    for (qsizetype i = qMax(integerEnd, lastDigit + 1); i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        if (token.kind == Kind::Literal || token.kind == Kind::Percent)
            out += token.text;
        else if (token.kind == Kind::Text)
            out += stored;
    }
    return out;
}

} // namespace

// The ids are those spreadsheet files use for formats whose code they do not write out. An id not
// listed gives an empty code, which formatCellNumber treats as General.
QString builtInNumberFormat(int id)
{
    switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 14: return QStringLiteral("m/d/yyyy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("m/d/yyyy h:mm");
    case 37: return QStringLiteral("#,##0 ;(#,##0)");
    case 38: return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mm:ss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    default: return QString();
    }
}

// Looks at the first section only. The code is parsed, not searched for letters, so the d in [Red]
// or a quoted word does not make it a date.
bool isDateFormat(const QString &formatCode)
{
    return parseSection(splitSections(formatCode).first()).isDate();
}

// The stored text is read with a point as the decimal sign, whatever the system's locale.
QString formatCellNumber(const QString &stored, const QString &formatCode, bool date1904)
{
    bool ok = false;
    const double value = stored.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return stored;
    const QList<QString> codes = splitSections(formatCode);
    if (codes.first().trimmed().compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0
        || codes.first().trimmed().isEmpty())
        return general(value);
    // One section for every number; two: not negative, negative; three: positive,
    // negative, zero. A section of its own for negatives shows no minus sign of its own.
    int index = 0;
    // With #,##0 ;(#,##0) a zero takes the first section and -1234 the second, giving (1,234).
    // Sections after the third are never chosen.
    if (codes.size() >= 3 && value == 0)
        index = 2;
    else if (codes.size() >= 2 && value < 0)
        index = 1;
    const Section section = parseSection(codes[index]);
    // The first section is checked too, because a condition there means the sections are not
    // divided by sign, and the choice made above would not hold.
    if (section.condition || (codes.size() > 1 && parseSection(codes.first()).condition))
        return general(value);
    if (section.isDate())
        return formatDate(value, section, date1904);
    if (section.tokens.isEmpty())
        return general(value);
    const QString shown = formatNumber(value, section, general(value));
    // Looks at the finished text, since rounding can leave nothing of a small number: -0.001 under
    // 0.00 shows 0.00 without a minus.
    const bool nonZero = std::any_of(shown.begin(), shown.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    const bool sign = index == 0 && value < 0 && nonZero;
    return sign ? QLatin1Char('-') + shown : shown;
}

} // namespace quillet
