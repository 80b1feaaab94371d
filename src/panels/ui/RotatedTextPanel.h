#pragma once

#include "panels/ui/ObjectPanel.h"

#include <QFont>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace quillet {

class ImportFieldList;

// The angle of each entry of the rotation list: None, Down, Up, Upside.
int angleOfRotationEntry(int entry);
int rotationEntryOfAngle(int angle);

// The Rotated Text Panel: the text (one added space at each end of the caption), the
// font dialog, bold, underline, italic, the rotation, the text colour, the import
// fields and the serial number. The object is sized to its text in the measuring font
// (the editor's own font, which takes the selected object's font attributes); turned
// upright (Down, Up) its width is the text's height and its height the text's width.
class RotatedTextPanel : public ObjectPanel {
public:
    RotatedTextPanel(PanelContext &context, QFrame *frame);

    // Shows the object's own text (its caption without the added spaces, empty for the
    // placeholder), its styles and its rotation; the measuring font takes its font.
    void load(const ObjectRef &ref) override;
    // Prepares the panel for a new object: measuring font Arial 12, style boxes cleared,
    // text box empty, no import field chosen.
    void prepareForNewObject();
    // Shows a rotation entry and applies it to the selected object, as choosing it does.
    void chooseRotation(int entry);
    // SizeRotatedToText: the selected object takes the size of caption in the measuring
    // font, for the rotation the list shows.
    void sizeToText(const QString &caption);
    // Shows the font dialog for the selected object and applies the result; false when
    // the dialog was cancelled.
    bool applyFontDialog();

    const QFont &measuringFont() const { return m_measuringFont; }
    QPlainTextEdit *field() const { return m_field; }
    QComboBox *rotationList() const { return m_rotation; }
    QCheckBox *styleBox(int i) const { return m_styles.at(i); }
    ImportFieldList *importFields() const { return m_import; }

private:
    void textChanged();
    void styleChanged(int i);
    void rotationChosen(int entry);
    void fontButtonClicked();
    void colorButtonClicked();
    void numberingClicked();
    void setStyleBoxes(bool bold, bool underline, bool italic);
    void setMeasuringFont(const QString &name, double size, bool bold, bool underline, bool italic);
    std::optional<ObjectRef> selectedRotated() const;

    QFont m_measuringFont;
    QPlainTextEdit *m_field = nullptr;
    QComboBox *m_rotation = nullptr;
    std::array<QCheckBox *, 3> m_styles{};
    QPushButton *m_fontButton = nullptr;
    QPushButton *m_colorButton = nullptr;
    QPushButton *m_numberingButton = nullptr;
    ImportFieldList *m_import = nullptr;
};

} // namespace quillet
