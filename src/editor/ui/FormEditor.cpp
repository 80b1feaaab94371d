/*
 * Builds the design window and joins its parts, which know little of each other. The constructor
 * makes the drawing surface, the edits with their history, the selection and the menus; startUp
 * then adds the panels, tool bar and object commands, which need a window size first. From there
 * menu items and buttons run commands on the edits, whose signals repaint the surface, while the
 * selection's signals show or hide panels. Because signals are connected before the panels exist,
 * many methods test m_panels. The document code calls back into the window when a design is
 * replaced, cleared or saved.
 */
#include "editor/ui/FormEditor.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "app/Startup.h"
#include "editor/DesignEdits.h"
#include "editor/DesignHistory.h"
#include "editor/ui/ArrangeCommands.h"
#include "editor/ui/DesignSurface.h"
#include "editor/ui/EditorHints.h"
#include "editor/ui/EditorKeys.h"
#include "editor/ui/ObjectCommands.h"
#include "editor/ui/RemoveObjectCommand.h"
#include "editor/ui/RotatedTextCommand.h"
#include "editor/ui/SelectionController.h"
#include "editor/ui/ShapeCommands.h"
#include "editor/ui/ToolBar.h"
#include "formats/StandardFormats.h"
#include "model/NumberText.h"
#include "panels/ui/PropertyPanels.h"
#include "panels/ui/TextPanel.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace quillet {

namespace {

// One row of the Grid submenu. A non-zero size is stored as it stands; unitTwips and prompt are
// read just when size is 0. Separators also have size 0, but they get no action and so never reach
// chooseGridItem.
struct GridItem {
    const char *caption; // nullptr: a separator
    qint16 size;         // 0: the size is asked for
    double unitTwips;    // twips per unit of a custom size
    const char *prompt;
};

// The Grid submenu, items 1 to 14.
constexpr std::array<GridItem, 14> kGridItems = {{
    {"1/2 inch &L", 720, 0, nullptr},
    {"1/4 inch &M", 360, 0, nullptr},
    {"1/8 inch &S", 180, 0, nullptr},
    {"1/16 inch &VS", 90, 0, nullptr},
    {nullptr, 0, 0, nullptr},
    // A centimetre is 567 twips; its fractions are rounded to whole twips.
    {"&1 cm ", 567, 0, nullptr},
    {"1/&2 cm", 284, 0, nullptr},
    {"1/&4 cm", 142, 0, nullptr},
    {"1/&8 cm", 71, 0, nullptr},
    {nullptr, 0, 0, nullptr},
    {"Customize (inches)", 0, 1440, "Enter grid size in inches."},
    {"Customize (cm)", 0, 567, "Enter grid size in centimeters."},
    {nullptr, 0, 0, nullptr},
    {"&Disabled", 12, 0, nullptr},
}};

} // namespace

// Creation order matters: the history is built on the edits, the selection on the edits and the
// surface, and the panel context on all but the history. Menus come after the surface because
// several items connect to it.
FormEditor::FormEditor(AppState &state, QWidget *parent) : ChildWindow(parent), m_state(state)
{
    setObjectName(QStringLiteral("Bizcard"));
    setWindowTitle(QStringLiteral("Form Editor"));
    m_surface = new DesignSurface(m_state, this);
    m_edits = std::make_unique<DesignEdits>(m_state);
    m_history = std::make_unique<DesignHistory>(m_state, *m_edits);
    m_selection = new SelectionController(m_state, *m_edits, *m_surface);
    m_utility = new QLineEdit(this);
    m_utility->setObjectName(QStringLiteral("Utility"));
    m_utility->setFrame(false);
    QPalette sink = m_utility->palette();
    // The field takes the window's own colour and has no frame, so it blends into the background
    // while still being able to hold the keyboard focus.
    sink.setColor(QPalette::Base, sink.color(QPalette::Window));
    m_utility->setPalette(sink);
    // Whatever is typed here is dropped: keys for the design act on the window.
    connect(m_utility, &QLineEdit::textChanged, m_utility, [this] {
        // clear() emits textChanged again, this time with empty text; the test stops the handler
        // there.
        if (!m_utility->text().isEmpty())
            m_utility->clear();
    });
    // The callback gives panels a way to hand the focus back to the Utility field without knowing
    // the window.
    m_panelContext = std::make_unique<PanelContext>(
        PanelContext{m_state, *m_edits, *m_selection, [this] { m_utility->setFocus(); }});
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("ZoomLevel"));
    // No zoomChanged signal has arrived yet, so the label gets its first text here.
    showZoom(1);
    connect(m_surface, &DesignSurface::zoomChanged, this, [this](double zoom) {
        m_selection->followZoom();
        showZoom(zoom);
    });
    buildMenus();
    connectEditing();
}

