/*
 * Edits four calibration numbers as text and gives back a new Calibration only when all four are
 * usable. The constructor fills the fields from the current values; OK leads to accept(), where
 * typed() reads the fields one by one, and only a complete result replaces m_calibration and
 * closes the window. Until then m_calibration holds the values the dialog was opened with, and
 * typed() relies on that for fields the user left alone.
 */
#include "print/ui/CalibrationDialog.h"

#include "app/Prompts.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QGridLayout>
#include <QLabel>

namespace quillet {

// The inches flag sets the suffix, the text shown and how typed() reads lengths back, so all three
// must follow the same flag.
CalibrationDialog::CalibrationDialog(const QString &printerName, const Calibration &current, bool inches,
                                     QWidget *parent)
    : QDialog(parent), m_inches(inches), m_calibration(current)
{
    setObjectName(QStringLiteral("Calibration"));
    setWindowTitle(QStringLiteral("Calibration"));
    const QString unit = inches ? QStringLiteral("in") : QStringLiteral("mm");

    auto *about = new QLabel(
        QStringLiteral("Calibration for %1.\nPositive offsets move the labels right and down; "
                       "the scales stretch the page from its top left corner.")
            .arg(calibrationTargetName(printerName)),
        this);
    about->setObjectName(QStringLiteral("Calibrationfor"));
    about->setWordWrap(true);

    // Qt's tab order follows the order of creation, so these calls also decide how Tab moves
    // through the fields.
    m_offsetX = addField(QStringLiteral("Offsetx"), calibrationLengthField(current.offsetX, inches));
    m_offsetY = addField(QStringLiteral("Offsety"), calibrationLengthField(current.offsetY, inches));
    m_scaleX = addField(QStringLiteral("Scalex"), calibrationPercentField(current.scaleX));
    m_scaleY = addField(QStringLiteral("Scaley"), calibrationPercentField(current.scaleY));

    auto *grid = new QGridLayout(this);
    grid->addWidget(about, 0, 0, 1, 3);
    // The buddy makes the caption's & letter move the focus to the field. The letters H, V, S, R,
    // O and C are taken, so a new row needs another one.
    const auto row = [&](int at, const QString &caption, QLineEdit *field, const QString &suffix) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, at, 0);
        grid->addWidget(field, at, 1);
        grid->addWidget(new QLabel(suffix, this), at, 2);
    };
    row(1, QStringLiteral("&Horizontal offset"), m_offsetX, unit);
    row(2, QStringLiteral("&Vertical offset"), m_offsetY, unit);
    row(3, QStringLiteral("Horizontal &scale"), m_scaleX, QStringLiteral("%"));
    row(4, QStringLiteral("Ve&rtical scale"), m_scaleY, QStringLiteral("%"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The same letters on every desktop (some themes give the two buttons none).
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    grid->addWidget(buttons, 5, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &CalibrationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CalibrationDialog::reject);
}

// Text given to the constructor leaves isModified() false, which is how typed() recognises an
// untouched field.
QLineEdit *CalibrationDialog::addField(const QString &name, const QString &text)
{
    auto *field = new QLineEdit(text, this);
    field->setObjectName(name);
    field->setMaxLength(12);
    return field;
}

// What the four fields hold; the first field that does not hold a usable value is said,
// gets the focus and has its text selected for typing over.
std::optional<Calibration> CalibrationDialog::typed() const
{
    Calibration result;
    // One row a field: the widget, its name in messages, the member it fills, and whether it is a
    // length or a percentage. The row order decides which problem is reported first.
    const struct {
        QLineEdit *field;
        const char *what;
        double Calibration::*value;
        bool length;
    } fields[] = {
        {m_offsetX, "horizontal offset", &Calibration::offsetX, true},
        {m_offsetY, "vertical offset", &Calibration::offsetY, true},
        {m_scaleX, "horizontal scale", &Calibration::scaleX, false},
        {m_scaleY, "vertical scale", &Calibration::scaleY, false},
    };
    for (const auto &entry : fields) {
        // A field left as shown keeps the stored value exactly (it shows it rounded).
        if (!entry.field->isModified()) {
            // This skips the checks below as well, so a stored value passes as it is. Text retyped
            // to the same characters counts as modified and is read anew.
            result.*(entry.value) = m_calibration.*(entry.value);
            continue;
        }
        const std::optional<double> value = entry.length
                                                ? readCalibrationLength(entry.field->text(), m_inches)
                                                : readCalibrationPercent(entry.field->text());
        // The value alone, so that the message is about this field.
        Calibration alone;
        if (value)
            alone.*(entry.value) = *value;
        const QString problem = !value ? QStringLiteral("The %1 must be a number, not \"%2\".")
                                             .arg(QLatin1StringView(entry.what), entry.field->text())
                                       : calibrationProblem(alone, m_inches);
        if (!problem.isEmpty()) {
            showMessage(problem);
            entry.field->setFocus();
            entry.field->selectAll();
            return std::nullopt;
        }
        // The value is present here, since a missing one produced a message and returned above.
        result.*(entry.value) = *value;
    }
    return result;
}

// Returning without the base call keeps the window open with the typed text. The values are stored
// before QDialog::accept(), because that emits accepted() and its receivers may read
// calibration().
void CalibrationDialog::accept()
{
    const std::optional<Calibration> values = typed();
    if (!values)
        return;
    m_calibration = *values;
    QDialog::accept();
}

} // namespace quillet
