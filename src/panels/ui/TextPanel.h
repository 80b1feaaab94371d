#pragma once

#include "editor/DesignEdits.h"
#include "panels/ui/ObjectPanel.h"

#include <array>
#include <functional>
#include <map>

class QCheckBox;
class QSpinBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace quillet {

class ImportFieldList;

// The Text Panel of text, bar code and PostNet objects (and old straight lines): the
// text (several lines), the font dialog, bold, underline, italic, the alignment and
// the text colour. Every change goes through the design's edit operations.
class TextPanel : public ObjectPanel {
public:
    TextPanel(PanelContext &context, QFrame *frame);

    // LoadTextPanel: the text box shows the caption (empty for the three placeholder
    // captions), the style boxes and the alignment the object's.
    void load(const ObjectRef &ref) override;
    // Prepares the panel for a new object: style boxes cleared, "Left" chosen, text box
    // empty, no import field chosen, the focus in the text box.
    void prepareForNewObject();
    // "Left" chosen without touching any object (a cleared or newly opened design).
    void resetAlignment();
    // Bar code and PostNet objects have no fonts, alignment or colour of their own.
    void setStyleControlsEnabled(bool enabled);
    // PostNet codes cannot be numbered.
    void setNumberingEnabled(bool enabled);
    // Puts a command behind one of the panel's command buttons (Importbutton,
    // Numberingbutton, Ansibutton, Snapbutton4); until then the button stays greyed out.
    void setButtonCommand(const QString &buttonName, std::function<void()> command);

    // Shows the font dialog for the selected object and applies the result; false when
    // the dialog was cancelled.
    bool applyFontDialog();

    QPlainTextEdit *field() const { return m_field; }
    QCheckBox *styleBox(int i) const { return m_styles.at(i); }
    QRadioButton *alignOption(int i) const { return m_align.at(i); }
    QPushButton *fontButton() const { return m_fontButton; }
    QPushButton *colorButton() const { return m_colorButton; }
    ImportFieldList *importFields() const { return m_import; }
    // A bar-code object's symbology (Code 39 or one of libzint's) and whether the digits
    // are printed under its bars; shown only for bar-code objects.
    QComboBox *symbologyList() const { return m_symbology; }
    QCheckBox *humanReadableBox() const { return m_humanReadable; }
    // Shows the symbology controls for the object (hidden for any other object).
    void showBarcodeControls(const TextObject &label);

private:
    void textChanged();
    void styleChanged(int i);
    void alignmentChosen(int i);
    void fontButtonClicked();
    void colorButtonClicked();
    void numberingClicked();
    void symbologyChosen(int choice);
    void humanReadableToggled();
    void showFitControls(const TextObject &label, bool code);
    void fitChanged(ObjectProperty property, const QVariant &value);
    void changeBarcodeTag(const QString &tag, int backStyle);
    void setStyleBoxes(bool bold, bool underline, bool italic);
    void applyButtonStates();
    std::optional<ObjectRef> selectedLabel() const;

    QPlainTextEdit *m_field = nullptr;
    QPushButton *m_fontButton = nullptr;
    QPushButton *m_colorButton = nullptr;
    std::array<QCheckBox *, 3> m_styles{};
    QGroupBox *m_alignmentPanel = nullptr;
    std::array<QRadioButton *, 3> m_align{};
    QListWidget *m_importList = nullptr;
    // The buttons whose commands come from elsewhere, and whether each has one yet.
    std::map<QString, QPushButton *> m_commandButtons;
    std::map<QString, bool> m_live;
    bool m_stylesEnabled = true;
    bool m_numberingEnabled = true;
    ImportFieldList *m_import = nullptr;
    QComboBox *m_symbology = nullptr;
    QCheckBox *m_humanReadable = nullptr;
    // Fitting merged text, for plain texts (where a bar code shows its symbology).
    QCheckBox *m_shrink = nullptr;
    QSpinBox *m_floor = nullptr;
    QCheckBox *m_fixedWidth = nullptr;
};

} // namespace quillet
