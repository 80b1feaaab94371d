#pragma once

#include <QPointF>
#include <QSettings>
#include <QString>
#include <QTransform>
#include <optional>

// A printer's feed error made good: everything on the page moves by an offset and is
// stretched by a scale, both measured from the paper's top-left corner. Kept per printer
// (and once for PDF files) in the user's settings.
namespace quillet {

struct Calibration {
    double offsetX = 0;   // twips; positive moves the page's content right
    double offsetY = 0;   // twips; positive moves it down
    double scaleX = 100;  // percent
    double scaleY = 100;

    bool isNone() const { return offsetX == 0 && offsetY == 0 && scaleX == 100 && scaleY == 100; }
    bool operator==(const Calibration &) const = default;
};

// A feed error is a few millimetres and a stretch a few percent; anything beyond these
// bounds is a typing error, not a printer's.
inline constexpr double kMaxCalibrationOffset = 1440;   // twips: an inch either way
inline constexpr double kMinCalibrationScale = 80;
inline constexpr double kMaxCalibrationScale = 120;

// Why the values cannot be used, in the layout's units; empty when they can.
QString calibrationProblem(const Calibration &calibration, bool inches);

// A typed length in the layout's units ("0.5", "-0.3", "+1,25", "−0.3") as twips.
std::optional<double> readCalibrationLength(const QString &text, bool inches);
// A typed percentage ("100.5", "99,8 %").
std::optional<double> readCalibrationPercent(const QString &text);

// "+0.5 mm", "−0.3 mm", "0.0 mm", "+0.02 in": a signed offset in the layout's units.
QString calibrationLengthText(double twips, bool inches);
// The number alone, as a field shows it for editing ("0.5", "-0.3").
QString calibrationLengthField(double twips, bool inches);
QString calibrationPercentField(double percent);
// "Calibrated: +0.5 mm, −0.3 mm" (with ", scale 100.5 %, 99.8 %" when stretched);
// empty when the calibration changes nothing.
QString calibrationSummary(const Calibration &calibration, bool inches);

// The command line's forms: "X,Y" in millimetres, or in inches with "in" ("0.5,-0.3",
// "0.02,-0.01in"), and "SX,SY" in percent. inches, when given, says which unit the
// offset was typed in (so that a message about it can use the same).
std::optional<QPointF> readOffsetPair(const QString &text, bool *inches = nullptr);
std::optional<QPointF> readScalePair(const QString &text);

// The calibration of a system printer by name; an empty name means PDF files. Values
// outside the bounds (a settings file edited by hand) count as none.
Calibration storedCalibration(const QSettings &settings, const QString &printerName);
void storeCalibration(QSettings &settings, const QString &printerName, const Calibration &calibration);

// "PDF files" or the printer's name: what a calibration belongs to, for captions.
QString calibrationTargetName(const QString &printerName);

// The calibration in device units (dots per twip given), for a painter whose origin is
// the paper's corner.
QTransform calibrationTransform(const Calibration &calibration, double dotsPerTwip);

} // namespace quillet
