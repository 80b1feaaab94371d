/*
 * Builds the property panels' frames and shared controls, then shows and loads the one that fits
 * the selected object. Construction has a fixed order: frames, then named lists and controls, then
 * the panel objects, whose constructors find those controls by name. When an object is selected,
 * showObjectPanel() picks the kind, hides the other frames, refreshes the import field names,
 * loads the values and finally adjusts the text style controls. The base frame with the
 * instructions lies behind the object frames and is not hidden with them.
 */
#include "panels/ui/PropertyPanels.h"

#include "app/AppState.h"
#include "editor/DesignEdits.h"
#include "formats/RecentStocks.h"
#include "merge/MergeFileMemory.h"
#include "model/BarcodeTag.h"
#include "panels/ui/GraphicsPanel.h"
#include "panels/ui/LinePanel.h"
#include "panels/ui/RotatedTextPanel.h"
#include "panels/ui/ShapePanel.h"
#include "panels/ui/TextPanel.h"
#include "ui/ChildWindow.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QListWidget>

namespace quillet {

namespace {

// The empty entry comes first so that the row number equals the field number; the import code of
// the panels relies on this.
QStringList importEntries()
{
    QStringList entries{QString()};
    for (int field = 1; field <= 15; ++field)
        entries << QString::number(field);
    return entries;
}

// The field names of the design's merge file: the one Print Control chose for it, else
// the one it remembers from its last print.
QStringList designFieldNames(const AppState &state)
{
    // The chosen merge file counts only while it belongs to the open design; after another design
    // is opened, its field names would be wrong.
    if (!state.mergeFile.isEmpty() && state.mergeFileDesign == state.designFileName)
        return mergeFieldNames(state.mergeFile, state.mergeOptions);
    const std::optional<RememberedMerge> remembered = rememberedMergeFile(*userSettings(), state.designFileName);
    // A remembered file that no longer exists gives no names, and the entries then get their text
    // without any.
    return remembered && remembered->exists ? mergeFieldNames(remembered->path, remembered->options) : QStringList();
}

void makeGrey(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    // Both roles are set because frames and labels paint with Window and lists with Base; child
    // widgets inherit the palette, so the lists inside a grey frame turn grey too.
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    useReadableDisabledText(palette);
    widget->setPalette(palette);
}

} // namespace

QString welcomeText()
{
    return QStringLiteral("Welcome to Velmora.\r\n\r\n")
           + QStringLiteral("To create a form, first select the format from the Formats menu, then simply pick the 'objects' ")
           + QStringLiteral("from the Objects menu or tool bar, one at the time.  Objects can be text boxes, images, ")
           + QStringLiteral("frames, circles, lines, bar codes, etc.  When the object has been picked, you can drag it to its position, re-size ")
           + QStringLiteral("it, and give it special effects, such as fonts, alignment, color, etc.  ");
}

PropertyPanels::PropertyPanels(QWidget *editor, double screenWidthTwips, PanelContext &context)
    : m_context(context)
{
    // The panels keep 240 twips, a sixth of an inch, from the right edge. placeFor() uses the same
    // formula and must change with this one.
    const double left = screenWidthTwips - kPanelWidthTwips - 240;

    QFrame *graphics = addPanel(editor, QStringLiteral("Graphicspanel"), QStringLiteral("Graphics Panel"), left, true);
    QFrame *line = addPanel(editor, QStringLiteral("Linepanel"), QStringLiteral("Line Panel"), left, true);
    QFrame *text = addPanel(editor, QStringLiteral("Textpanel"), QStringLiteral("Text Panel"), left, true);
    QFrame *rotate = addPanel(editor, QStringLiteral("Rotatepanel"), QStringLiteral("Rotated Text Panel"), left, false);
    QFrame *shape = addPanel(editor, QStringLiteral("Shapepanel"), QStringLiteral("Shape Panel"), left, true);
    m_frames = {{PanelKind::Graphics, graphics}, {PanelKind::Line, line}, {PanelKind::Text, text},
                {PanelKind::Rotated, rotate}, {PanelKind::Shape, shape}};
    // Left out of m_frames, so hideObjectPanels() uncovers it and showOnly() raises an object
    // frame over it at the same place.
    m_base = addPanel(editor, QStringLiteral("Basepanel"), QString(), left, true);

    // The import lists start with no row selected, since a selected first entry would mean cancel.
    addList(text, QStringLiteral("Importlist"), importEntries(), -1, 0);
    addList(graphics, QStringLiteral("Importlist2"), importEntries(), -1, 0);
    addList(rotate, QStringLiteral("Importlist3"), importEntries(), -1, 0);
    addList(shape, QStringLiteral("Thicknesslist"), {"1", "2", "3", "5", "7", "10", "15", "20"}, -1, 0);
    // LinePanel reads an entry's text as the width but finds the row of a stored width by
    // subtracting 1, so these numbers must run on from 1 without gaps.
    addList(line, QStringLiteral("Linewidthlist"), {"1", "2", "3", "4", "5", "6"}, -1, 0);
    addList(shape, QStringLiteral("Fillstylelist"),
            {"Solid", "Transparent", "Horizontal Lines", "Vertical Lines", "Upward Diagonal",
             "Downward Diagonal", "Cross", "Diagonal Cross"}, -1, 1);
    addList(shape, QStringLiteral("Borderstylelist"),
            {"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot", "None", "Inside"}, 0, 2);
    // The row plus one is the stored line style, so entries may be added at the end but not
    // reordered.
    addList(line, QStringLiteral("Linestylelist"), {"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot"}, 0, 1);

    auto *rotation = new QComboBox(rotate);
    rotation->setObjectName(QStringLiteral("Rotatelist"));
    rotation->addItems({"None", "Down", "Up", "Upside"});
    rotation->setCurrentIndex(0);
    rotation->setGeometry(8, 160, rotate->width() - 16, 24);

    // Created before the GraphicsPanel below, which looks it up by name and gives it its final
    // place.
    auto *pictureFile = new QLabel(graphics);
    pictureFile->setObjectName(QStringLiteral("Picturefile"));
    pictureFile->setFrameShape(QFrame::Panel);
    pictureFile->setGeometry(8, 160, graphics->width() - 16, 40);
    makeGrey(pictureFile);

    m_instructions = new QLabel(m_base);
    m_instructions->setObjectName(QStringLiteral("Instructionslabel"));
    m_instructions->setWordWrap(true);
    m_instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_instructions->setGeometry(m_base->rect().adjusted(6, 6, -6, -6));
    m_instructions->setText(welcomeText());

    m_commentBox = new QLabel(editor);
    m_commentBox->setObjectName(QStringLiteral("Commentbox"));
    m_commentBox->setWordWrap(true);
    m_commentBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Sits 60 twips below the base frame and has the same width.
    m_commentBox->setGeometry(m_base->x(), m_base->y() + m_base->height() + twipsToPixelsY(60),
                              m_base->width(), twipsToPixelsY(855));
    QFont hintFont(QStringLiteral("MS Sans Serif"));
    hintFont.setPointSizeF(8.25);
    m_commentBox->setFont(hintFont);

    // The frames and lists above must exist by now, because the panel constructors use what they
    // find in them straight away.
    setPanel(PanelKind::Text, std::make_unique<TextPanel>(context, text));
    setPanel(PanelKind::Rotated, std::make_unique<RotatedTextPanel>(context, rotate));
    setPanel(PanelKind::Graphics, std::make_unique<GraphicsPanel>(context, graphics));
    setPanel(PanelKind::Line, std::make_unique<LinePanel>(context, line));
    setPanel(PanelKind::Shape, std::make_unique<ShapePanel>(context, shape));

    // An explicit hide keeps the frames hidden when the editor is shown; otherwise child widgets
    // appear with their parent.
    hideObjectPanels();
}

// Defined where the panel types are complete, as the owning pointers need in order to delete them.
PropertyPanels::~PropertyPanels() = default;

// Moves everything sideways only, so the vertical layout from the constructor stays. The base
// frame and the comment box are moved separately because they are not in m_frames.
void PropertyPanels::placeFor(double editorWidthTwips)
{
    const int left = twipsToPixelsX(editorWidthTwips - kPanelWidthTwips - 240);
    for (const auto &[kind, frame] : m_frames)
        frame->move(left, frame->y());
    m_base->move(left, m_base->y());
    m_commentBox->move(left, m_commentBox->y());
}

// Takes left in twips and converts it here. The editor owns the frame, and an empty title gives a
// frame without a caption label.
QFrame *PropertyPanels::addPanel(QWidget *editor, const QString &name, const QString &title,
                                 double left, bool grey)
{
    auto *panel = new QFrame(editor);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Box);
    panel->setGeometry(twipsToPixelsX(left), twipsToPixelsY(636), twipsToPixelsX(kPanelWidthTwips),
                       twipsToPixelsY(kPanelHeightTwips));
    if (grey)
        makeGrey(panel);
    if (!title.isEmpty()) {
        auto *caption = new QLabel(title, panel);
        caption->setGeometry(8, 4, panel->width() - 16, 20);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
    }
    return panel;
}