// Shows the factor as a whole percentage: 1 gives 100, 1.5 gives 150 and 0.333 gives 33. The label
// is resized to its new text, since no layout does it.
void FormEditor::showZoom(double zoom)
{
    m_zoomLabel->setText(QStringLiteral("Zoom %1 %").arg(std::lround(zoom * 100)));
    m_zoomLabel->adjustSize();
}

void FormEditor::placeZoomLabel()
{
    // Below the horizontal bar, at the left of the window.
    const QScrollBar *bar = m_surface->horizontalScrollBar();
    // QRect::bottom() is the last row inside the bar, so the 1 steps to the first row below it
    // before the gap of 60 twips is added. The bar must have been laid out before this is called.
    m_zoomLabel->move(twipsToPixelsX(60), bar->geometry().bottom() + 1 + twipsToPixelsY(60));
}

FormEditor::~FormEditor() = default;

// Adds one item and names it; the name is what action() searches for, so it has to be unique
// across the menus. Items added disabled stay so until some other code enables them.
QAction *FormEditor::addItem(QMenu *menu, const QString &name, const QString &caption,
                             const QKeySequence &shortcut, bool enabled)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setEnabled(enabled);
    return action;
}

// Finds an item by object name, first among each menu's child objects, submenus included, then
// among the listed actions, which also covers actions a menu shows but does not own. The first
// match wins, and an unknown name gives null.
QAction *FormEditor::action(const QString &objectName) const
{
    for (QMenu *menu : m_menus) {
        if (auto *found = menu->findChild<QAction *>(objectName))
            return found;
        for (QAction *item : menu->actions()) {
            if (item->objectName() == objectName)
                return item;
            if (item->menu()) {
                for (QAction *sub : item->menu()->actions())
                    if (sub->objectName() == objectName)
                        return sub;
            }
        }
    }
    return nullptr;
}

void FormEditor::buildMenus()
{
    // The order is relied on elsewhere: buildPanels reaches the Edit menu as entry 1.
    m_menus = {buildFileMenu(), buildEditMenu(), buildFormatsMenu(), buildObjectsMenu(),
               buildToolsMenu(), buildHelpMenu()};
}

