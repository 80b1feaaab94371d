/*
 * Turns a calibration into text and back, keeps it in the settings and hands it to a painter as a
 * transform. Offsets are held in twips and scales in percent throughout; the inches flag matters
 * only where a length is read or written as text. Parsing checks the form of a number and gives
 * nothing when it is malformed, while calibrationProblem judges the range, so a value that was
 * read still has to pass it. Loading from the settings applies that check itself; storing does
 * not.
 */
#include "print/Calibration.h"

#include "formats/Units.h"

#include <QRegularExpression>
#include <QUrl>
#include <cmath>

namespace quillet {

namespace {

constexpr char16_t kMinus = u'\u2212';

// Accepts a leading + or -, the typographic minus, and a decimal comma.
std::optional<double> readNumber(const QString &typed)
{
    QString text = typed.trimmed();
    // The pattern below knows only the ASCII minus and the point, so both are put in first: "−1,5"
    // becomes "-1.5".
    text.replace(QChar(kMinus), u'-');
    text.replace(u',', u'.');
    if (text.startsWith(u'+'))
        text.remove(0, 1);
    // At least one digit is needed: "5." and ".5" pass, while "", "-" and "1e3" do not. A second
    // separator fails too, so "1,234.5" is refused rather than misread.
    static const QRegularExpression number(QStringLiteral(R"(^-?(\d+\.?\d*|\.\d+)$)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

double unitTwips(bool inches)
{
    return inches ? kTwipsPerInch : kTwipsPerMillimetre;
}

// At most 2 decimals of a millimetre and 3 of an inch, at least one.
QString plainNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // Stops with one decimal left: "2.00" becomes "2.0", and "0.25" stays as it is.
    while (text.endsWith(u'0') && text.indexOf(u'.') < text.size() - 2)
        text.chop(1);
    // A small negative value such as -0.001 rounds to "-0.00" and is cut to "-0.0"; without this
    // step calibrationLengthText would put a minus before a zero.
    if (text == u"-0.0")
        text = QStringLiteral("0.0");
    return text;
}

QString lengthNumber(double twips, bool inches)
{
    return plainNumber(twips / unitTwips(inches), inches ? 3 : 2);
}

// PDF files and printers have separate subgroups, so a printer that happens to be called "pdf"
// cannot share the PDF entry.
QString settingsGroup(const QString &printerName)
{
    // Printer names may hold the settings' own separators ("\\server\queue").
    return printerName.isEmpty()
               ? QStringLiteral("calibration/pdf")
               : QStringLiteral("calibration/printer/")
                     + QString::fromLatin1(QUrl::toPercentEncoding(printerName));
}

// The comma separates the two values, so decimals need a point here: "0,5,0,3" splits into four
// parts and gives nothing.
std::optional<QPointF> readPair(const QString &text, std::optional<double> (*read)(const QString &))
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> x = read(parts.at(0));
    const std::optional<double> y = read(parts.at(1));
    if (!x || !y)
        return std::nullopt;
    return QPointF(*x, *y);
}

} // namespace

QString calibrationProblem(const Calibration &calibration, bool inches)
{
    const auto offsetProblem = [inches](double twips, const char *direction) {
        if (std::isfinite(twips) && std::abs(twips) <= kMaxCalibrationOffset)
            return QString();
        return QStringLiteral("The %1 offset must lie between %2 and %3.")
            .arg(QLatin1StringView(direction), calibrationLengthText(-kMaxCalibrationOffset, inches),
                 calibrationLengthText(kMaxCalibrationOffset, inches));
    };
    const auto scaleProblem = [](double percent, const char *direction) {
        if (std::isfinite(percent) && percent >= kMinCalibrationScale && percent <= kMaxCalibrationScale)
            return QString();
        return QStringLiteral("The %1 scale must lie between %2 % and %3 %.")
            .arg(QLatin1StringView(direction))
            .arg(kMinCalibrationScale)
            .arg(kMaxCalibrationScale);
    };
    // Only the first problem is reported, offsets before scales.
    for (const QString &problem :
         {offsetProblem(calibration.offsetX, "horizontal"), offsetProblem(calibration.offsetY, "vertical"),
          scaleProblem(calibration.scaleX, "horizontal"), scaleProblem(calibration.scaleY, "vertical")}) {
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

std::optional<double> readCalibrationLength(const QString &text, bool inches)
{
    const std::optional<double> value = readNumber(text);
    if (!value)
        return std::nullopt;
    return *value * unitTwips(inches);
}

std::optional<double> readCalibrationPercent(const QString &text)
{
    QString number = text.trimmed();
    // Cutting the sign may leave a space, which readNumber trims: "99,8 %" gives 99.8.
    if (number.endsWith(u'%'))
        number.chop(1);
    return readNumber(number);
}

QString calibrationLengthText(double twips, bool inches)
{
    QString number = lengthNumber(twips, inches);
    if (number.startsWith(u'-'))
        number.replace(0, 1, QChar(kMinus));
    else if (number != u"0.0")
        number.prepend(u'+');
    return number + (inches ? QStringLiteral(" in") : QStringLiteral(" mm"));
}

QString calibrationLengthField(double twips, bool inches)
{
    return lengthNumber(twips, inches);
}

QString calibrationPercentField(double percent)
{
    return plainNumber(percent, 2);
}

QString calibrationSummary(const Calibration &calibration, bool inches)
{
    if (calibration.isNone())
        return {};
    QString text = QStringLiteral("Calibrated: %1, %2")
                       .arg(calibrationLengthText(calibration.offsetX, inches),
                            calibrationLengthText(calibration.offsetY, inches));
    if (calibration.scaleX != 100 || calibration.scaleY != 100)
        text += QStringLiteral(", scale %1 %, %2 %")
                    .arg(calibrationPercentField(calibration.scaleX),
                         calibrationPercentField(calibration.scaleY));
    return text;
}

std::optional<QPointF> readOffsetPair(const QString &text, bool *typedInInches)
{
    QString pair = text.trimmed();
    bool inches = false;
    if (pair.endsWith(QStringLiteral("in"))) {
        inches = true;
        pair.chop(2);
    } else if (pair.endsWith(QStringLiteral("mm"))) {
        pair.chop(2);
    }
    // Set before the numbers are read, so the caller learns the unit even when the pair is
    // refused.
    if (typedInInches)
        *typedInInches = inches;
    const std::optional<QPointF> numbers = readPair(pair, &readNumber);
    if (!numbers)
        return std::nullopt;
    // One unit at the end covers both numbers: "0.02,-0.01in" gives 28.8 and -14.4 twips.
    return *numbers * unitTwips(inches);
}

std::optional<QPointF> readScalePair(const QString &text)
{
    return readPair(text, &readCalibrationPercent);
}

Calibration storedCalibration(const QSettings &settings, const QString &printerName)
{
    const QString group = settingsGroup(printerName) + u'/';
    const auto number = [&](const char *key, double fallback) {
        bool ok = false;
        const double value = settings.value(group + QLatin1StringView(key), fallback).toDouble(&ok);
        // A value that is no number falls back alone; the range check below drops all four
        // together.
        return ok ? value : fallback;
    };
    Calibration calibration;
    calibration.offsetX = number("offsetXTwips", 0);
    calibration.offsetY = number("offsetYTwips", 0);
    calibration.scaleX = number("scaleXPercent", 100);
    calibration.scaleY = number("scaleYPercent", 100);
    if (!calibrationProblem(calibration, false).isEmpty())
        return {};
    return calibration;
}

void storeCalibration(QSettings &settings, const QString &printerName, const Calibration &calibration)
{
    const QString group = settingsGroup(printerName);
    // No calibration is stored as no group at all, which storedCalibration reads back as the
    // defaults.
    if (calibration.isNone()) {
        settings.remove(group);
    } else {
        settings.setValue(group + QStringLiteral("/offsetXTwips"), calibration.offsetX);
        settings.setValue(group + QStringLiteral("/offsetYTwips"), calibration.offsetY);
        settings.setValue(group + QStringLiteral("/scaleXPercent"), calibration.scaleX);
        settings.setValue(group + QStringLiteral("/scaleYPercent"), calibration.scaleY);
    }
    settings.sync();
}

QString calibrationTargetName(const QString &printerName)
{
    return printerName.isEmpty() ? QStringLiteral("PDF files") : printerName;
}

QTransform calibrationTransform(const Calibration &calibration, double dotsPerTwip)
{
    // The offset is added after scaling and is not stretched itself: at 101 %, 20 twips and 0.5
    // dots per twip, x = 1000 lands on 1010 + 10 = 1020.
    return QTransform(calibration.scaleX / 100, 0, 0, calibration.scaleY / 100,
                      calibration.offsetX * dotsPerTwip, calibration.offsetY * dotsPerTwip);
}

} // namespace quillet
