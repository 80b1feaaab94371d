/*
 * Builds the controls of the text panel and keeps them in step with the selected label object in
 * both directions. From design to panel, load and the show methods fill the controls with their
 * signals blocked, so that displaying a value does not write it back. From panel to design, each
 * handler asks selectedLabel for the object, sends the change through m_context.edits, and in most
 * cases redraws the handles or hands the focus on. The fit controls, the bar-code controls and the
 * import list share one area of the frame, so what is visible there depends on the object's tag
 * and on the Import button.
 */
#include "panels/ui/TextPanel.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "editor/DesignEdits.h"
#include "editor/ObjectSelection.h"
#include "panels/BarcodeChoices.h"
#include "panels/FieldLines.h"
#include "panels/MergeFieldText.h"
#include "panels/PanelKind.h"
#include "panels/TextDialogs.h"
#include "panels/ui/ImportFieldList.h"
#include "panels/ui/StyleBoxes.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace quillet {

namespace {

// Indexed by the box number that styleChanged receives, so the order has to match the boxes made
// by makeStyleBoxes: 0 bold, 1 underline, 2 italic.
constexpr ObjectProperty kStyleProperties[3] = {ObjectProperty::FontBold, ObjectProperty::FontUnderline,
                                                ObjectProperty::FontItalic};

} // namespace

