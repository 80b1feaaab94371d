/*
 * Walks an SVG's XML tokens in one loop, without building a tree, and keeps two running totals;
 * each is checked as it grows, so reading ends where a bound is passed.
 */
#include "components/SvgWork.h"

#include <QLocale>
#include <QXmlStreamReader>

namespace quillet {

namespace {

// The elements whose character data the library lays out as text.
bool holdsText(QStringView name)
{
    return name == u"text" || name == u"textArea";
}

QString count(qint64 value)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value);
}

} // namespace

SvgWork countSvgWork(const QByteArray &svg, const SvgWorkBounds &bounds)
{
    QXmlStreamReader reader(svg);
    SvgWork work;
    qint64 &elements = work.elements;
    qint64 &characters = work.textCharacters;
    int textDepth = 0;      // open elements inside a text element, itself counted
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The bound itself is still allowed: with 100,000 the 100,001st element is the one
            // refused.
            if (++elements > bounds.maxElements) {
                work.refusal = QStringLiteral("it holds more than %1 drawing elements").arg(count(bounds.maxElements));
                return work;
            }
            // Inside a text element any nested element deepens the count whatever its name, so end
            // tags need no name check: <text><tspan></tspan></text> runs 1, 2, 1, 0.
            if (textDepth > 0 || holdsText(reader.name()))
                ++textDepth;
            break;
        case QXmlStreamReader::EndElement:
            if (textDepth > 0)
                --textDepth;
            break;
        case QXmlStreamReader::Characters:
            if (textDepth > 0 && !reader.isWhitespace()) {
                characters += reader.text().size();
                if (characters > bounds.maxTextCharacters) {
                    work.refusal = QStringLiteral("its text runs to more than %1 characters")
                                       .arg(count(bounds.maxTextCharacters));
                    return work;
                }
            }
            break;
        default:
            break;
        }
    }
    // Malformed XML also ends the loop, and then the counts so far come back without a refusal.
    return work;
}

} // namespace quillet