QMenu *FormEditor::buildFileMenu()
{
    auto *menu = new QMenu(QStringLiteral("&File"), this);
    menu->setObjectName(QStringLiteral("mnuFile"));
    QAction *clear = addItem(menu, QStringLiteral("filenew"), QStringLiteral("&New/Clear"), QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(clear, &QAction::triggered, this, [this] { m_documents.newClear(); });
    QAction *open = addItem(menu, QStringLiteral("fileopen"), QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, [this] { m_documents.open(); });
    QAction *save = addItem(menu, QStringLiteral("mnuSave"), QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, [this] { m_documents.save(); });
    QAction *saveAs = addItem(menu, QStringLiteral("savemenu"), QStringLiteral("Save &As"), QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(saveAs, &QAction::triggered, this, [this] { m_documents.saveAs(); });
    menu->addSeparator();
    addItem(menu, QStringLiteral("mnuPrint"), QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P), false);
    addItem(menu, QStringLiteral("mnuPrintPreview"), QStringLiteral("Print Pre&view"), {}, false);
    menu->addSeparator();
    addItem(menu, QStringLiteral("mnuMergefile"), QStringLiteral("&Merge File Editor"), {}, false);
    menu->addSeparator();
    QAction *exit = addItem(menu, QStringLiteral("exitsubmenu2"), QStringLiteral("E&xit"));
    // The frame asks every window, this one last, before the program ends.
    connect(exit, &QAction::triggered, this, &FormEditor::exitRequested);
    return menu;
}

QMenu *FormEditor::buildEditMenu()
{
    auto *menu = new QMenu(QStringLiteral("&Edit"), this);
    menu->setObjectName(QStringLiteral("mnuEdit"));
    // Their commands come with the text commands (UndoCommands, ClipboardCommands).
    addItem(menu, QStringLiteral("mnuUndo"), QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), false);
    QAction *redo = addItem(menu, QStringLiteral("mnuRedo"), QStringLiteral("&Redo"), {}, false);
    // Redo answers to both common shortcuts, Ctrl+Y and Ctrl+Shift+Z, which addItem cannot set
    // because it takes a single one.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    menu->addSeparator();
    addItem(menu, QStringLiteral("mnuCut"), QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), false);
    addItem(menu, QStringLiteral("mnuCopy"), QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), false);
    addItem(menu, QStringLiteral("mnuPaste"), QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), false);
    addItem(menu, QStringLiteral("mnuDuplicate"), QStringLiteral("&Duplicate"), QKeySequence(Qt::CTRL | Qt::Key_D), false);
    menu->addSeparator();
    // Ctrl+A is Save As, and a focused text field keeps it for selecting its text.
    QAction *all = addItem(menu, QStringLiteral("mnuSelectAll"), QStringLiteral("&Select All Objects"),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    connect(all, &QAction::triggered, this, [this] { m_selection->selectAll(); });
    menu->addSeparator();
    addItem(menu, QStringLiteral("mnuAscii"), QStringLiteral("&ASCII Char"), {}, false);
    return menu;
}

QMenu *FormEditor::buildFormatsMenu()
{
    auto *menu = new QMenu(QStringLiteral("For&mats"), this);
    menu->setObjectName(QStringLiteral("mnuFormats"));
    auto *standard = menu->addMenu(QStringLiteral("&Standard Formats"));
    standard->setObjectName(QStringLiteral("mnuStandardFormats"));
    const auto &formats = standardFormats();
    for (int row = 0; row < int(formats.size()); ++row) {
        // The separator comes before row 7 and so after the first seven formats. It has no row of
        // its own, which keeps the row numbers equal to the indexes in standardFormats().
        if (row == 7)
            standard->addSeparator();
        QAction *item = addItem(standard, QString::fromLatin1(formats[row].menuName),
                                formats[row].menuCaption);
        connect(item, &QAction::triggered, this, [this, row] { chooseStandardFormat(row); });
    }
    addItem(menu, QStringLiteral("mnuPrivateFormats"), QStringLiteral("&Private Formats"), {}, false);
    addItem(menu, QStringLiteral("mnuCustomize"), QStringLiteral("&Customize"), {}, false);
    addItem(menu, QStringLiteral("mnuFindStock"), QStringLiteral("&Find Stock..."), {}, false);
    return menu;
}