TextPanel::TextPanel(PanelContext &context, QFrame *frame) : ObjectPanel(context, frame)
{
    const int inner = frame->width() - 16;
    auto *editLabel = new QLabel(QStringLiteral("Text Edit"), frame);
    editLabel->setGeometry(8, 24, inner, 16);

    m_field = new QPlainTextEdit(frame);
    m_field->setObjectName(QStringLiteral("Field0"));
    m_field->setProperty("tag", QStringLiteral("input"));
    m_field->setGeometry(8, 40, inner, 72);
    // Tab moves on to the next control instead of being typed into the caption.
    m_field->setTabChangesFocus(true);
    QObject::connect(m_field, &QPlainTextEdit::textChanged, m_field, [this] { textChanged(); });

    // Two columns with a gap of 4 between them. A frame 216 wide gives inner 200 and half 98: the
    // left column covers 8 to 106 and the right one starts at 12 + 98 = 110 and ends at 208, level
    // with the text box.
    const int half = (inner - 4) / 2;
    m_fontButton = new QPushButton(QStringLiteral("Font&s"), frame);
    m_fontButton->setObjectName(QStringLiteral("Fontbutton"));
    m_fontButton->setGeometry(8, 118, half, 24);
    QObject::connect(m_fontButton, &QPushButton::clicked, m_fontButton, [this] { fontButtonClicked(); });
    m_colorButton = new QPushButton(QStringLiteral("&Color"), frame);
    m_colorButton->setObjectName(QStringLiteral("Colorbutton"));
    m_colorButton->setGeometry(12 + half, 118, half, 24);
    QObject::connect(m_colorButton, &QPushButton::clicked, m_colorButton, [this] { colorButtonClicked(); });

    m_styles = makeStyleBoxes(frame, QStringLiteral("Fontprop"), QRect(8, 152, half, 20), [this](int i) { styleChanged(i); });

    m_alignmentPanel = new QGroupBox(QStringLiteral("Alignment"), frame);
    m_alignmentPanel->setObjectName(QStringLiteral("Alignmentpanel"));
    m_alignmentPanel->setGeometry(12 + half, 146, half, 76);
    const QString alignCaptions[3] = {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")};
    for (int i = 0; i < 3; ++i) {
        m_align[i] = new QRadioButton(alignCaptions[i], m_alignmentPanel);
        m_align[i]->setObjectName(QStringLiteral("Aligncheck%1").arg(i));
        m_align[i]->setGeometry(6, 16 + i * 19, half - 10, 18);
        // Choosing an option toggles two buttons, the old one off and the new one on. Only the one
        // going on reports, so a choice writes the alignment once.
        QObject::connect(m_align[i], &QRadioButton::toggled, m_align[i], [this, i](bool on) {
            if (on)
                alignmentChosen(i);
        });
    }
    // The toggled handlers are connected by now; resetAlignment blocks the signal, so building the
    // panel changes no object.
    resetAlignment();

    // The names serve as keys in m_commandButtons and m_live. A button added here also needs an
    // entry in applyButtonStates, whose lookup throws for a name it does not list.
    const struct {
        const char *name;
        const char *caption;
        int column;
        int row;
    } buttons[] = {
        {"Importbutton", "Im&port ", 0, 0},
        {"Numberingbutton", "&Numbering", 1, 0},
        {"Ansibutton", "&ASCII Char", 0, 1},
        {"Snapbutton4", "Snap-to-&Grid", 1, 1},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), frame);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setGeometry(8 + b.column * (half + 4), 230 + b.row * 28, half, 24);
        m_commandButtons[button->objectName()] = button;
        m_live[button->objectName()] = false;
    }
    applyButtonStates();

    // The import list stays hidden until the Import button opens it.
    if ((m_importList = frame->findChild<QListWidget *>(QStringLiteral("Importlist")))) {
        m_importList->setGeometry(8, 290, inner, 64);
        m_importList->hide();
        ImportFieldList::Hooks hooks;
        // The signal is left unblocked on purpose here: setPlainText runs textChanged, and that is
        // what stores the imported text in the object.
        hooks.writeText = [this](const QString &text) { m_field->setPlainText(fieldFromCaption(text)); };
        // Looks up the selection when the hook is called, not when it is made, so the answer fits
        // the object selected at that moment. With no label selected it is false.
        hooks.oneFieldOnly = [this] {
            const auto ref = selectedLabel();
            return ref && takesOneFieldOnly(m_context.state.design.text(ref->index)->tag);
        };
        hooks.imported = [this] {
            m_context.selection.showHandles(selectedLabel());
            m_context.focusUtility();
        };
        // Made only when the frame holds an Importlist. Otherwise m_import stays null and the
        // Import button, having no command, stays grey.
        m_import = new ImportFieldList(m_commandButtons.at(QStringLiteral("Importbutton")), m_importList,
                                       std::move(hooks));
        setButtonCommand(QStringLiteral("Importbutton"), [this] { m_import->click(); });
    }
    setButtonCommand(QStringLiteral("Numberingbutton"), [this] { numberingClicked(); });

    m_symbology = new QComboBox(frame);
    m_symbology->setObjectName(QStringLiteral("Symbologylist"));
    m_symbology->setToolTip(QStringLiteral("Symbology of the bar code"));
    m_symbology->addItems(barcodeChoiceLabels(true));
    m_symbology->setMaxVisibleItems(int(barcodeChoices().size()));
    m_symbology->setGeometry(8, 290, inner, 24);
    // The activated signal comes from the user's choice alone, not from setCurrentIndex, and it
    // comes even when the entry already shown is picked again.
    QObject::connect(m_symbology, &QComboBox::activated, m_symbology, [this](int choice) { symbologyChosen(choice); });
    m_humanReadable = new QCheckBox(QStringLiteral("Human-&readable text"), frame);
    m_humanReadable->setObjectName(QStringLiteral("Hrtcheck"));
    m_humanReadable->setGeometry(8, 318, inner, 20);
    QObject::connect(m_humanReadable, &QCheckBox::toggled, m_humanReadable, [this] { humanReadableToggled(); });
    m_shrink = new QCheckBox(QStringLiteral("Shrink to fit"), frame);
    m_shrink->setObjectName(QStringLiteral("Shrinkcheck"));
    // This row lies where the symbology list lies, and the fixed width box where the
    // human-readable box lies; showFitControls and showBarcodeControls see to it that only one set
    // shows. With inner 200 the check box ends at 144 and the spin box runs from 146 to 208.
    m_shrink->setGeometry(8, 290, inner - 64, 20);
    m_floor = new QSpinBox(frame);
    m_floor->setObjectName(QStringLiteral("Shrinkfloor"));
    m_floor->setRange(1, 72);
    m_floor->setSuffix(QStringLiteral(" pt"));
    m_floor->setGeometry(8 + inner - 62, 288, 62, 24);
    m_fixedWidth = new QCheckBox(QStringLiteral("Fixed width"), frame);
    m_fixedWidth->setObjectName(QStringLiteral("Fixedwidthcheck"));
    m_fixedWidth->setGeometry(8, 318, inner, 20);
    // The toggled and valueChanged signals also fire when a program sets the value, which is why
    // showFitControls has to block all three controls.
    QObject::connect(m_shrink, &QCheckBox::toggled, m_shrink,
                     [this](bool on) { fitChanged(ObjectProperty::ShrinkToFit, on); });
    QObject::connect(m_floor, &QSpinBox::valueChanged, m_floor,
                     [this](int points) { fitChanged(ObjectProperty::ShrinkFloor, double(points)); });
    QObject::connect(m_fixedWidth, &QCheckBox::toggled, m_fixedWidth,
                     [this](bool on) { fitChanged(ObjectProperty::FixedWidth, on); });
    m_symbology->hide();
    m_humanReadable->hide();
    // The import list opens over them while a field is being chosen.
    if (m_importList)
        m_importList->raise();
}

