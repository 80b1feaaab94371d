/*
 * Shows a prepared run one page at a time and prints a range of its pages. showPage is the hub:
 * navigation ends there, and it asks m_pages to reach the page, records its drawing into a
 * QPicture and hands that to the page view, which plays it back at the zoom set by applyZoom.
 * Meanwhile a timer counts further pages in small steps, and updateStatus turns the growing count
 * into the page text and the state of the navigation buttons. printPages runs a PrintRun on its
 * own stack over the same m_pages, so the window refuses to close until that run has returned.
 */
#include "print/ui/PreviewWindow.h"

#include "app/AppState.h"
#include "formats/RecentStocks.h"
#include "print/Calibration.h"
#include "print/ui/PrintControlWindow.h"
#include "print/ui/PrintTarget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace quillet {

namespace {

// Pages counted at each idle moment once the first page shows.
constexpr qint64 kPagesPerCount = 200;
// setScale adds this frame on both sides of the paper, 24 pixels across and down, and applyZoom
// takes the same 24 off the room it has. The two must agree, or "Fit page" would come out larger
// than the viewport and bring up scroll bars.
constexpr int kPaperFrame = 12;   // pixels of desk around the paper

// autoDefault is turned off so that, where the window acts as a dialog, Enter in a number field is
// not also taken as a click on one of these buttons.
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Nine digits at most, so toLongLong on the text cannot overflow. The pattern also accepts an
// empty field, which toLongLong reads as 0; the callers have to deal with that case themselves.
QLineEdit *numberField(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(9);
    edit->setMaximumWidth(80);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

} // namespace

// While endKnown is false, known is just a lower bound that grows as counting goes on, hence the
// "at least".
QString pageCountText(qint64 page, qint64 known, bool endKnown)
{
    return endKnown ? QStringLiteral("Page %1 of %2").arg(page).arg(known)
                    : QStringLiteral("Page %1 of at least %2").arg(page).arg(known);
}

// With autoFillBackground on, Qt fills the widget with the palette's Window colour before
// paintEvent runs, so the grey desk needs no drawing of its own there.
PreviewPageView::PreviewPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Pageview"));
    setAutoFillBackground(true);
    QPalette desk = palette();
    desk.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(desk);
}

// The new paper may differ in size from the last, so the widget is sized again at the present
// scale before it repaints. PreviewWindow::showPage follows with applyZoom, which works out the
// scale for the new paper.
void PreviewPageView::setPage(QSizeF paperTwips, QPicture picture)
{
    m_paper = paperTwips;
    m_picture = std::move(picture);
    setScale(m_scale);
    update();
}

// The scroll area does not resize its widget, so the fixed size set here is what decides whether
// scroll bars appear. Paper of 12240 by 15840 twips at 1/15 pixel a twip is 816 by 1056 pixels,
// and 840 by 1080 with the frame.
void PreviewPageView::setScale(double pixelsPerTwip)
{
    m_scale = pixelsPerTwip;
    const QSize paper = (m_paper * m_scale).toSize();
    setFixedSize(paper + QSize(2 * kPaperFrame, 2 * kPaperFrame));
    update();
}

// The shadow goes down first, 3 pixels to the right and below, and the white paper covers the rest
// of it. Clip and translation are set before the scaling, while the painter still counts in widget
// pixels; after the scaling, the same numbers would be stretched with the zoom.
void PreviewPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF paper(kPaperFrame, kPaperFrame, m_paper.width() * m_scale, m_paper.height() * m_scale);
    painter.fillRect(paper.translated(3, 3), QColor(64, 64, 64));
    painter.fillRect(paper, Qt::white);
    painter.setClipRect(paper);
    painter.translate(paper.topLeft());
    // The page was drawn at the picture's own resolution; it is shown at the zoom's.
    const double pictureDotsPerTwip = m_picture.logicalDpiX() / 1440.0;
    // Dividing by the picture's dots per twip takes its own resolution out again. A picture at 96
    // dots an inch has 96 / 1440 = 1/15 dot a twip: at a zoom of 1/15 the factor is 1, at 1/30 it
    // is one half.
    painter.scale(m_scale / pictureDotsPerTwip, m_scale / pictureDotsPerTwip);
    // The picture holds only the changes from a fresh painter's pen, brush and font: a
    // text in black before any line or box records no pen of its own. It plays back
    // from that same start, not from this widget's colours (over the dark desk its pen
    // would be the palette's light colour, white on the white paper).
    painter.setPen(QPen());
    painter.setBrush(Qt::NoBrush);
    painter.setFont(QFont());
    painter.drawPicture(0, 0, m_picture);
}