QMenu *FormEditor::buildObjectsMenu()
{
    auto *menu = new QMenu(QStringLiteral("&Objects"), this);
    menu->setObjectName(QStringLiteral("mnuObjects"));
    addItem(menu, QStringLiteral("mnuTextObject"), QStringLiteral("&Text Object"), QKeySequence(Qt::CTRL | Qt::Key_T));
    addItem(menu, QStringLiteral("mnuRotatedText"), QStringLiteral("&Rotated Text"), QKeySequence(Qt::CTRL | Qt::Key_R));
    menu->addSeparator();
    addItem(menu, QStringLiteral("mnuGraphics"), QStringLiteral("&Graphics / Image"), QKeySequence(Qt::CTRL | Qt::Key_G));
    menu->addSeparator();
    addItem(menu, QStringLiteral("mnuLine"), QStringLiteral("&Line"), QKeySequence(Qt::CTRL | Qt::Key_L));
    addItem(menu, QStringLiteral("mnuRectangle"), QStringLiteral("S&quare or Rectangle"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    addItem(menu, QStringLiteral("mnuOval"), QStringLiteral("C&ircle or Oval"), QKeySequence(Qt::CTRL | Qt::Key_I));
    menu->addSeparator();
    addItem(menu, QStringLiteral("mnuPostnet"), QStringLiteral("&PostNet Code"));
    addItem(menu, QStringLiteral("mnuBarcode"), QStringLiteral("&Bar Code"));
    addItem(menu, QStringLiteral("mnuOtherBarcode"), QStringLiteral("Other Bar &Code..."));
    menu->addSeparator();
    QAction *remove = addItem(menu, QStringLiteral("mnuRemove"), QStringLiteral("Re&move  Object"), {}, false);
    // The command is looked up when the item is triggered, not when the menu is built, because it
    // is set later, in buildPanels.
    connect(remove, &QAction::triggered, this, [this] {
        if (m_removeCommand)
            m_removeCommand();
    });
    // The Remove item is brought up to date each time the menu opens, so a selection change need
    // not touch it.
    connect(menu, &QMenu::aboutToShow, this, &FormEditor::objectsMenuOpening);
    return menu;
}

QMenu *FormEditor::buildToolsMenu()
{
    auto *menu = new QMenu(QStringLiteral("&Tools"), this);
    menu->setObjectName(QStringLiteral("mnuTools"));
    auto *grid = menu->addMenu(QStringLiteral("&Grid"));
    grid->setObjectName(QStringLiteral("mnuGrid"));
    for (int i = 0; i < int(kGridItems.size()); ++i) {
        // Items count from 1 and separators use up a number. The fifth row is a separator, so
        // there is no mnusnapsize_5, and the item after it is mnusnapsize_6. chooseGridItem
        // subtracts the 1 again.
        const int index = i + 1;
        if (!kGridItems[i].caption) {
            grid->addSeparator();
            continue;
        }
        QAction *item = addItem(grid, QStringLiteral("mnusnapsize_%1").arg(index),
                                QString::fromLatin1(kGridItems[i].caption));
        item->setCheckable(true);
        // The quarter-inch item starts with the check mark. Only the mark is set here; the grid
        // size in the state is not touched.
        item->setChecked(index == 2);
        m_gridItems[index] = item;
        connect(item, &QAction::triggered, this, [this, index] { chooseGridItem(index); });
    }
    QAction *refresh = addItem(grid, QStringLiteral("mnuRefresh"), QStringLiteral("&Refresh"), QKeySequence(Qt::Key_F9));
    connect(refresh, &QAction::triggered, this, [this] {
        m_surface->setupScrollBars();
        m_surface->drawGrid();
    });
    // One check mark for the whole window; it shows the last lock action.
    addItem(menu, QStringLiteral("mnuLocked"), QStringLiteral("&Locked"), {}, false)->setCheckable(true);
    menu->addSeparator();
    QAction *zoomIn = addItem(menu, QStringLiteral("mnuZoomIn"), QStringLiteral("Zoom &In"));
    // Ctrl+= is accepted beside Ctrl++ because on many keyboards the plus sign needs Shift on the
    // equals key.
    zoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    connect(zoomIn, &QAction::triggered, m_surface, [this] { m_surface->zoomIn(); });
    QAction *zoomOut = addItem(menu, QStringLiteral("mnuZoomOut"), QStringLiteral("Zoom &Out"),
                               QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(zoomOut, &QAction::triggered, m_surface, [this] { m_surface->zoomOut(); });
    QAction *actual = addItem(menu, QStringLiteral("mnuActualSize"), QStringLiteral("&Actual Size"),
                              QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(actual, &QAction::triggered, m_surface, [this] { m_surface->setZoom(1); });
    QAction *fit = addItem(menu, QStringLiteral("mnuZoomToFit"), QStringLiteral("Zoom to &Fit"));
    // The fitting factor is worked out at each click, so it follows the window and card as they
    // are then.
    connect(fit, &QAction::triggered, m_surface, [this] { m_surface->setZoom(m_surface->fitZoom()); });
    return menu;
}

QMenu *FormEditor::buildHelpMenu()
{
    auto *menu = new QMenu(QStringLiteral("&Help"), this);
    menu->setObjectName(QStringLiteral("mnuHelp"));
    QAction *online = addItem(menu, QStringLiteral("mnuOnlineHelp"), QStringLiteral("&Online Help"));
    connect(online, &QAction::triggered, this, &FormEditor::helpRequested);
    addItem(menu, QStringLiteral("mnuTechSupp"), QStringLiteral("&Technical Support"), {}, false);
    addItem(menu, QStringLiteral("mnuTechInfo"), QStringLiteral("Tech&Info"), {}, false);
    return menu;
}

// Builds all that depends on the window's width. The panels come first: the tool bar is placed
// from the base panel's left edge, and the object commands hold references to the panels. The
// connect calls then need the tool bar, since they look up its buttons.
void FormEditor::buildPanels(double screenWidthTwips)
{
    m_panels = std::make_unique<PropertyPanels>(this, screenWidthTwips, *m_panelContext);
    // Panels switch the whole Edit menu through its menu action; entry 1 is the Edit menu because
    // of the order in buildMenus.
    m_panels->setEditMenuEnabled = [this](bool enabled) { m_menus.at(1)->menuAction()->setEnabled(enabled); };
    m_toolBar = std::make_unique<ToolBar>(this, m_panels->basePanel()->x());
    const QLabel *hints = m_panels->commentBox();
    // The Utility field sits directly under the hint line and shares its left edge; fitTo keeps
    // the two aligned when the window changes.
    m_utility->setGeometry(hints->x(), hints->y() + hints->height(), twipsToPixelsX(372), twipsToPixelsY(252));
    m_objectCommands = std::make_unique<ObjectCommands>(m_state, *m_edits, *m_selection, *m_panels);
    connectObjectCommands();
    connectRotatedAndRemoveCommands();
    connectOtherBarcode();
    connectShapeCommands();
    m_arrange = std::make_unique<ArrangeCommands>(m_state, *m_edits, *m_selection, this);
    if (auto *objects = findChild<QMenu *>(QStringLiteral("mnuObjects")))
        m_arrange->addTo(objects);
}

// Joins the edits and the selection to the surface and the panels. The constructor calls this
// before any panel exists, so the handlers look at m_panels when they run instead of capturing it.
void FormEditor::connectEditing()
{
    // Only where an edited object was and is now is repainted; a removal also lets the
    // surface forget the object's image.
    connect(m_edits.get(), &DesignEdits::edited, m_surface, [this](const DesignEdit &edit) {
        if (edit.kind == DesignEdit::Kind::Remove)
            m_surface->refreshObjects();
        else
            m_surface->repaintEdit(edit);
    });
    connect(m_edits.get(), &DesignEdits::objectChanged, m_surface, &DesignSurface::repaintObject);
    // An undone or redone step may bring back an object the surface forgot; the panels and
    // handles would show the old values, so nothing stays selected.
    connect(m_edits.get(), &DesignEdits::designRestored, this, [this] {
        // The selection goes before the repaint, so no handles are left on an object that the step
        // may have removed.
        clearSelection();
        m_surface->refreshObjects();
    });
    connect(m_edits.get(), &DesignEdits::layoutRestored, this, [this](const LayoutChoice &choice) {
        clearSelection();
        applyCardSize();
        setCaption(choice.caption);
        // An open Format Control window would show the layout that was undone.
        closeFormatControl();
    });
    connect(m_selection, &SelectionController::objectSelected, this, [this](const ObjectRef &ref) {
        if (m_panels)
            m_panels->showObjectPanel(ref);
    });
    // A press on the bare card, away from any object, ends the selection.
    connect(m_selection, &SelectionController::cardPressed, this, [this] { clearSelection(); });
    // The last selected object taken out of the selection: no panel is left showing.
    connect(m_selection, &SelectionController::selectionChanged, this, [this] {
        // selectionChanged also comes while objects are still selected, hence the test: the panel
        // is hidden only when no selected object is left.
        if (m_panels && !m_selection->selectedObject())
            m_panels->hideObjectPanels();
    });
    connect(m_selection, &SelectionController::droppedOnObject, this, &FormEditor::droppedOnObject);
    connect(m_selection, &SelectionController::pointerOverCard, this, &FormEditor::pointerOverCard);
}

void FormEditor::connectObjectCommands()
{
    using Kind = ObjectCommands::TextKind;
    // This table and kinds are read with the same index, so their order must match: row 1 pairs
    // mnuBarcode and Barcode_button with Kind::Barcode.
    const std::pair<const char *, const char *> commands[] = {
        {"mnuTextObject", "Txt_button"}, {"mnuBarcode", "Barcode_button"}, {"mnuPostnet", "Postnet_Button"}};
    const Kind kinds[] = {Kind::Text, Kind::Barcode, Kind::Postnet};
    for (int i = 0; i < 3; ++i) {
        // Copied into a local so that each lambda keeps its own kind after the loop has moved on.
        const Kind kind = kinds[i];
        auto run = [this, kind] { m_objectCommands->createTextObject(kind); };
        if (QAction *item = action(QString::fromLatin1(commands[i].first)))
            connect(item, &QAction::triggered, this, run);
        if (QToolButton *button = m_toolBar->button(QString::fromLatin1(commands[i].second))) {
            button->setEnabled(true);
            connect(button, &QToolButton::clicked, this, run);
        }
    }
}

void FormEditor::connectShapeCommands()
{
    m_shapeCommands = std::make_unique<ShapeCommands>(m_state, *m_edits, *m_selection, *m_panels);
    using Kind = ShapeCommands::ShapeKind;
    const std::pair<const char *, const char *> names[] = {{"mnuGraphics", "Pict_button"},
                                                           {"mnuLine", "Line_button"},
                                                           {"mnuRectangle", "Rect_button"},
                                                           {"mnuOval", "Oval_Button"}};
    // The order follows names above: entry 0 creates an image, entry 3 an oval. Each function
    // reads m_shapeCommands when it runs, so it uses the object the window holds at that moment.
    const std::function<void()> commands[] = {
        [this] { m_shapeCommands->createImage(); },
        [this] { m_shapeCommands->createLine(); },
        [this] { m_shapeCommands->createShape(Kind::Rectangle); },
        [this] { m_shapeCommands->createShape(Kind::Oval); },
    };
    for (int i = 0; i < 4; ++i) {
        if (QAction *item = action(QString::fromLatin1(names[i].first)))
            connect(item, &QAction::triggered, this, commands[i]);
        if (QToolButton *button = m_toolBar->button(QString::fromLatin1(names[i].second))) {
            // The button is enabled only now that it has a command to run.
            button->setEnabled(true);
            connect(button, &QToolButton::clicked, this, commands[i]);
        }
    }
}

// Replaces the command behind the Remove item. An empty function is allowed: objectsMenuOpening
// then keeps the item disabled, and a trigger does nothing.
void FormEditor::setRemoveCommand(std::function<void()> command)
{
    m_removeCommand = std::move(command);
}

void FormEditor::objectsMenuOpening()
{
    // Remove works on what is shown selected: handles, or a line's end marks.
    const bool shown = m_selection->handlesVisible() || !m_selection->lineMark(0)->isHidden();
    if (QAction *remove = action(QStringLiteral("mnuRemove")))
        remove->setEnabled(m_removeCommand && shown);
}

void FormEditor::pointerOverCard()
{
    // The hint line empties over the card, unless the welcome text is still up.
    if (m_panels && m_panels->basePanel()->isHidden() && !m_panels->commentBox()->text().isEmpty())
        m_panels->commentBox()->clear();
    unsetCursor();
}

void FormEditor::connectRotatedAndRemoveCommands()
{
    m_rotatedTextCommand = std::make_unique<RotatedTextCommand>(m_state, *m_edits, *m_selection, *m_panels);
    auto addRotated = [this] { m_rotatedTextCommand->run(); };
    // Connected without a null test, so this relies on buildObjectsMenu having added the item
    // under exactly this name.
    connect(action(QStringLiteral("mnuRotatedText")), &QAction::triggered, this, addRotated);
    if (QToolButton *button = m_toolBar->button(QStringLiteral("Rotate_Button"))) {
        button->setEnabled(true);
        connect(button, &QToolButton::clicked, this, addRotated);
    }
    m_removeObject = std::make_unique<RemoveObjectCommand>(*m_edits, *m_selection, *m_panels);
    // From here on the Remove item has a command, and objectsMenuOpening can enable it.
    setRemoveCommand([this] { m_removeObject->run(); });
}

void FormEditor::connectOtherBarcode()
{
    if (QAction *item = action(QStringLiteral("mnuOtherBarcode")))
        connect(item, &QAction::triggered, this, [this] { m_objectCommands->createOtherBarcode(); });
}

void FormEditor::droppedOnObject(const ObjectRef &target)
{
    // The Locked mark shows the last lock action, so a drop on an object takes it away.
    if (QAction *locked = action(QStringLiteral("mnuLocked")))
        locked->setChecked(false);
    // After a drop the keyboard goes to the Utility field, where keys act on the design and not on
    // a text field. A graphics object leaves the focus where it is.
    if (target.space != IndexSpace::Graphics)
        m_utility->setFocus();
}

// Runs once the window's size is known, and its order counts. The surface is laid out first
// because the zoom label reads its scroll bar and the sheet layout reads its picture size. The
// keys and hints come last: they look up panel widgets in their constructors and would find none
// earlier.
void FormEditor::startUp(double widthTwips, double heightTwips)
{
    resize(twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips));
    m_surface->layoutForWindow(widthTwips, heightTwips);
    placeZoomLabel();
    applyLocaleDefaults(m_state, localeUsesInches(QLocale::system().measurementSystem()));
    m_state.design.clear();
    buildPanels(widthTwips);
    applyInitialSheetLayout(m_state, m_surface->pictureWidthTwips(), m_surface->pictureHeightTwips());
    // The scroll bars are set up for the starting card as well, not left at Qt's defaults.
    m_surface->applyCardSize();
    // Both objects take the window as their QObject parent, which deletes them; no pointer is kept
    // here.
    new EditorKeys(*this);
    new EditorHints(*this);
}

// Fits an editor that is already started to a new size. Unlike startUp it moves the existing
// panels and tool bar instead of building them, and leaves the design and its layout choice alone.
void FormEditor::fitTo(double widthTwips, double heightTwips)
{
    const QSize pixels(twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips));
    // Sizes are compared in whole pixels, so a change in twips too small to move a pixel causes no
    // new layout.
    if (pixels == size())
        return;
    resize(pixels);
    m_surface->layoutForWindow(widthTwips, heightTwips);
    placeZoomLabel();
    if (m_panels) {
        m_panels->placeFor(widthTwips);
        const QLabel *hints = m_panels->commentBox();
        // Only the horizontal position follows the hint line; the height set in buildPanels stays.
        m_utility->move(hints->x(), m_utility->y());
        if (m_toolBar)
            m_toolBar->placeFrom(m_panels->basePanel()->x());
    }
    m_surface->applyCardSize();
}

void FormEditor::activated()
{
    // The twips per pixel are read afresh at each activation, so the state does not keep values
    // from an earlier screen setting.
    m_state.pixelWidthTwips = screenTwipsPerPixelX();
    m_state.pixelHeightTwips = screenTwipsPerPixelY();
    // Coming back to the editor always leaves nothing selected.
    clearSelection();
}

bool FormEditor::mayClose()
{
    return m_documents.mayClose();
}

// Loads a design by name, without the Open dialog. The welcome panel is hidden and the selection
// cleared whether or not loading succeeds; the result tells the caller which it was.
bool FormEditor::openDesignFile(const QString &fileName)
{
    hideWelcomePanel();
    // The caption and later saves name the file as the Open dialog would: in full.
    const QString fullName = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    const bool loaded = m_documents.loadDesignFrom(fullName);
    clearSelection();
    return loaded;
}

void FormEditor::hideWelcomePanel()
{
    if (m_panels)
        m_panels->basePanel()->hide();
}

// Drops the selection and hides its panels together, so that no panel is left to edit an object
// that is no longer selected.
void FormEditor::clearSelection()
{
    m_selection->deselect();
    if (m_panels)
        m_panels->hideObjectPanels();
}

// Called when another design has taken the place of the old one. The history is reset because its
// steps belong to the old objects. The card size is applied before the objects are refreshed, so
// they are drawn on a card of the new size.
void FormEditor::designReplaced()
{
    m_history->reset();
    if (m_panels)
        m_panels->textPanel()->resetAlignment();
    m_surface->applyCardSize();
    m_surface->refreshObjects();
}

// Does the same as designReplaced except for the card size, which is not applied again here.
void FormEditor::designCleared()
{
    m_history->reset();
    if (m_panels)
        m_panels->textPanel()->resetAlignment();
    m_surface->refreshObjects();
}

void FormEditor::resetVerticalScroll()
{
    // A change of value runs the scroll handler, which moves the picture and redraws the grid.
    m_surface->verticalScrollBar()->setValue(0);
}

void FormEditor::designSaved()
{
    // The history is told which state is on file and keeps its steps; contrast designReplaced,
    // which resets it.
    m_history->markSaved();
    emit unsavedChangesGone();
}

void FormEditor::changesDiscarded()
{
    // Sends the same signal as a save, but the history is not marked, since nothing was written.
    emit unsavedChangesGone();
}

// Records a layout change as one named step by taking the sheet format, private format name and
// window title before and after it. The change must therefore be complete when the function
// returns, caption included; anything set afterwards would be absent from the step.
void FormEditor::changeLayout(const QString &stepName, const std::function<void()> &change)
{
    const LayoutChoice before{m_state.sheetFormat, m_state.privateFormatName, windowTitle()};
    change();
    m_edits->layoutChosen(stepName, before, {m_state.sheetFormat, m_state.privateFormatName, windowTitle()});
}

void FormEditor::closeFormatControl()
{
    emit closeChildRequested(QStringLiteral("Formats"));
}

// Qt stacks override cursors, so each call with true needs one with false. Two busy calls and a
// single release would leave the wait cursor showing.
void FormEditor::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void FormEditor::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    // The parent repeats the caption in its own title; without a parent only this window is named.
    if (parentWidget())
        parentWidget()->setWindowTitle(caption);
}

void FormEditor::applyCardSize()
{
    m_surface->applyCardSize();
}

void FormEditor::chooseStandardFormat(int row)
{
    const StandardFormat &format = standardFormats().at(row);
    // The lambda runs inside changeLayout, before this method returns, so capturing the format by
    // reference is enough. Setting the caption in it makes the new title part of the recorded
    // step.
    changeLayout(QStringLiteral("Standard Format"), [this, &format] {
        m_state.privateFormatName.clear();
        applyStandardFormat(format, m_state.sheetFormat);
        applyCardSize();
        setCaption(format.editorCaption);
    });
    emit closeChildRequested(QStringLiteral("Formats"));
}

void FormEditor::chooseGridItem(int index)
{
    // A click toggles a checkable item, so choosing the marked one again would unmark it. Clearing
    // all and then setting the chosen one leaves exactly one mark. Separator numbers have no item,
    // hence the null test.
    for (QAction *item : m_gridItems)
        if (item)
            item->setChecked(false);
    if (m_gridItems[index])
        m_gridItems[index]->setChecked(true);
    const GridItem &item = kGridItems[index - 1];
    if (item.size != 0) {
        // Fixed sizes need no question. The Disabled item takes this path too and stores its 12
        // like any other size.
        m_state.gridSize = item.size;
    } else if (const auto answer = prompts().input(QString::fromLatin1(item.prompt),
                                                   QStringLiteral("Grid Size"), QString())) {
        bool ok = false;
        // The number is read by the system's locale, so a decimal comma works where it is usual.
        // With 0.5 inches the product is 1440 * 0.5 = 720, the same as the half-inch item; 2 cm
        // gives 567 * 2 = 1134.
        const double number = QLocale::system().toDouble(answer->trimmed(), &ok);
        if (ok) {
            // A cancelled prompt, text that is no number, or a product for which toInt16 yields no
            // value leaves the grid size as it was.
            if (const auto size = toInt16(item.unitTwips * number))
                m_state.gridSize = *size;
        }
    }
    m_surface->drawGrid();
}

} // namespace quillet