QListWidget *PropertyPanels::addList(QFrame *panel, const QString &name, const QStringList &entries,
                                     int selected, int row)
{
    auto *list = new QListWidget(panel);
    list->setObjectName(name);
    list->addItems(entries);
    // The start row is set before any panel connects to the list, so no handler takes it for a
    // user's choice.
    list->setCurrentRow(selected);
    if (selected < 0)
        list->clearSelection();
    // Each row is a slot of 100 pixels, 92 of them list: row 2 starts at 228 and ends at 320. A
    // panel constructor can still move the list.
    list->setGeometry(8, 28 + row * 100, panel->width() - 16, 92);
    return list;
}

void PropertyPanels::hideObjectPanels()
{
    for (const auto &[kind, frame] : m_frames)
        frame->hide();
}

// Rewrites the entry texts in place, so row numbers, and with them the field numbers, do not move.
// It runs each time a panel is shown, which picks up a merge file chosen in the meantime.
void PropertyPanels::showImportFieldNames()
{
    const QStringList names = designFieldNames(m_context.state);
    for (const auto &[kind, name] : {std::pair{PanelKind::Text, "Importlist"}, std::pair{PanelKind::Graphics, "Importlist2"},
                                     std::pair{PanelKind::Rotated, "Importlist3"}}) {
        auto *list = m_frames.at(kind)->findChild<QListWidget *>(QLatin1StringView(name));
        if (!list)
            continue;
        // Row 0 stays empty, as it is the cancelling entry.
        for (int row = 1; row < list->count(); ++row) {
            const QString text = importEntryText(row, names);
            if (list->item(row)->text() != text)
                list->item(row)->setText(text);
        }
    }
}