// Takes over the pages for the life of the window. They should already hold a first page, which
// PrintControlWindow::preview makes sure of with reach(1); without one, showPage(1) would be
// refused and m_page would stay 0.
PreviewWindow::PreviewWindow(AppState &state, std::unique_ptr<PreviewPages> pages,
                             PrinterChoice choice, QPageLayout paper, QWidget *parent)
    : ChildWindow(parent), m_state(state), m_pages(std::move(pages)), m_choice(std::move(choice)),
      m_paper(std::move(paper))
{
    setObjectName(QStringLiteral("Preview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    buildControls();
    buildMenus();
    resize(760, 900);
    // Pages are counted a little at a time once the first one shows, so that the
    // window stays live and the count grows to "Page 1 of N".
    connect(&m_counting, &QTimer::timeout, this, &PreviewWindow::countSomeMore);
    // Needs the widgets from buildControls, as it fills the page view, the page box and the
    // status. It draws at once, before the zero timer gets its first turn in the event loop.
    showPage(1);
    m_counting.start(0);
}

void PreviewWindow::buildControls()
{
    // Made in the order they stand on the screen, which Tab follows.
    m_first = makeButton(this, QStringLiteral("Firstbutton"), QStringLiteral("F&irst"));
    m_previous = makeButton(this, QStringLiteral("Previousbutton"), QStringLiteral("P&revious"));
    m_pageBox = numberField(this, QStringLiteral("Pagebox"));
    m_next = makeButton(this, QStringLiteral("Nextbutton"), QStringLiteral("&Next"));
    m_last = makeButton(this, QStringLiteral("Lastbutton"), QStringLiteral("&Last"));
    auto *pageCaption = new QLabel(QStringLiteral("Pa&ge"), this);
    pageCaption->setBuddy(m_pageBox);
    m_pageStatus = new QLabel(this);
    m_pageStatus->setObjectName(QStringLiteral("Pagestatus"));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("Zoombox"));
    m_zoom->addItems({QStringLiteral("Fit page"), QStringLiteral("Fit width"), QStringLiteral("100 %")});
    auto *zoomCaption = new QLabel(QStringLiteral("&Zoom"), this);
    zoomCaption->setBuddy(m_zoom);

    m_printFrom = numberField(this, QStringLiteral("Printfrom"));
    m_printFrom->setText(QStringLiteral("1"));
    m_printTo = numberField(this, QStringLiteral("Printto"));
    auto *fromCaption = new QLabel(QStringLiteral("Print pages fro&m"), this);
    fromCaption->setBuddy(m_printFrom);
    m_print = makeButton(this, QStringLiteral("Printbutton"), QStringLiteral("&Print"));
    m_stop = makeButton(this, QStringLiteral("Stopbutton"), QStringLiteral("&Stop"));
    // Stays off until a run started by printPages reports that it is busy.
    m_stop->setEnabled(false);
    auto *close = makeButton(this, QStringLiteral("Closebutton"), QStringLiteral("&Close"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Statusbox"));

    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    m_view = new PreviewPageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("Pagearea"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *navigation = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_first, m_previous, pageCaption, m_pageBox,
                                                           m_next, m_last, m_pageStatus})
        navigation->addWidget(widget);
    navigation->addStretch();
    navigation->addWidget(zoomCaption);
    navigation->addWidget(m_zoom);
    auto *printing = new QHBoxLayout;
    printing->addWidget(fromCaption);
    printing->addWidget(m_printFrom);
    printing->addWidget(new QLabel(QStringLiteral("to"), this));
    printing->addWidget(m_printTo);
    printing->addWidget(m_print);
    printing->addWidget(m_stop);
    printing->addWidget(m_status, 1);
    printing->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(navigation);
    layout->addLayout(printing);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(m_previous, &QPushButton::clicked, this, &PreviewWindow::previousPage);
    connect(m_next, &QPushButton::clicked, this, &PreviewWindow::nextPage);
    connect(m_last, &QPushButton::clicked, this, &PreviewWindow::lastPage);
    connect(m_pageBox, &QLineEdit::returnPressed, this, &PreviewWindow::goToTypedPage);
    // Connected after the entries were added: the first one added becomes the current one and
    // signals a change, which would call applyZoom before m_scroll exists.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &PreviewWindow::applyZoom);
    connect(m_print, &QPushButton::clicked, this, &PreviewWindow::printPages);
    // The run lives on the stack of printPages, and m_activeRun points to it just while it runs. A
    // click can arrive here when the run lets events through; the request then leaves it to the
    // run to end itself.
    connect(m_stop, &QPushButton::clicked, this, [this] {
        if (m_activeRun)
            m_activeRun->requestStop();
    });
    connect(close, &QPushButton::clicked, this, &PreviewWindow::closeWindow);
    setEscapeButton(close);

    // Page Up and Page Down turn pages wherever the focus is in the window (the page
    // area would otherwise scroll with them).
    const auto key = [this](QKeySequence sequence, auto slot) {
        // The context limits the keys to the window that has the focus. Several previews can be
        // open in one main window, and with a wider context their equal shortcuts would be
        // ambiguous and Qt would activate none of them.
        auto *shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::Key_PageDown), &PreviewWindow::nextPage);
    key(QKeySequence(Qt::Key_PageUp), &PreviewWindow::previousPage);
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_End), &PreviewWindow::lastPage);
}