// An unknown name or an empty command is ignored and the button stays as it was. Each call adds a
// connection and replaces none, so a button given two commands runs both on a click.
void TextPanel::setButtonCommand(const QString &buttonName, std::function<void()> command)
{
    const auto found = m_commandButtons.find(buttonName);
    if (found == m_commandButtons.end() || !command)
        return;
    QObject::connect(found->second, &QPushButton::clicked, found->second, std::move(command));
    m_live[buttonName] = true;
    applyButtonStates();
}

// A button is usable only if it has a command and the current object allows it. Call this after
// any change to m_live, m_stylesEnabled or m_numberingEnabled.
void TextPanel::applyButtonStates()
{
    const std::map<QString, bool> allowed = {
        {QStringLiteral("Importbutton"), true},
        {QStringLiteral("Numberingbutton"), m_numberingEnabled},
        {QStringLiteral("Ansibutton"), m_stylesEnabled},
        {QStringLiteral("Snapbutton4"), true},
    };
    for (const auto &[name, button] : m_commandButtons)
        button->setEnabled(m_live[name] && allowed.at(name));
}

void TextPanel::setNumberingEnabled(bool enabled)
{
    m_numberingEnabled = enabled;
    applyButtonStates();
}

// Fills the controls even when they are hidden for a code. The blockers matter for more than
// speed: a floor of 7.6 is shown as 8, and values outside 1 to 72 are clamped by the spin box, and
// without them that altered number would be written into the design just by selecting the object.
void TextPanel::showFitControls(const TextObject &label, bool code)
{
    for (QWidget *control : {static_cast<QWidget *>(m_shrink), static_cast<QWidget *>(m_floor),
                             static_cast<QWidget *>(m_fixedWidth)})
        control->setVisible(!code);
    const QSignalBlocker shrinkBlocker(m_shrink);
    const QSignalBlocker floorBlocker(m_floor);
    const QSignalBlocker fixedBlocker(m_fixedWidth);
    m_shrink->setChecked(label.shrinkToFit);
    m_floor->setValue(int(std::lround(label.shrinkFloor)));
    m_floor->setEnabled(label.shrinkToFit);
    m_fixedWidth->setChecked(label.fixedWidth);
}

// Shared by the three fit controls. The floor's enabled state is read from the shrink box itself,
// so it comes out right whichever property changed.
void TextPanel::fitChanged(ObjectProperty property, const QVariant &value)
{
    const auto ref = selectedLabel();
    if (!ref)
        return;
    m_context.edits.setProperty(*ref, property, value);
    m_floor->setEnabled(m_shrink->isChecked());
    m_context.selection.showHandles(ref);
}

