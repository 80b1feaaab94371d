#include "editor/ui/ObjectCommands.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "editor/DesignEdits.h"
#include "editor/ui/SelectionController.h"
#include "panels/ui/PropertyPanels.h"
#include "panels/ui/TextPanel.h"

#include <QPlainTextEdit>

namespace quillet {

namespace {

struct TextKindDefaults {
    const char *tag;
    const char *caption;
    double width;  // 0: sized to the caption
    double height;
    ColorValue backColor;
    int backStyle;
    const char *linkItem;
};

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
    return {"text", "Text Placeholder", 0, 0, 0, 0, ""};
}

} // namespace

ObjectCommands::ObjectCommands(AppState &state, DesignEdits &edits, SelectionController &selection,
                               PropertyPanels &panels)
    : m_state(state), m_edits(edits), m_selection(selection), m_panels(panels)
{
}

QString ObjectCommands::fullSpaceMessage()
{
    return QStringLiteral("The design already holds 32767 objects of this kind, the most it can number. "
                          "No object was added.");
}

std::optional<ObjectRef> ObjectCommands::createTextObject(TextKind kind)
{
    const TextKindDefaults defaults = defaultsFor(kind);
    const bool plainText = kind == TextKind::Text;
    const QString name = QString::fromLatin1(defaults.tag);
    m_edits.beginCommand(name);
    const std::optional<ObjectRef> created = m_edits.createObject(ObjectKind::Text);
    if (!created) {
        // With no new slot nothing else may be touched: the selected object stays as it is.
        m_edits.endCommand();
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
        m_edits.setProperty(ref, ObjectProperty::AutoSize, false);
        m_edits.resizeObject(ref, QRectF(300, 100, defaults.width, defaults.height));
        m_edits.setProperty(ref, ObjectProperty::BackColor, defaults.backColor);
        m_edits.setProperty(ref, ObjectProperty::LinkItem, QString::fromLatin1(defaults.linkItem));
    }
    m_edits.setProperty(ref, ObjectProperty::BackStyle, defaults.backStyle);
    m_edits.setProperty(ref, ObjectProperty::Alignment, 0);

    m_panels.basePanel()->hide();
    m_panels.showOnly(PanelKind::Text);
    if (m_panels.setEditMenuEnabled)
        m_panels.setEditMenuEnabled(true);
    TextPanel *panel = m_panels.textPanel();
    panel->setStyleControlsEnabled(plainText);
    panel->setNumberingEnabled(kind != TextKind::Postnet);
    panel->prepareForNewObject();

    m_edits.setProperty(ref, ObjectProperty::Caption, QString::fromLatin1(defaults.caption));
    m_edits.setProperty(ref, ObjectProperty::Tag, name);
    m_edits.bringToFront(ref);

    m_selection.hideHandles();
    m_selection.hideLineMarks();
    m_selection.refreshObjectBounds();
    m_selection.showHandles(ref);
    m_edits.setProperty(ref, ObjectProperty::DragMode, 1);
    if (const TextObject *label = m_state.design.text(ref.index))
        m_state.aspectRatio = aspectRatioOf(label->width, label->height);
    m_edits.endCommand();
    panel->field()->setFocus();
    return ref;
}

} // namespace quillet