// The Print Pages item stays enabled during a print, unlike the Print button; the isRunning test
// at the top of printPages turns a second print down.
void PreviewWindow::buildMenus()
{
    auto *file = new QMenu(QStringLiteral("&File"), this);
    file->setObjectName(QStringLiteral("mnuPreviewFile"));
    QAction *print = addMenuItem(file, QStringLiteral("mnuPreviewPrint"), QStringLiteral("&Print Pages"),
                                 QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    QAction *close = addMenuItem(file, QStringLiteral("mnuPreviewClose"), QStringLiteral("&Close Preview"));
    auto *help = new QMenu(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("mnuPreviewHelp"));
    QAction *online = addMenuItem(help, QStringLiteral("mnuPreviewOnlineHelp"), QStringLiteral("Online &Help"));
    connect(print, &QAction::triggered, this, &PreviewWindow::printPages);
    connect(close, &QAction::triggered, this, &PreviewWindow::closeWindow);
    connect(online, &QAction::triggered, this, &PreviewWindow::helpRequested);
    m_menus = {file, help};
}

// A page below 1 or past the end leaves the shown page as it is, so previousPage and nextPage can
// pass m_page - 1 and m_page + 1 without testing them. The status is still brought up to date
// then, since a failed reach may have found the end of the data.
void PreviewWindow::showPage(qint64 page)
{
    if (page < 1 || !m_pages->reach(page)) {
        updateStatus();
        return;
    }
    m_page = page;
    // Learning whether a next page exists reads no further than that page's first record.
    m_pages->reach(page + 1);
    // The device records into the picture through a pointer, so it lives in an inner scope and is
    // gone before the picture is moved into the view.
    QPicture picture;
    {
        PrinterDevice device(&picture, m_pages->paper());
        m_pages->drawPage(page, device);
    }
    m_view->setPage(m_pages->paper(), std::move(picture));
    applyZoom();
    m_pageBox->setText(QString::number(page));
    updateStatus();
}

// Counts to the end within this one call, 2000 pages a step, so the window waits while long data
// is read. The counting timer may still be running; its next turn finds the end known and stops
// it.
void PreviewWindow::lastPage()
{
    while (!m_pages->endKnown())
        m_pages->countMore(kPagesPerCount * 10);
    showPage(m_pages->knownPages());
}

// With 12 pages, typing 40 fails to reach page 40, which makes the end known, and page 12 is
// shown. An empty box or 0 reads as 0 and showPage refuses it; the last line then puts the number
// of the page still on view back into the box.
void PreviewWindow::goToTypedPage()
{
    const qint64 typed = m_pageBox->text().toLongLong();
    // A number past the end shows the last page.
    if (typed >= 1 && !m_pages->reach(typed))
        showPage(m_pages->knownPages());
    else
        showPage(typed);
    m_pageBox->setText(QString::number(m_page));
}

// One turn of the zero timer. The step is kept small so that clicks and repaints get their turn
// between two steps, and the timer has to be stopped once the end is known, or it would keep
// firing whenever the window is idle.
void PreviewWindow::countSomeMore()
{
    m_pages->countMore(kPagesPerCount);
    if (m_pages->endKnown())
        m_counting.stop();
    updateStatus();
}

// Next depends on the following page being known, which is why showPage reaches one page ahead
// before it calls this. Last also stays on while the end is unknown: on page 40 of at least 40
// there may be more to go to.
void PreviewWindow::updateStatus()
{
    m_pageStatus->setText(pageCountText(m_page, m_pages->knownPages(), m_pages->endKnown()));
    const bool more = m_page < m_pages->knownPages();
    m_next->setEnabled(more);
    m_last->setEnabled(more || !m_pages->endKnown());
    m_previous->setEnabled(m_page > 1);
    m_first->setEnabled(m_page > 1);
}

// Fit page takes the smaller of the two ratios so that both sides fit. A viewport of 740 by 800
// leaves 716 by 776 inside the frame; for paper of 12240 by 15840 twips the ratios are about
// 0.0585 and 0.0490, so 0.0490 is used and the height decides. Fit width keeps the vertical scroll
// bar's width free, so that the bar does not cover part of the page and bring up a horizontal one.
void PreviewWindow::applyZoom()
{
    const QSizeF paper = m_pages->paper();
    const QSize room = m_scroll->viewport()->size() - QSize(2 * kPaperFrame, 2 * kPaperFrame);
    const double fullSize = logicalDpiX() / 1440.0;   // 100 %: a twip of paper is a twip of screen
    double scale = fullSize;
    if (m_zoom->currentIndex() == 0)
        scale = std::min(room.width() / paper.width(), room.height() / paper.height());
    else if (m_zoom->currentIndex() == 1)
        scale = (room.width() - m_scroll->verticalScrollBar()->sizeHint().width()) / paper.width();
    // A viewport smaller than the frame gives zero or negative room; the lower bound keeps the
    // scale positive and the paper visible.
    m_view->setScale(std::max(scale, 0.005));
}

// Both fit zooms depend on the viewport, so the scale is worked out again after the base class has
// handled the new size.
void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    ChildWindow::resizeEvent(event);
    applyZoom();
}

