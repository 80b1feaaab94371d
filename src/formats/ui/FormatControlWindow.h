#pragma once

#include "ui/ChildWindow.h"

#include <QPointer>
#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillet {

struct AppState;
class OpenDesign;
class SheetSketch;

// The Format Control window (Formats): the sheet layout typed in inches or
// millimetres. Its fields become the SheetFormat only on OK or Save As.
class FormatControlWindow : public ChildWindow {
    Q_OBJECT
public:
    static constexpr int kFieldCount = 8;

    FormatControlWindow(AppState &state, OpenDesign &design, QWidget *parent = nullptr);
    ~FormatControlWindow() override;

    // The one open window, if any.
    static FormatControlWindow *instance();
    // Closes the open window without applying its fields; nothing happens when none is open.
    static void closeIfOpen();

    QList<QMenu *> menus() const override { return m_menus; }
    void activated() override;

    void fillFormatFields();
    // False when a field is blank (after "Missing data"); nothing is applied then.
    bool applyFormatFields();
    void showDimensionMarker(int index);

    // The commands of the buttons and the File menu.
    void ok();
    void restore();
    void clearFields();
    void newTemplate();
    void openTemplate();
    void saveTemplateAs();
    void closeWindow();

    QLineEdit *field(int index) const { return m_fields.at(index); }

signals:
    void helpRequested();
    // OK applied the fields: the Form Editor comes back to the front.
    void returnToDesign();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildSketch();
    void buildMenus();
    void setUnitOptions(bool inches);
    bool inchesSelected() const;
    void switchUnit(bool toInches);
    int firstBlankField() const;
    bool reportMissingData();
    void setFieldFocusLook(QLineEdit *field, bool focused);
    int fieldIndex(QObject *object) const;

    AppState &m_state;
    OpenDesign &m_design;
    std::array<QLineEdit *, kFieldCount> m_fields{};
    std::array<QRadioButton *, 2> m_measure{};
    bool m_fieldsInInches = true; // the unit the fields are shown in
    QCheckBox *m_markerBox = nullptr;
    SheetSketch *m_sketch = nullptr;
    QList<QMenu *> m_menus;
    QLineEdit *m_selectOnRelease = nullptr;

    static QPointer<FormatControlWindow> s_instance;
};

} // namespace quillet
