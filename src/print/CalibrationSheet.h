#pragma once

#include "print/PrinterDevice.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

// The page a user measures a printer's feed error on: crosshairs at known distances from
// the paper's corners and one at its centre, rulers along the four edges, and how to turn
// what was measured into a calibration.
namespace quillet {

// How far the corner crosshairs lie from both of their edges: 20 mm, or an inch for a
// layout in inches (far enough in for any printer's unprintable border).
double calibrationInset(bool inches);
// Half the length of a crosshair's arms, in twips.
inline constexpr double kCrosshairArm = 340;

// The crosshairs' centres in paper twips: top left, top right, bottom left, bottom
// right, then the paper's centre.
QList<QPointF> calibrationCrosshairs(QSizeF paperTwips, bool inches);

struct CalibrationSheetText {
    QString target;   // "PDF files" or the printer's name
    QString paper;    // "A4 (209.9 x 297.0 mm)", as the page is printed
    bool inches = false;
};

// Draws the sheet on one page of the device, which prints it with its own calibration
// (so a calibrated printer puts the crosshairs exactly at the distances printed).
void printCalibrationSheet(PrinterDevice &device, const CalibrationSheetText &text);

} // namespace quillet
