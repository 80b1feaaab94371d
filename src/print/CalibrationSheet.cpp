/*
 * Draws a page for measuring how far a printer shifts or stretches its output.
 * printCalibrationSheet moves the device's origin to the paper's corner, so that rulers,
 * crosshairs and captions are all placed in twips from there. It draws the rulers first, then the
 * crosshairs with their distances, and last the instructions. The font size is set before each
 * group because the text sizes that place it are asked from the device. The distances it prints
 * are worked out from the same inset and positions that it draws.
 */
#include "print/CalibrationSheet.h"

#include "formats/Units.h"

namespace quillet {

namespace {

// One ruler step (a millimetre or a tenth of an inch), how many steps make a half and a
// whole labelled division, and the tick lengths in twips.
struct RulerUnits {
    double step;
    int half;
    int whole;
    int labelEvery;   // labelled value per whole division (10 mm, 1 in)
};

RulerUnits rulerUnits(bool inches)
{
    // Ten steps make a labelled division in either unit, so step 20 is labelled 20 in millimetres
    // (20 / 10 * 10) and 2 in inches (20 / 10 * 1).
    return inches ? RulerUnits{kTwipsPerInch / 10, 5, 10, 1} : RulerUnits{kTwipsPerMillimetre, 5, 10, 10};
}

constexpr double kMinorTick = 110, kHalfTick = 200, kWholeTick = 300;
// Labels nearer than this to either end of a ruler are dropped; the 10 mm label, at about 567
// twips, still prints.
constexpr double kCornerClear = 500;

QString unitName(bool inches)
{
    return inches ? QStringLiteral("in") : QStringLiteral("mm");
}

QString distanceText(double twips, bool inches)
{
    const double value = twips / (inches ? kTwipsPerInch : kTwipsPerMillimetre);
    return QString::number(value, 'f', inches ? 2 : 1) + u' ' + unitName(inches);
}

// x and y give the text's top left corner; callers subtract its width or height when it must end
// or be centred at a point.
void printAt(PrinterDevice &device, double x, double y, const QString &text)
{
    device.currentX = x;
    device.currentY = y;
    device.printInline(text);
}

// Ticks from one edge of the paper along its length; vertical rulers run down the left
// or right edge, the others along the top or bottom. Labels sit beyond the long ticks.
void drawRuler(PrinterDevice &device, QSizeF paper, bool inches, bool vertical, bool farEdge)
{
    const RulerUnits units = rulerUnits(inches);
    const double length = vertical ? paper.height() : paper.width();
    const double edge = vertical ? (farEdge ? paper.width() : 0) : (farEdge ? paper.height() : 0);
    const double inward = farEdge ? -1 : 1;
    for (int step = 0; step * units.step <= length; ++step) {
        // Each position is multiplied out from the step number, so rounding errors do not add up
        // along the ruler.
        const double along = step * units.step;
        const bool whole = step % units.whole == 0;
        // Step 10 is a multiple of 5 as well, so the whole division has to be tested before the
        // half.
        const double tick = whole ? kWholeTick : step % units.half == 0 ? kHalfTick : kMinorTick;
        const double tip = edge + inward * tick;
        if (vertical)
            device.line(edge, along, tip, along);
        else
            device.line(along, edge, along, tip);
        // Labels keep clear of the rulers that cross at the corners.
        if (!whole || along < kCornerClear || along > length - kCornerClear)
            continue;
        const QString label = QString::number(step / units.whole * units.labelEvery);
        const double width = device.textWidth(label);
        const double height = device.textHeight(label);
        // At a far edge the tick points back into the page, so the label's own width or height is
        // subtracted too, to keep it clear of the tip.
        if (vertical)
            printAt(device, farEdge ? tip - 40 - width : tip + 40, along - height / 2, label);
        else
            printAt(device, along - width / 2, farEdge ? tip - 20 - height : tip + 20, label);
    }
}

void drawCrosshair(PrinterDevice &device, QPointF centre)
{
    device.line(centre.x() - kCrosshairArm, centre.y(), centre.x() + kCrosshairArm, centre.y());
    device.line(centre.x(), centre.y() - kCrosshairArm, centre.x(), centre.y() + kCrosshairArm);
}

} // namespace

double calibrationInset(bool inches)
{
    return inches ? kTwipsPerInch : 20 * kTwipsPerMillimetre;
}

// printCalibrationSheet relies on this order: of the first four, odd indexes are on the right and
// indexes 2 and 3 at the bottom; index 4 is the centre.
QList<QPointF> calibrationCrosshairs(QSizeF paper, bool inches)
{
    const double inset = calibrationInset(inches);
    const double right = paper.width() - inset, bottom = paper.height() - inset;
    return {{inset, inset}, {right, inset}, {inset, bottom}, {right, bottom},
            {paper.width() / 2, paper.height() / 2}};
}

void printCalibrationSheet(PrinterDevice &device, const CalibrationSheetText &text)
{
    const QSizeF paper(device.pageWidth(), device.pageHeight());
    const bool inches = text.inches;
    // Page twip (0, 0) at the paper's corner.
    device.scaleLeft = PrinterDevice::kOriginInset;
    device.scaleTop = PrinterDevice::kOriginInset;
    device.drawWidth = 1;
    device.drawStyle = 0;
    device.fillStyle = 1;
    device.foreColor = Qt::black;
    device.fontName = QStringLiteral("Arial");
    device.fontBold = device.fontItalic = device.fontUnderline = false;

    device.fontSize = 6;
    drawRuler(device, paper, inches, false, false);
    drawRuler(device, paper, inches, false, true);
    drawRuler(device, paper, inches, true, false);
    drawRuler(device, paper, inches, true, true);

    device.fontSize = 8;
    const QList<QPointF> crosses = calibrationCrosshairs(paper, inches);
    const QString inset = distanceText(calibrationInset(inches), inches);
    const double gap = kCrosshairArm + 80;
    const double line = device.textHeight();
    for (int at = 0; at < 4; ++at) {
        const QPointF centre = crosses.at(at);
        drawCrosshair(device, centre);
        const bool right = at % 2 == 1, bottom = at >= 2;
        const QString caption = QStringLiteral("%1 from %2,")
                                    .arg(inset, right ? QStringLiteral("right") : QStringLiteral("left"));
        const QString second = QStringLiteral("%1 from %2")
                                   .arg(inset, bottom ? QStringLiteral("bottom") : QStringLiteral("top"));
        const double width = std::max(device.textWidth(caption), device.textWidth(second));
        // Captions go on the side towards the paper's middle: at the right they end a gap before
        // the crosshair's centre, at the bottom both lines fit above it.
        const double x = right ? centre.x() - gap - width : centre.x() + gap;
        const double y = bottom ? centre.y() - gap - 2 * line : centre.y() + gap;
        printAt(device, x, y, caption);
        printAt(device, x, y + line, second);
    }
    drawCrosshair(device, crosses.at(4));

    // The distances between the corner crosshairs, to measure the scale by.
    const QString across = QStringLiteral("%1 between the crosshairs' centres")
                               .arg(distanceText(crosses.at(1).x() - crosses.at(0).x(), inches));
    printAt(device, (paper.width() - device.textWidth(across)) / 2, crosses.at(0).y() - line / 2, across);
    const QString down = QStringLiteral("%1 between the crosshairs' centres")
                             .arg(distanceText(crosses.at(2).y() - crosses.at(0).y(), inches));
    printAt(device, crosses.at(0).x() + gap, paper.height() / 2 - line / 2, down);

    const QString calibrated = calibrationSummary(device.calibration(), inches);
    // A crosshair printed as 20.0 mm but measured at 19.5 needs 0.5 added to the offset; 170 mm
    // measured as 168 turns a scale of 100 into about 101.2. The scale comes first because
    // stretching from the paper's corner also moves the crosshairs that the offset is read from.
    const QStringList block = {
        QStringLiteral("Calibration sheet for %1").arg(text.target),
        QStringLiteral("Paper: %1").arg(text.paper),
        calibrated.isEmpty() ? QStringLiteral("Not calibrated") : calibrated,
        QString(),
        QStringLiteral("Measure from the paper's edges to the centres of the crosshairs."),
        QStringLiteral("Offset: add the printed distance less the measured one to the offset."),
        QStringLiteral("Scale: multiply the scale by the printed distance between two crosshairs"),
        QStringLiteral("divided by the measured one. Set the scale first, then print this sheet again."),
    };
    device.fontSize = 9;
    double y = paper.height() / 2 + kCrosshairArm + 200;
    for (const QString &row : block) {
        // The empty row prints nothing but still moves y down by one line.
        printAt(device, (paper.width() - device.textWidth(row)) / 2, y, row);
        y += device.textHeight();
    }
}

} // namespace quillet
