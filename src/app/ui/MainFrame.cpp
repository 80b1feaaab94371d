#include "app/ui/MainFrame.h"

#include "app/AppState.h"
#include "app/ui/HelpWindow.h"
#include "editor/ui/FormEditor.h"
#include "formats/ui/FormatCommands.h"
#include "info/ui/InfoCommands.h"
#include "merge/ui/MergeCommands.h"
#include "print/ui/PrintCommands.h"
#include "ui/ChildWindow.h"
#include "ui/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QLayout>
#include <QScreen>
#include <QStyle>

namespace quillet {

MainFrame::MainFrame(AppState &state, QWidget *parent) : QMainWindow(parent), m_state(state)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(m_state.productVersionText);

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MDIArea"));
    m_area->setBackground(palette().brush(QPalette::Dark)); // application workspace
    // A child window that reaches past the workspace's edges can still be reached.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, &MainFrame::onSubWindowActivated);

    // F1 opens the help from every window of the program.
    auto *help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::ApplicationShortcut);
    connect(help, &QAction::triggered, this, &MainFrame::showHelp);
    addAction(help);

    // The frame opens maximised: the screen less the desktop's own panels.
    const QScreen *screen = QGuiApplication::primaryScreen();
    resize(screen ? screen->availableSize() : QSize(1280, 1024));

    m_formEditor = new FormEditor(m_state);
    connect(m_formEditor, &FormEditor::helpRequested, this, &MainFrame::showHelp);
    connect(m_formEditor, &FormEditor::exitRequested, this, &QWidget::close);
    connect(m_formEditor, &FormEditor::closeChildRequested, this, &MainFrame::closeChild);
    m_editorWindow = m_area->addSubWindow(m_formEditor, Qt::SubWindow | Qt::CustomizeWindowHint
                                                            | Qt::WindowTitleHint);
    // The workspace's size before the frame is shown (under the editor's menus), less room
    // for the title bar the window manager adds: the start-up card then fits the design
    // area the editor will have once the frame is up.
    showMenusOf(m_formEditor);
    layout()->activate();
    QSize workspace = m_area->size();
    workspace.rheight() -= style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QSize room = editorRoom(workspace);
    m_formEditor->startUp(room.width() * screenTwipsPerPixelX(), room.height() * screenTwipsPerPixelY());
    m_editorWindow->setWindowTitle(m_formEditor->windowTitle());
    placeEditorWindow();
    m_formEditor->show();
    m_editorWindow->show();
    // Once shown (maximised, or resized later) the editor fills the workspace it has.
    m_area->installEventFilter(this);

    installFormatCommands(*this);
    installPrintCommands(*this);
    installMergeCommands(*this);
    installInfoCommands(*this);
}

// Closing the windows while the frame is torn down activates the remaining children
// one by one; by then the frame is only a QWidget and must no longer hear of it.
MainFrame::~MainFrame()
{
    disconnect(m_area, nullptr, this, nullptr);
    m_area->removeEventFilter(this);
}

QSize MainFrame::editorRoom(QSize workspace) const
{
    // Below this the panels and the tool bar would cover the card: the workspace scrolls.
    const QSize smallest(twipsToPixelsX(9600), twipsToPixelsY(7200));
    const QMargins frame = m_editorWindow->contentsMargins();
    return workspace.shrunkBy(frame).expandedTo(smallest);
}

void MainFrame::placeEditorWindow()
{
    // A fixed single border: the user cannot resize the editor's window (it can still be
    // moved by its title bar); the frame sizes it to the workspace.
    m_editorWindow->setFixedSize(m_formEditor->size().grownBy(m_editorWindow->contentsMargins()));
    m_editorWindow->move(0, 0);
}

void MainFrame::fitEditor()
{
    const QSize room = editorRoom(m_area->size());
    if (room == m_formEditor->size())
        return;
    m_formEditor->fitTo(room.width() * screenTwipsPerPixelX(), room.height() * screenTwipsPerPixelY());
    placeEditorWindow();
}