QFrame *PropertyPanels::frame(PanelKind kind) const
{
    return m_frames.at(kind);
}

// Gives null for a kind without a panel, unlike frame(), whose at() throws for an unknown kind.
ObjectPanel *PropertyPanels::panel(PanelKind kind) const
{
    const auto found = m_panels.find(kind);
    return found == m_panels.end() ? nullptr : found->second.get();
}

TextPanel *PropertyPanels::textPanel() const
{
    // The cast relies on the constructor storing a TextPanel under PanelKind::Text; setPanel()
    // must not put another type there.
    return static_cast<TextPanel *>(panel(PanelKind::Text));
}

void PropertyPanels::setPanel(PanelKind kind, std::unique_ptr<ObjectPanel> panel)
{
    m_panels[kind] = std::move(panel);
}

void PropertyPanels::showOnly(PanelKind kind)
{
    for (const auto &[other, frame] : m_frames)
        if (other != kind)
            frame->hide();
    // The names are updated while the frame is still hidden, so it appears with the right entries.
    showImportFieldNames();
    m_frames.at(kind)->show();
    m_frames.at(kind)->raise();
}

void PropertyPanels::showObjectPanel(const ObjectRef &ref)
{
    const std::optional<PanelKind> kind = panelKindFor(m_context.state.design, ref);
    // An object without a panel leaves the visible panel, the Edit menu and the style controls as
    // they were.
    if (!kind)
        return;
    const bool textFamily = *kind == PanelKind::Text || *kind == PanelKind::Rotated;
    if (setEditMenuEnabled)
        setEditMenuEnabled(textFamily);
    showOnly(*kind);
    // Loading fills the controls; PanelLoading tells anyone who asks that it is under way.
    m_context.state.panelLoading = true;
    if (ObjectPanel *loader = panel(*kind))
        loader->load(ref);
    m_context.state.panelLoading = false;

    TextPanel *text = textPanel();
    if (*kind != PanelKind::Text) {
        // The style controls act on text, so they are disabled whenever another kind of object is
        // selected, rotated text included.
        text->setStyleControlsEnabled(false);
        return;
    }
    // Code 39 and PostNet codes are drawn on an opaque band; other text is transparent.
    // The symbologies of libzint show their symbol and keep their own background.
    const QString tag = m_context.state.design.text(ref.index)->tag;
    // Three results follow from the tag. "barcode" gets back style 1, no style controls, but
    // numbering; "postnet" gets 1 and neither of them; a tag that is no code gets 0 and both. A
    // tag with a symbol specification keeps its back style and loses the style controls.
    const bool symbol = barcodeSpecOf(tag).has_value();
    const bool code = tag == u"barcode" || tag == u"postnet" || symbol;
    if (!symbol)
        m_context.edits.setProperty(ref, ObjectProperty::BackStyle, code ? 1 : 0);
    text->setStyleControlsEnabled(!code);
    text->setNumberingEnabled(tag != u"postnet");
}

} // namespace quillet
