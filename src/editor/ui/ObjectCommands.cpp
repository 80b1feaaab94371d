/*
 * Creates text and bar code objects in two stages: the chosen kind or symbology becomes a
 * TextKindDefaults, and createLabel turns that into an object with its properties, panel and
 * selection. The design edits run between beginCommand and endCommand, and both ways out of
 * createLabel close the command. The object is selected and given its box first, then the text
 * panel is made ready, and the caption and tag follow.
 */
#include "editor/ui/ObjectCommands.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "editor/DesignEdits.h"
#include "editor/ui/SelectionController.h"
#include "panels/BarcodeChoices.h"
#include "panels/ui/PropertyPanels.h"
#include "panels/ui/TextPanel.h"

#include <QPlainTextEdit>

namespace quillet {

// What a new label-space object starts with.
struct TextKindDefaults {
    // Stored as the object's Tag; createLabel also compares it to name the undo step and to switch
    // numbering off for PostNet.
    QString tag;
    QString caption;
    double width;  // 0: sized to the caption
    double height;
    ColorValue backColor;
    int backStyle;
    QString linkItem;
};

namespace {

TextKindDefaults defaultsFor(ObjectCommands::TextKind kind)
{
    switch (kind) {
    case ObjectCommands::TextKind::Barcode:
        return {"barcode", "Barcode", 2880, 480, rgbValue(255, 255, 0), 1, "1"};
    case ObjectCommands::TextKind::Postnet:
        return {"postnet", "Postnet", 2880, 240, rgbValue(0, 128, 0), 1, "2"};
    case ObjectCommands::TextKind::Text:
        break;
    }
    // The zero size, zero colour and empty link item are not read for plain text: createLabel
    // takes its self-sizing branch and uses only the back style, caption and tag.
    return {"text", "Text Placeholder", 0, 0, 0, 0, ""};
}

// A bar code of libzint's symbologies starts with data it can hold, in a box that suits
// its shape, on a transparent background: the card shows the symbol itself.
TextKindDefaults defaultsFor(const BarcodeSpec &spec)
{
    const SymbologyInfo &info = symbologyInfo(spec.symbology);
    // Sizes are in twips, 1440 to the inch, so this box is 2 by 0.5 inches. Pdf417 is tested
    // before the shapes and so gets its own height whatever shape it is listed under.
    QSizeF size(2880, 720);
    if (spec.symbology == Symbology::Pdf417)
        size = QSizeF(2880, 960);
    else if (info.shape == SymbolShape::Matrix)
        size = QSizeF(1440, 1440);
    else if (info.shape == SymbolShape::Postal)
        size = QSizeF(4400, 260);
    return {barcodeTag(spec), QString::fromLatin1(info.sampleData), size.width(), size.height(),
            rgbValue(255, 255, 255), 0, "1"};
}

} // namespace

ObjectCommands::ObjectCommands(AppState &state, DesignEdits &edits, SelectionController &selection,
                               PropertyPanels &panels)
    : m_state(state), m_edits(edits), m_selection(selection), m_panels(panels)
{
}

QString ObjectCommands::fullSpaceMessage()
{
    // Slots are never reused, so one object at index 32767 uses up the numbering.
    return QStringLiteral("Objects of this kind are numbered 1 to 32767, and this design has already "
                          "given out number 32767, so no number is left for a new one. No object was added.");
}

std::optional<ObjectRef> ObjectCommands::createTextObject(TextKind kind)
{
    return createLabel(defaultsFor(kind), kind == TextKind::Text);
}

std::optional<ObjectRef> ObjectCommands::createOtherBarcode()
{
    const std::optional<int> choice = prompts().chooseItem(
        QStringLiteral("Symbology of the new bar code:"), QStringLiteral("Other Bar Code"),
        barcodeChoiceLabels(false), 0);
    if (!choice)
        return std::nullopt;
    // The list leaves out Code 39, which has its own menu item.
    const std::optional<BarcodeSpec> spec = barcodeSpecOf(barcodeChoiceTag(*choice + 1, true));
    // A choice that maps to no symbology ends like a cancelled question, before an undo step has
    // been opened.
    if (!spec)
        return std::nullopt;
    return createLabel(defaultsFor(*spec), false);
}

// Returns nothing only when createObject gives no object. Otherwise the new object is selected and
// the text panel's field has the focus. plainText chooses between a label that sizes itself and
// one with the fixed box from defaults.
std::optional<ObjectRef> ObjectCommands::createLabel(const TextKindDefaults &defaults, bool plainText)
{
    const QString name = defaults.tag;
    m_edits.beginCommand(name == u"text"      ? QStringLiteral("New Text Object")
                         : name == u"postnet" ? QStringLiteral("New PostNet Code")
                                              : QStringLiteral("New Bar Code"));
    const std::optional<ObjectRef> created = m_edits.createObject(ObjectKind::Text);
    if (!created) {
        // With no new slot nothing else may be touched: the selected object stays as it is.
        m_edits.endCommand();
        // The command is closed before this message, so no undo step stays open while it is up.
        showMessage(fullSpaceMessage(), {}, PromptIcon::Exclamation);
        return std::nullopt;
    }
    const ObjectRef ref = *created;
    m_selection.select(ref);

    if (plainText) {
        m_edits.setProperty(ref, ObjectProperty::FontName, QStringLiteral("Arial"));
        m_edits.setProperty(ref, ObjectProperty::FontSize, 12.0);
        m_edits.setProperty(ref, ObjectProperty::FontBold, false);
        m_edits.setProperty(ref, ObjectProperty::FontUnderline, false);
        m_edits.setProperty(ref, ObjectProperty::FontItalic, false);
        m_edits.moveObject(ref, QPointF(300, 100));
        m_edits.setProperty(ref, ObjectProperty::AutoSize, true);
    } else {
        // While AutoSize is on, textObjectRect measures the caption and ignores the stored width
        // and height, so it has to be off for this box to count.
        m_edits.setProperty(ref, ObjectProperty::AutoSize, false);
        m_edits.resizeObject(ref, QRectF(300, 100, defaults.width, defaults.height));
        m_edits.setProperty(ref, ObjectProperty::BackColor, defaults.backColor);
        m_edits.setProperty(ref, ObjectProperty::LinkItem, defaults.linkItem);
    }
    m_edits.setProperty(ref, ObjectProperty::BackStyle, defaults.backStyle);
    m_edits.setProperty(ref, ObjectProperty::Alignment, 0);

    m_panels.basePanel()->hide();
    m_panels.showOnly(PanelKind::Text);
    if (m_panels.setEditMenuEnabled)
        m_panels.setEditMenuEnabled(true);
    TextPanel *panel = m_panels.textPanel();
    // Font styles are offered for plain text only, while numbering stays available for everything
    // except PostNet.
    panel->setStyleControlsEnabled(plainText);
    panel->setNumberingEnabled(defaults.tag != u"postnet");
    panel->prepareForNewObject();

    m_edits.setProperty(ref, ObjectProperty::Caption, defaults.caption);
    // From here on paintTextObject draws the object as a symbol if barcodeSpecOf recognises the
    // tag; until then it would be drawn as a plain label.
    m_edits.setProperty(ref, ObjectProperty::Tag, name);
    m_edits.bringToFront(ref);
    // The label is looked up after the caption and tag are set, so the panel chooses its bar code
    // controls from the finished values.
    if (const TextObject *label = m_state.design.text(ref.index))
        panel->showBarcodeControls(*label);

    m_selection.showHandlesOfNewObject(ref);
    m_edits.setProperty(ref, ObjectProperty::DragMode, 1);
    // Taken after the last property change, so the ratio comes from the object's final width and
    // height.
    if (const TextObject *label = m_state.design.text(ref.index))
        m_state.aspectRatio = aspectRatioOf(label->width, label->height);
    // Closed before the focus moves, so nothing the focus change sets off falls inside this undo
    // step.
    m_edits.endCommand();
    panel->field()->setFocus();
    return ref;
}

} // namespace quillet