bool MainFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        fitEditor();
    return QMainWindow::eventFilter(watched, event);
}

QMdiSubWindow *MainFrame::showChild(ChildWindow *child)
{
    for (QMdiSubWindow *window : m_area->subWindowList()) {
        if (window->widget() == child) {
            m_area->setActiveSubWindow(window);
            return window;
        }
    }
    // The window that opens a child comes back to the front when the child closes; the
    // workspace on its own would activate the window that is next in its own order.
    QPointer<QMdiSubWindow> opener = m_area->activeSubWindow();
    QMdiSubWindow *window = m_area->addSubWindow(child, Qt::Dialog | Qt::CustomizeWindowHint
                                                            | Qt::WindowTitleHint
                                                            | Qt::WindowCloseButtonHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (opener) {
        connect(window, &QObject::destroyed, opener, [opener] {
            // While the frame is torn down the workspace is no longer one.
            if (QMdiArea *area = opener ? opener->mdiArea() : nullptr; area && opener->isVisible())
                area->setActiveSubWindow(opener);
        });
    }
    window->setWindowTitle(child->windowTitle());
    child->show();
    m_area->setActiveSubWindow(window);
    return window;
}

OpenDesign &MainFrame::openDesign()
{
    return *m_formEditor;
}

void MainFrame::activateDesign()
{
    if (auto *window = qobject_cast<QMdiSubWindow *>(m_formEditor->parentWidget()))
        if (QMdiArea *area = window->mdiArea())
            area->setActiveSubWindow(window);
}

ChildWindow *MainFrame::childOfKind(const QMetaObject &kind) const
{
    for (ChildWindow *child : findChildren<ChildWindow *>()) {
        if (child->metaObject()->inherits(&kind))
            return child;
    }
    return nullptr;
}

QAction *MainFrame::menuItem(const QString &objectName) const
{
    return m_formEditor->action(objectName);
}

QMenu *MainFrame::menu(const QString &objectName) const
{
    return m_formEditor->findChild<QMenu *>(objectName);
}

void MainFrame::closeChild(const QString &objectName)
{
    for (QMdiSubWindow *window : m_area->subWindowList()) {
        if (window->widget() && window->widget()->objectName() == objectName)
            window->close();
    }
}

void MainFrame::onSubWindowActivated(QMdiSubWindow *window)
{
    if (!window)
        return;
    auto *child = qobject_cast<ChildWindow *>(window->widget());
    if (!child)
        return;
    showMenusOf(child);
    child->activated();
}

void MainFrame::showMenusOf(ChildWindow *child)
{
    // A window without menus of its own (Technical Support) leaves the bar as it was
    // rather than an empty one.
    if (child->menus().isEmpty())
        return;
    menuBar()->clear();
    for (QMenu *menu : child->menus())
        menuBar()->addMenu(menu);
}

void MainFrame::showHelp()
{
    quillet::showHelp(m_state.helpFile);
}

void MainFrame::openFile(const QString &fileName)
{
    if (fileName.endsWith(QStringLiteral(".fmt"), Qt::CaseInsensitive)) {
        const QString fullName = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
        applyPrivateFormatFile(*m_formEditor, m_state, fullName);
    } else {
        m_formEditor->openDesignFile(fileName);
    }
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    // Every child with work of its own is asked first, the Form Editor last: one "no"
    // keeps the program, and the design counts as discarded only once all agreed.
    for (QMdiSubWindow *window : m_area->subWindowList()) {
        auto *child = qobject_cast<ChildWindow *>(window->widget());
        if (child && child != m_formEditor && !child->mayClose()) {
            event->ignore();
            return;
        }
    }
    if (m_formEditor && !m_formEditor->documents().exit()) {
        event->ignore();
        return;
    }
    event->accept();
    // The program ends with its frame, even while a window of its own (the help) is open.
    QCoreApplication::quit();
}

} // namespace quillet