void TextPanel::showBarcodeControls(const TextObject &label)
{
    const std::optional<int> choice = barcodeChoiceOf(label.tag);
    m_symbology->setVisible(choice.has_value());
    m_humanReadable->setVisible(choice.has_value());
    // PostNet has no entry in the symbology list but is still a code, so it shows neither the
    // bar-code controls nor the fit controls.
    showFitControls(label, choice.has_value() || label.tag == u"postnet");
    if (!choice)
        return;
    const QSignalBlocker listBlocker(m_symbology);
    // Without this blocker, setChecked could run humanReadableToggled, which rewrites the tag and
    // comes back here.
    const QSignalBlocker boxBlocker(m_humanReadable);
    m_symbology->setCurrentIndex(*choice);
    // An entry with no spec, or a symbology that offers no text, leaves the box unchecked and
    // greyed out.
    const std::optional<BarcodeSpec> spec = barcodeSpecOf(label.tag);
    const bool offersText = spec && symbologyInfo(spec->symbology).offersText;
    m_humanReadable->setEnabled(offersText);
    m_humanReadable->setChecked(offersText && spec->humanReadable);
}

// Tag and back style change together between beginCommand and endCommand, as one named command.
// The controls are then loaded again from the design, because whether the human-readable box is
// offered depends on the new tag.
void TextPanel::changeBarcodeTag(const QString &tag, int backStyle)
{
    const auto ref = selectedLabel();
    if (!ref)
        return;
    DesignEdits &edits = m_context.edits;
    edits.beginCommand(QStringLiteral("Bar Code Kind"));
    edits.setProperty(*ref, ObjectProperty::Tag, tag);
    edits.setProperty(*ref, ObjectProperty::BackStyle, backStyle);
    edits.endCommand();
    showBarcodeControls(*m_context.state.design.text(ref->index));
    // Code 39's handles mark it without resizing it; the other symbologies take their size
    // from the box.
    m_context.selection.showHandles(ref);
}

void TextPanel::symbologyChosen(int choice)
{
    const auto ref = selectedLabel();
    if (!ref)
        return;
    const std::optional<BarcodeSpec> spec = barcodeSpecOf(m_context.state.design.text(ref->index)->tag);
    // A symbology chosen anew prints its digits unless the object had them turned off.
    const bool humanReadable = !spec || spec->humanReadable || !symbologyInfo(spec->symbology).offersText;
    // Code 39 is drawn on its opaque band; the others show the symbol itself.
    changeBarcodeTag(barcodeChoiceTag(choice, humanReadable), choice == 0 ? 1 : 0);
    m_context.focusUtility();
}

void TextPanel::humanReadableToggled()
{
    const auto ref = selectedLabel();
    if (!ref)
        return;
    // The list index stands for the object's present symbology, as showBarcodeControls last set
    // it; the back style is passed through unchanged.
    changeBarcodeTag(barcodeChoiceTag(m_symbology->currentIndex(), m_humanReadable->isChecked()),
                     m_context.state.design.text(ref->index)->backStyle);
    m_context.focusUtility();
}

// A result guarantees that design.text(ref->index) is not null, and the handlers dereference it
// without another check. Objects outside the Label index space give nothing.
std::optional<ObjectRef> TextPanel::selectedLabel() const
{
    const auto ref = m_context.selection.selectedObject();
    if (!ref || ref->space != IndexSpace::Label || !m_context.state.design.text(ref->index))
        return std::nullopt;
    return ref;
}

void TextPanel::setStyleBoxes(bool bold, bool underline, bool italic)
{
    showStyles(m_styles, bold, underline, italic);
}

void TextPanel::load(const ObjectRef &ref)
{
    const TextObject *label = ref.space == IndexSpace::Label ? m_context.state.design.text(ref.index) : nullptr;
    if (!label)
        return;
    {
        // Showing the text is not typing it: the placeholder rule does not run here.
        const QSignalBlocker blocker(m_field);
        // The counterpart of textChanged: a placeholder caption shows as an empty box, and an
        // empty box is stored as the placeholder.
        m_field->setPlainText(isPlaceholderCaption(label->caption) ? QString() : fieldFromCaption(label->caption));
    }
    setStyleBoxes(label->fontBold, label->fontUnderline, label->fontItalic);
    showBarcodeControls(*label);
    // Any other alignment value leaves the option chosen before. Blocking the new button is
    // enough, since the one switched off reports false, which its handler ignores.
    if (label->alignment >= 0 && label->alignment <= 2) {
        const QSignalBlocker blocker(m_align[label->alignment]);
        m_align[label->alignment]->setChecked(true);
    }
}

