/*
 * Turns the window's numbers into field text and field text back into numbers, and decides which
 * typed or pasted characters a field keeps. Both reading functions first strip leading digit
 * grouping, so text written by standardText reads back as the same number.
 */
#include "formats/ui/FormatFields.h"

#include "model/NumberText.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace quillet {

namespace {

// The fields show digit grouping; a grouped number at the start is read without it.
QString withoutGrouping(const QString &text)
{
    // Groups must be complete: "1,234.50" becomes "1234.50", but "1,2345" fails the lookahead and
    // stays as it is.
    static const QRegularExpression grouped(QStringLiteral(R"(^\s*[+-]?\d{1,3}(?:,\d{3})+(?![\d,]))"));
    const QRegularExpressionMatch match = grouped.match(text);
    if (!match.hasMatch())
        return text;
    QString prefix = match.captured(0);
    prefix.remove(u',');
    return prefix + text.mid(match.capturedEnd(0));
}

} // namespace

QString standardText(double value)
{
    static const QLocale format(QLocale::English, QLocale::UnitedStates);
    const double rounded = std::round(value * 100) / 100;
    // A small negative such as -0.001 rounds to minus zero; the test replaces it so that "-0.00"
    // is not shown.
    return format.toString(rounded == 0 ? 0.0 : rounded, 'f', 2);
}

std::optional<double> fieldNumber(const QString &text)
{
    return strictNumber(withoutGrouping(text));
}

double fieldLeadingNumber(const QString &text)
{
    return leadingNumber(withoutGrouping(text));
}

QString countFieldText(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if (kept.size() == 2)
            break;
        if ((c >= u'0' && c <= u'9') || c == u'.')
            kept += c;
    }
    return kept;
}

bool fieldRejectsKey(const QString &keyText, bool lengthField, qsizetype keptLength)
{
    if (keyText.isEmpty())
        return false;
    const char16_t c = keyText.front().unicode();
    if (c < 0x20 || c == 0x7f)
        return false;
    if (!((c >= u'0' && c <= u'9') || c == u'.'))
        return true;
    // Selected text is left out of keptLength, so typing over it works in a full count field.
    return !lengthField && keptLength >= 2;
}

} // namespace quillet
