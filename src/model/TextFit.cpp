#include "model/TextFit.h"

#include "model/DesignObjects.h"

#include <QStringList>
#include <cmath>

namespace quillet {

namespace {

constexpr double kSmallestFloor = 1;
constexpr double kTwipsSlack = 1;   // measuring rounds; a box that fits by a twip fits

} // namespace

bool hasTextFit(const TextObject &text)
{
    return text.shrinkToFit || text.fixedWidth;
}

QString textFitLine(const TextObject &text)
{
    QString line = QStringLiteral("fit");
    if (text.shrinkToFit)
        line += QStringLiteral(" shrink ") + QString::number(text.shrinkFloor);
    if (text.fixedWidth)
        line += QStringLiteral(" box");
    return line;
}

void readTextFit(QStringView line, TextObject &text)
{
    const QStringList words = line.toString().split(u' ', Qt::SkipEmptyParts);
    if (words.value(0) != u"fit")
        return;   // a line this version does not know
    for (qsizetype at = 1; at < words.size(); ++at) {
        if (words[at] == u"box") {
            text.fixedWidth = true;
        } else if (words[at] == u"shrink") {
            text.shrinkToFit = true;
            bool ok = false;
            const double floor = words.value(at + 1).toDouble(&ok);
            if (ok && std::isfinite(floor)) {
                text.shrinkFloor = std::clamp(floor, kSmallestFloor, kMaxFontPoints);
                ++at;
            }
        }
    }
}

bool fitsBox(QSizeF text, QSizeF box)
{
    return text.width() <= box.width() + kTwipsSlack && text.height() <= box.height() + kTwipsSlack;
}

double fittedFontSize(double size, double floor, QSizeF box,
                      const std::function<QSizeF(double size)> &textSize)
{
    floor = std::min(floor, size);
    if (fitsBox(textSize(size), box))
        return size;
    // Half-point steps below the size; the text grows with its size, so the largest
    // step that fits is found by halving.
    const int steps = int(std::floor((size - floor) * 2));
    int low = 1, high = steps, best = -1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (fitsBox(textSize(size - middle * 0.5), box)) {
            best = middle;
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return best < 0 ? floor : size - best * 0.5;
}

} // namespace quillet