// The page shortcuts work just while the focus is inside this window. A child that already has the
// focus keeps it; otherwise the scroll area takes it, rather than a number field.
void PreviewWindow::showEvent(QShowEvent *event)
{
    ChildWindow::showEvent(event);
    // Page Up and Page Down work as soon as the window shows.
    if (!isAncestorOf(focusWidget()))
        m_scroll->setFocus();
}

// Tests the range before it asks for a target, so a range that cannot be printed never leads to a
// file name dialog. The run draws on m_pages->state(), the state the preview itself holds, and
// returns here when the print has ended, was stopped or was refused.
void PreviewWindow::printPages()
{
    if (PrintRun::isRunning()) {
        showMessage(QStringLiteral("Another print is under way: stop it or let it end, then print from the preview."));
        return;
    }
    // An empty first field counts as 1 and an empty last field as "to the end", handed to prepare
    // as -1. A typed 0 is refused in either field: as the first page it is below 1, as the last it
    // is below the first.
    const qint64 from = m_printFrom->text().isEmpty() ? 1 : m_printFrom->text().toLongLong();
    const bool toEnd = m_printTo->text().isEmpty();
    const qint64 to = toEnd ? -1 : m_printTo->text().toLongLong();
    if (from < 1 || (!toEnd && to < from)) {
        showMessage(QStringLiteral("Pages from %1 to %2 cannot be printed: the first page is 1 and the last no lower than the first.")
                        .arg(m_printFrom->text(), m_printTo->text()));
        return;
    }
    // For an open end it is enough that the first page exists; otherwise the last page must.
    // Asking for pages 5 to 40 of a 12 page preview prints nothing, rather than pages 5 to 12.
    if (!m_pages->reach(toEnd ? from : to)) {
        const qint64 pages = m_pages->knownPages();
        showMessage(QStringLiteral("The preview has %1: pages %2 to %3 cannot be printed; nothing was printed.")
                        .arg(pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages))
                        .arg(from)
                        .arg(toEnd ? QStringLiteral("the end") : QString::number(to)));
        return;
    }
    QString targetName, printerName;
    std::unique_ptr<PrintOutput> output = openWindowOutput(m_choice, m_paper, m_state, pdfStartName(m_state),
                                                           m_pages->importFileName, targetName, printerName);
    if (!output)
        return;
    // The printer's calibration applies as it does to a print from Print Control.
    output->device().setCalibration(storedCalibration(*userSettings(), printerName));
    PrintRun run(m_pages->state(), output->device());
    m_pages->prepare(run, from, to);
    // The run's status text comes in several lines, while the label here shares one row with the
    // buttons, so line ends become spaces.
    run.onStatus = [this](const QString &text) { m_status->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "))); };
    // Override cursors form a stack in Qt, so the call with true must be matched by one with
    // false, or the wait cursor would stay on.
    run.onBusy = [this](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        m_print->setEnabled(!busy);
        m_stop->setEnabled(busy);
    };
    // From here until it is cleared, mayClose and closeEvent keep the window open. Closing could
    // destroy m_pages and this window while run.run() is still using them.
    m_printing = true;
    m_activeRun = &run;
    const bool printed = run.run() == PrintOutcome::Printed;
    // Cleared before the run goes out of scope, so that the Stop button cannot reach a run that is
    // gone.
    m_activeRun = nullptr;
    m_stop->setEnabled(false);
    m_printing = false;
    // Delivery is tried just for a run that printed; after a stopped or refused one the output is
    // released without it, and the status keeps the run's last text.
    const bool delivered = printed && deliverOutput(*output, targetName);
    output.reset();
    if (delivered)
        m_status->setText(printedSummary(run.sheetsPrinted(), run.labelsPrinted(),
                                         printerName.isEmpty() ? QFileInfo(targetName).fileName() : targetName));
}

bool PreviewWindow::mayClose()
{
    // A print from the preview runs on this window's pages.
    return !m_printing;
}

// The counting stops with the window, as a closed window is not necessarily a destroyed one and
// the timer would go on reading the data behind it.
void PreviewWindow::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    m_counting.stop();
    ChildWindow::closeEvent(event);
}

// Inside the MDI area the widget's parent is its frame, and closing the widget alone would not go
// through that frame. The frame in turn asks the widget to close, so closeEvent can still refuse.
void PreviewWindow::closeWindow()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace quillet
