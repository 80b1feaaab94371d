/*
 * Turns what the user types or picks for the selected rotated text into design edits, and fits the
 * object's rectangle to its text. Each handler first asks selectedRotated for the target and
 * leaves the design alone when there is none. A handler that changes text, style, font or angle
 * stores the property, measures the caption in m_measuringFont and then resizes the object. That
 * font and the rotation list are state shared by the handlers, so load must bring both in line
 * with the object before an edit is measured. Loading fills the controls without editing the
 * design.
 */
#include "panels/ui/RotatedTextPanel.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "components/RotatedText.h"
#include "editor/DesignEdits.h"
#include "editor/DesignHistory.h"
#include "editor/ObjectSelection.h"
#include "panels/FieldLines.h"
#include "panels/MergeFieldText.h"
#include "panels/TextDialogs.h"
#include "panels/ui/ImportFieldList.h"
#include "panels/ui/StyleBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

namespace quillet {

namespace {

// Indexed by rotation list entry; rotationEntryOfAngle spells out the inverse, so the two must
// change together.
constexpr int kAngles[4] = {0, 270, 90, 180};
// Same order as the style boxes and the switch in styleChanged: 0 bold, 1 underline, 2 italic.
constexpr ObjectProperty kStyleProperties[3] = {ObjectProperty::FontBold, ObjectProperty::FontUnderline,
                                                ObjectProperty::FontItalic};

// The text box holds one line as the user types it; an import placeholder written by
// the Import button keeps its several lines.
class OneLineEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Ignoring the event leaves the text as it is and lets the key travel on to the parent
        // widget. Text set by setPlainText does not pass here, so it can still hold several lines.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

// Entries 1 and 2 are 270 and 90 degrees, where the text runs vertically and width and height
// trade places.
bool isUpright(int entry)
{
    return entry == 1 || entry == 2;
}

// The caption without the one space the panel adds at each end.
QString typedText(const QString &caption)
{
    // The placeholder stands for an object without text, so the box shows nothing and the user
    // need not delete it first.
    if (caption == u"Text Placeholder")
        return {};
    QString text = caption;
    // Takes off one space per end, so spaces the user typed survive: a caption of two spaces,
    // "Ann" and one space comes back as one space and "Ann".
    if (text.startsWith(u' '))
        text.remove(0, 1);
    if (text.endsWith(u' '))
        text.chop(1);
    return fieldFromCaption(text);
}

} // namespace

int angleOfRotationEntry(int entry)
{
    // An entry outside 0 to 3, such as the -1 of a combo box without a selection, counts as
    // unrotated.
    return entry >= 0 && entry < 4 ? kAngles[entry] : 0;
}

int rotationEntryOfAngle(int angle)
{
    // An angle that is not in the table, such as 45, shows as entry 0.
    return angle == 270 ? 1 : angle == 90 ? 2 : angle == 180 ? 3 : 0;
}

RotatedTextPanel::RotatedTextPanel(PanelContext &context, QFrame *frame) : ObjectPanel(context, frame)
{
    // Two columns with a gap of 4 between margins of 8. For a frame 200 wide, inner is 184 and
    // half is 90; the right column starts at 12 + 90 = 102 and ends at 192.
    const int inner = frame->width() - 16;
    const int half = (inner - 4) / 2;
    auto *editLabel = new QLabel(QStringLiteral("Text Edit"), frame);
    editLabel->setGeometry(8, 24, inner, 16);

    m_field = new OneLineEdit(frame);
    m_field->setObjectName(QStringLiteral("Field1"));
    m_field->setProperty("tag", QStringLiteral("input"));
    m_field->setGeometry(8, 40, inner, 44);
    m_field->setTabChangesFocus(true);
    m_field->setLineWrapMode(QPlainTextEdit::NoWrap);
    // textChanged fires for setPlainText and clear as well as for typing. Code that fills the box
    // without meaning to edit the object has to block the signal.
    QObject::connect(m_field, &QPlainTextEdit::textChanged, m_field, [this] { textChanged(); });

    m_fontButton = new QPushButton(QStringLiteral("Font&s"), frame);
    m_fontButton->setObjectName(QStringLiteral("Fontbutton2"));
    m_fontButton->setGeometry(8, 90, half, 24);
    QObject::connect(m_fontButton, &QPushButton::clicked, m_fontButton, [this] { fontButtonClicked(); });
    m_colorButton = new QPushButton(QStringLiteral("&Color"), frame);
    m_colorButton->setObjectName(QStringLiteral("Command2"));
    m_colorButton->setGeometry(12 + half, 90, half, 24);
    QObject::connect(m_colorButton, &QPushButton::clicked, m_colorButton, [this] { colorButtonClicked(); });

    m_styles = makeStyleBoxes(frame, QStringLiteral("Fontprop2"), QRect(8, 122, half, 20), [this](int i) { styleChanged(i); });

    auto *rotationLabel = new QLabel(QStringLiteral("Rotation"), frame);
    rotationLabel->setObjectName(QStringLiteral("Label6"));
    rotationLabel->setGeometry(12 + half, 122, half, 16);
    // The rotation list is looked up by name, so it must be in the frame before this constructor
    // runs. Without it m_rotation stays null, which the later methods check for.
    if ((m_rotation = frame->findChild<QComboBox *>(QStringLiteral("Rotatelist")))) {
        m_rotation->setGeometry(12 + half, 140, half, 24);
        // activated comes from a user's choice and not from setCurrentIndex, so showing an entry
        // from code does not by itself edit the object.
        QObject::connect(m_rotation, &QComboBox::activated, m_rotation, [this](int entry) { rotationChosen(entry); });
    }

    auto *importButton = new QPushButton(frame);
    importButton->setObjectName(QStringLiteral("Importbutton3"));
    importButton->setGeometry(8, 194, half, 24);
    m_numberingButton = new QPushButton(QStringLiteral("&Numbering"), frame);
    m_numberingButton->setObjectName(QStringLiteral("Numberingbutton2"));
    m_numberingButton->setGeometry(12 + half, 194, half, 24);
    QObject::connect(m_numberingButton, &QPushButton::clicked, m_numberingButton, [this] { numberingClicked(); });
    if (auto *list = frame->findChild<QListWidget *>(QStringLiteral("Importlist3"))) {
        list->setGeometry(8, 222, inner, 96);
        ImportFieldList::Hooks hooks;
        // The signal is left unblocked on purpose: filling the box runs textChanged, which stores
        // the caption and resizes the object.
        hooks.writeText = [this](const QString &text) { m_field->setPlainText(fieldFromCaption(text)); };
        hooks.imported = [this] {
            m_context.selection.showHandles(selectedRotated());
            m_context.focusUtility();
        };
        m_import = new ImportFieldList(importButton, list, std::move(hooks));
        QObject::connect(importButton, &QPushButton::clicked, m_import, [this] { m_import->click(); });
    }
    // The character picker and Snap-to-Grid are the editor's commands; they connect by name.
    auto *ascii = new QPushButton(QStringLiteral("&ASCII Char"), frame);
    ascii->setObjectName(QStringLiteral("Ansibutton2"));
    ascii->setGeometry(8, 324, half, 24);
    ascii->setEnabled(false);
    auto *snap = new QPushButton(QStringLiteral("Snap-to-&Grid"), frame);
    snap->setObjectName(QStringLiteral("Command3"));
    snap->setGeometry(12 + half, 324, half, 24);
    snap->setEnabled(false);
    // Gives the measuring font a defined value before the first load; prepareForNewObject returns
    // to the same one.
    setMeasuringFont(QStringLiteral("Arial"), 12, false, false, false);
}

std::optional<ObjectRef> RotatedTextPanel::selectedRotated() const
{
    // An index has meaning only within its space, so the space is tested before the lookup. A
    // result also promises that design.rotated finds the object, which the callers rely on when
    // they dereference it.
    const auto ref = m_context.selection.selectedObject();
    if (!ref || ref->space != IndexSpace::Rotated || !m_context.state.design.rotated(ref->index))
        return std::nullopt;
    return ref;
}

void RotatedTextPanel::setMeasuringFont(const QString &name, double size, bool bold, bool underline, bool italic)
{
    // objectFont takes italic before underline, the reverse of this method's parameters.
    m_measuringFont = objectFont(name, size, bold, italic, underline);
}

void RotatedTextPanel::setStyleBoxes(bool bold, bool underline, bool italic)
{
    showStyles(m_styles, bold, underline, italic);
}

void RotatedTextPanel::load(const ObjectRef &ref)
{
    // A reference from another index space, or to an object that is gone, leaves the panel as it
    // was.
    const RotatedTextObject *object = ref.space == IndexSpace::Rotated ? m_context.state.design.rotated(ref.index) : nullptr;
    if (!object)
        return;
    {
        // The box always shows this object's text, so the next key edits this object's.
        const QSignalBlocker blocker(m_field);
        m_field->setPlainText(typedText(object->caption));
    }
    // Later edits measure with this font, so it has to be the loaded object's and not that of the
    // object shown before.
    setMeasuringFont(object->fontName, object->fontSize, object->fontBold, object->fontUnderline, object->fontItalic);
    setStyleBoxes(object->fontBold, object->fontUnderline, object->fontItalic);
    if (m_rotation) {
        const QSignalBlocker blocker(m_rotation);
        m_rotation->setCurrentIndex(rotationEntryOfAngle(object->angle));
    }
}

void RotatedTextPanel::prepareForNewObject()
{
    setMeasuringFont(QStringLiteral("Arial"), 12, false, false, false);
    setStyleBoxes(false, false, false);
    {
        // Unblocked, clearing the box would run textChanged and turn the caption of the object
        // still selected into the placeholder.
        const QSignalBlocker blocker(m_field);
        m_field->clear();
    }
    if (m_import)
        m_import->reset();
}

void RotatedTextPanel::chooseRotation(int entry)
{
    if (!m_rotation)
        return;
    {
        const QSignalBlocker blocker(m_rotation);
        m_rotation->setCurrentIndex(entry);
    }
    // setCurrentIndex does not emit activated, so the handler is called directly. The list must
    // show the new entry by then, because sizeToText reads the rotation from it.
    rotationChosen(entry);
}

void RotatedTextPanel::sizeToText(const QString &caption)
{
    const auto ref = selectedRotated();
    if (!ref || !m_rotation)
        return;
    const RotatedTextObject &object = *m_context.state.design.rotated(ref->index);
    // A caption measuring 1200 by 300 twips gives an object 1200 wide and 300 high at entry 0, but
    // 300 wide and 1200 high at entry 1. The top left corner stays in place.
    const QSizeF text = measureTextTwips(caption, m_measuringFont);
    const bool upright = isUpright(m_rotation->currentIndex());
    const double width = std::round(upright ? text.height() : text.width());
    const double height = std::round(upright ? text.width() : text.height());
    m_context.edits.resizeObject(*ref, QRectF(object.left, object.top, width, height));
}

void RotatedTextPanel::textChanged()
{
    const auto ref = selectedRotated();
    if (!ref)
        return;
    const QString typed = m_field->toPlainText();
    // Text made of spaces alone counts as empty. The object gets the placeholder caption and
    // returns before any measuring, so this method does not resize it.
    if (typed.trimmed().isEmpty()) {
        m_context.edits.setProperty(*ref, ObjectProperty::Caption, QStringLiteral("Text Placeholder"));
        m_context.selection.refreshObjectBounds();
        m_context.selection.showHandles(ref);
        return;
    }
    // The caption and the size it gives the object are one step.
    const EditCommand step(m_context.edits, QStringLiteral("Text"));
    // Files rely on the one space at each end of a rotated caption.
    const QString caption = u' ' + captionFromField(typed) + u' ';
    // "Ann" is stored with a space before and after it, and that padded caption is also what gets
    // measured below.
    m_context.edits.setProperty(*ref, ObjectProperty::Caption, caption);
    const RotatedTextObject &object = *m_context.state.design.rotated(ref->index);
    // The length along the line of text. Upright objects take it as their height, others as their
    // width; the other dimension keeps its value, unlike in sizeToText, which sets both.
    const double width = std::round(measureTextTwips(caption, m_measuringFont).width());
    QRectF bounds(object.left, object.top, object.width, object.height);
    if (m_rotation && isUpright(m_rotation->currentIndex()))
        bounds.setHeight(width);
    else
        bounds.setWidth(width);
    m_context.edits.resizeObject(*ref, bounds);
    m_context.selection.showHandles(ref);
}

void RotatedTextPanel::styleChanged(int i)
{
    const bool on = m_styles[i]->isChecked();
    // The measuring font changes even when no rotated text is selected, and it must change before
    // sizeToText measures with it.
    switch (i) {
    case 0: m_measuringFont.setBold(on); break;
    case 1: m_measuringFont.setUnderline(on); break;
    default: m_measuringFont.setItalic(on); break;
    }
    const auto ref = selectedRotated();
    if (!ref)
        return;
    const EditCommand step(m_context.edits, DesignHistory::propertyName(kStyleProperties[i]));
    m_context.edits.setProperty(*ref, kStyleProperties[i], on);
    // Measures the stored caption with its added spaces, not the text in the box, which lacks
    // them.
    sizeToText(m_context.state.design.rotated(ref->index)->caption);
    // The handles follow the new size.
    m_context.selection.showHandles(ref);
}

void RotatedTextPanel::rotationChosen(int entry)
{
    const auto ref = selectedRotated();
    if (!ref)
        return;
    const EditCommand step(m_context.edits, QStringLiteral("Rotation"));
    // Entry 1 stores 270. The resize that follows then swaps the sides, as the list already shows
    // the new entry.
    m_context.edits.setProperty(*ref, ObjectProperty::Angle, angleOfRotationEntry(entry));
    sizeToText(m_context.state.design.rotated(ref->index)->caption);
    m_context.selection.showHandles(ref);
}

// Also returns false when no rotated text is selected. The handles are left to the caller, which
// has to redraw them after a true result.
bool RotatedTextPanel::applyFontDialog()
{
    const auto ref = selectedRotated();
    if (!ref)
        return false;
    // The font and the size it gives the object are one step.
    const EditCommand step(m_context.edits, QStringLiteral("Font"));
    // The dialog call receives the edits and the object, so the step is opened before it, not
    // after a font has been chosen.
    const std::optional<FontChoice> chosen = chooseObjectFont(m_context.edits, *ref, m_context.lastDialogColor);
    if (!chosen)
        return false;
    setStyleBoxes(chosen->bold, chosen->underline, chosen->italic);
    // Has to come before sizeToText, which would otherwise size the object for the old font.
    setMeasuringFont(chosen->name, chosen->size, chosen->bold, chosen->underline, chosen->italic);
    sizeToText(m_context.state.design.rotated(ref->index)->caption);
    return true;
}

void RotatedTextPanel::fontButtonClicked()
{
    if (applyFontDialog()) {
        // Shown around the new size rather than left behind at the old one.
        m_context.selection.showHandles(selectedRotated());
    }
    m_context.focusUtility();
}

void RotatedTextPanel::colorButtonClicked()
{
    m_context.focusUtility();
    // A colour does not alter the text's size, so nothing is measured or resized here.
    chooseObjectColor(m_context.edits, selectedRotated(), m_context.lastDialogColor, ObjectProperty::ForeColor);
}

void RotatedTextPanel::numberingClicked()
{
    // Writing to the box runs textChanged, so the numbering text is stored and sized like typed
    // text. Without a result the box keeps its content.
    if (const std::optional<QString> text = askNumberingText())
        m_field->setPlainText(*text);
    m_context.focusUtility();
}

} // namespace quillet