void TextPanel::resetAlignment()
{
    const QSignalBlocker blocker(m_align[0]);
    m_align[0]->setChecked(true);
}

// The text box is cleared with its signal blocked; otherwise textChanged would give the object
// still selected a placeholder caption.
void TextPanel::prepareForNewObject()
{
    setStyleBoxes(false, false, false);
    resetAlignment();
    {
        const QSignalBlocker blocker(m_field);
        m_field->clear();
    }
    if (m_import)
        m_import->reset();
    m_field->setFocus();
}

void TextPanel::setStyleControlsEnabled(bool enabled)
{
    m_alignmentPanel->setEnabled(enabled);
    for (QCheckBox *box : m_styles)
        box->setEnabled(enabled);
    for (QRadioButton *option : m_align)
        option->setEnabled(enabled);
    m_fontButton->setEnabled(enabled);
    m_colorButton->setEnabled(enabled);
    // Carries the same state to the ASCII button, which applyButtonStates enables only if it also
    // has a command.
    m_stylesEnabled = enabled;
    applyButtonStates();
}

void TextPanel::numberingClicked()
{
    // Setting the text runs textChanged, which stores it. When no text comes back, the caption
    // stays as it is.
    if (const std::optional<QString> text = askNumberingText())
        m_field->setPlainText(*text);
    m_context.focusUtility();
}

// Runs on every edit of the box. Text of blanks and line breaks alone counts as empty: the object
// gets the placeholder for its tag, while the box keeps what was typed. Other text is stored with
// its outer blanks, since trimmed serves only for the test.
void TextPanel::textChanged()
{
    const auto ref = selectedLabel();
    if (!ref)
        return;
    const QString typed = m_field->toPlainText();
    if (typed.trimmed().isEmpty()) {
        const QString tag = m_context.state.design.text(ref->index)->tag;
        m_context.edits.setProperty(*ref, ObjectProperty::Caption, placeholderCaption(tag));
        m_context.selection.refreshObjectBounds();
    } else {
        m_context.edits.setProperty(*ref, ObjectProperty::Caption, captionFromField(typed));
    }
    m_context.selection.showHandles(ref);
}

void TextPanel::styleChanged(int i)
{
    if (const auto ref = selectedLabel()) {
        m_context.edits.setProperty(*ref, kStyleProperties[i], m_styles[i]->isChecked());
        // A label sized to its text has a new size: the handles follow it.
        m_context.selection.showHandles(ref);
    }
    m_context.focusUtility();
}

void TextPanel::alignmentChosen(int i)
{
    // The button number is stored as the alignment value, so Center is 2, and load reads the same
    // numbers back.
    if (const auto ref = selectedLabel())
        m_context.edits.setProperty(*ref, ObjectProperty::Alignment, i);
    m_context.focusUtility();
}

// Also returns false, without opening the dialog, when no label is selected.
bool TextPanel::applyFontDialog()
{
    const auto ref = selectedLabel();
    if (!ref)
        return false;
    const std::optional<FontChoice> chosen = chooseObjectFont(m_context.edits, *ref, m_context.lastDialogColor);
    if (!chosen)
        return false;
    // Setting the boxes by program runs no handler; the styles are applied already.
    setStyleBoxes(chosen->bold, chosen->underline, chosen->italic);
    return true;
}

void TextPanel::fontButtonClicked()
{
    applyFontDialog();
    m_context.selection.refreshObjectBounds();
    m_context.selection.showHandles(selectedLabel());
    m_context.focusUtility();
}

// Unlike the other handlers, this one hands the focus on before the dialog opens. The selection is
// passed on even when it is empty.
void TextPanel::colorButtonClicked()
{
    m_context.focusUtility();
    chooseObjectColor(m_context.edits, selectedLabel(), m_context.lastDialogColor, ObjectProperty::ForeColor);
}

} // namespace quillet
