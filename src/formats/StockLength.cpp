#include "formats/StockLength.h"

#include <QLocale>
#include <cmath>

namespace quillet {

std::optional<double> stockLengthTwips(QStringView text)
{
    text = text.trimmed();
    // The catalogue's own program reads an empty length (x0="") as nothing at all.
    if (text.isEmpty())
        return 0.0;
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
        ++end;
    bool digits = false;
    while (end < text.size() && (text[end].isDigit() || text[end] == u'.')) {
        digits = digits || text[end].isDigit();
        ++end;
    }
    if (!digits)
        return std::nullopt;
    // Some files write tiny offsets in exponent form ("3.93386e-16pt").
    if (end + 1 < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        qsizetype exponent = end + 1;
        if (text[exponent] == u'+' || text[exponent] == u'-')
            ++exponent;
        if (exponent < text.size() && text[exponent].isDigit()) {
            while (exponent < text.size() && text[exponent].isDigit())
                ++exponent;
            end = exponent;
        }
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(text.first(end), &ok);
    if (!ok)
        return std::nullopt;

    // Millimetres and centimetres over 254, an exact integer, so that whole tenths of a
    // millimetre that land on whole twips come out whole.
    const QStringView unit = text.sliced(end).trimmed();
    double twips = 0;
    if (unit.isEmpty() || unit.compare(u"pt", Qt::CaseInsensitive) == 0)
        twips = value * 20;
    else if (unit.compare(u"in", Qt::CaseInsensitive) == 0)
        twips = value * 1440;
    else if (unit.compare(u"mm", Qt::CaseInsensitive) == 0)
        twips = value * 14400 / 254;
    else if (unit.compare(u"cm", Qt::CaseInsensitive) == 0)
        twips = value * 144000 / 254;
    else
        return std::nullopt;
    if (!std::isfinite(twips))
        return std::nullopt;
    const double rounded = std::round(twips * 1e6) / 1e6;
    return std::isfinite(rounded) ? rounded : twips;
}

} // namespace quillet
