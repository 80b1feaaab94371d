#pragma once

#include "print/Calibration.h"

#include <QDialog>
#include <QLineEdit>

namespace quillet {

// The window where a user types a printer's calibration: two offsets in the layout's
// units and two scales in percent. OK refuses values it cannot use (said through the
// prompts) and keeps the window open; accepted values are in calibration().
class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    CalibrationDialog(const QString &printerName, const Calibration &current, bool inches,
                      QWidget *parent = nullptr);

    const Calibration &calibration() const { return m_calibration; }

    void accept() override;

private:
    QLineEdit *addField(const QString &name, const QString &text);
    std::optional<Calibration> typed() const;

    bool m_inches;
    Calibration m_calibration;
    QLineEdit *m_offsetX = nullptr;
    QLineEdit *m_offsetY = nullptr;
    QLineEdit *m_scaleX = nullptr;
    QLineEdit *m_scaleY = nullptr;
};

} // namespace quillet
