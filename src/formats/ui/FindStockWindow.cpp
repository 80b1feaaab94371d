/*
 * Turns what the user types and filters into a list of matching stock products and reports the one
 * picked. The search box and the two filter boxes all lead to refresh, which builds a query, hands
 * the resulting indices to the list model and makes the best match current. The list's current row
 * is the one record of the selection: showCurrent and choose both read it through currentProduct.
 * The catalogue is held by reference, so it must outlive the window.
 */
#include "formats/ui/FindStockWindow.h"

#include "ui/Twips.h"

#include "formats/ui/SheetSketch.h"
#include "formats/ui/StockListModel.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace quillet {

QPointer<FindStockWindow> FindStockWindow::s_instance;

namespace {

// One entry of the kind filter. A shape of nullopt places no restriction on the search.
struct Kind {
    const char *caption;
    std::optional<StockShape> shape;
};
// The filter box is filled in this order and refresh uses the box's index to look up the shape
// here, so the entry without a shape has to stay first: index 0 is also the fallback.
const std::array<Kind, 5> kKinds = {{{"Any kind", std::nullopt},
                                     {"Rectangular", StockShape::Rectangle},
                                     {"Round", StockShape::Round},
                                     {"Oval", StockShape::Ellipse},
                                     {"CD/DVD", StockShape::Cd}}};

// Gives the short form when nothing is filtered out. With 1234 of 5678 found the text is "1,234 of
// 5,678 products"; with 5678 found it is "5,678 products".
QString countText(int found, size_t all)
{
    // English grouping is fixed here, so the thousands separator is a comma whatever the user's
    // locale.
    const QLocale grouping(QLocale::English);
    if (size_t(found) == all)
        return QStringLiteral("%1 products").arg(grouping.toString(qlonglong(all)));
    return QStringLiteral("%1 of %2 products").arg(grouping.toString(found), grouping.toString(qlonglong(all)));
}

} // namespace

// The controls have to exist before refresh, which reads the three inputs and writes to the list,
// the labels and the sketch.
FindStockWindow::FindStockWindow(const StockCatalogue &catalogue, QWidget *parent)
    : ChildWindow(parent), m_catalogue(catalogue), m_search(catalogue)
{
    setObjectName(QStringLiteral("FindStock"));
    setWindowTitle(QStringLiteral("Find Stock"));
    buildControls();
    buildMenus();
    refresh();
    // A new window replaces the one already open: the older is closed first, then the shared
    // pointer moves here.
    if (s_instance && s_instance != this)
        s_instance->closeFrame();
    s_instance = this;
}

FindStockWindow::~FindStockWindow() = default;

FindStockWindow *FindStockWindow::instance()
{
    // The pointer is a QPointer, so it reads as null once the window has been deleted.
    return s_instance;
}

void FindStockWindow::buildControls()
{
    m_searchBox = new QLineEdit(this);
    m_searchBox->setObjectName(QStringLiteral("StockSearchBox"));
    m_searchBox->setPlaceholderText(QStringLiteral("Brand, part number, size or words"));
    m_searchBox->setClearButtonEnabled(true);
    // The same filter is installed on the list further down, so Enter chooses from either place,
    // while the arrow keys are redirected from this box alone.
    m_searchBox->installEventFilter(this);
    auto *searchCaption = new QLabel(QStringLiteral("&Search"), this);
    searchCaption->setBuddy(m_searchBox);

    m_paperFilter = new QComboBox(this);
    m_paperFilter->setObjectName(QStringLiteral("StockPaperFilter"));
    // This takes index 0, so real papers start at index 1; refresh treats anything below 1 as no
    // paper filter.
    m_paperFilter->addItem(QStringLiteral("Any paper"));
    m_paperFilter->addItems(m_search.paperNames());
    auto *paperCaption = new QLabel(QStringLiteral("&Paper"), this);
    paperCaption->setBuddy(m_paperFilter);

    m_kindFilter = new QComboBox(this);
    m_kindFilter->setObjectName(QStringLiteral("StockKindFilter"));
    for (const Kind &kind : kKinds)
        m_kindFilter->addItem(QString::fromLatin1(kind.caption));
    auto *kindCaption = new QLabel(QStringLiteral("&Kind"), this);
    kindCaption->setBuddy(m_kindFilter);

    m_model = new StockListModel(m_catalogue, this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("StockList"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(false);
    // The list picks whole rows: Tab leaves it for the buttons rather than walking cells.
    m_list->setTabKeyNavigation(false);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->installEventFilter(this);
    const QFontMetrics metrics = m_list->fontMetrics();
    // Sample texts that set the starting width of each column but the last, which stretches
    // instead. The array size follows ColumnCount, so a new column needs its own sample in the
    // matching place.
    const std::array<const char *, StockListModel::ColumnCount - 1> widest = {
        "Avery Zweckform", "L7163-XXX", "Address Labels for inkjet", "US Letter", "Round 2.625 × 1.25 in", "1 of 12"};
    for (int column = 0; column < int(widest.size()); ++column)
        m_list->setColumnWidth(column, metrics.horizontalAdvance(QString::fromUtf8(widest[size_t(column)])) + 16);
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { choose(); });
    // The view gets its selection model from setModel, so this connection has to come after it;
    // setting another model later would lose it.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrent(); });

    m_sketch = new SheetSketch(this);
    m_sketch->setFixedSize(QSize(twipsToPixelsX(3195), twipsToPixelsY(3435)));
    // Null is the state for no product, the same value showCurrent passes when nothing is found.
    m_sketch->showProduct(nullptr);

    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("StockCount"));
    m_countLabel->setWordWrap(true);
    m_usedLabel = new QLabel(this);
    m_usedLabel->setObjectName(QStringLiteral("StockUsedAs"));
    m_usedLabel->setWordWrap(true);
    QPalette darkRed = m_usedLabel->palette();
    darkRed.setColor(QPalette::WindowText, QColor(128, 0, 0));
    m_usedLabel->setPalette(darkRed);

    m_chooseButton = new QPushButton(QStringLiteral("Ch&oose"), this);
    m_chooseButton->setObjectName(QStringLiteral("ChooseButton"));
    m_chooseButton->setDefault(true);
    connect(m_chooseButton, &QPushButton::clicked, this, [this] { choose(); });
    auto *closeButton = new QPushButton(QStringLiteral("&Close"), this);
    closeButton->setObjectName(QStringLiteral("Closebutton"));
    connect(closeButton, &QPushButton::clicked, this, &ChildWindow::closeFrame);
    setEscapeButton(closeButton);
    setDefaultButton(m_chooseButton);

    // Connected after the boxes are filled and the list, sketch and labels exist. Adding the first
    // item to a combo box changes its index, which would otherwise run refresh on widgets that are
    // still null.
    connect(m_searchBox, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(m_paperFilter, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(m_kindFilter, &QComboBox::currentIndexChanged, this, [this] { refresh(); });

    auto *filters = new QHBoxLayout;
    filters->addWidget(searchCaption);
    filters->addWidget(m_searchBox, 1);
    filters->addWidget(paperCaption);
    filters->addWidget(m_paperFilter);
    filters->addWidget(kindCaption);
    filters->addWidget(m_kindFilter);

    auto *side = new QVBoxLayout;
    side->addWidget(m_sketch);
    side->addWidget(m_usedLabel);
    side->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_chooseButton);
    buttons->addWidget(closeButton);
    side->addLayout(buttons);

    auto *grid = new QGridLayout(this);
    grid->addLayout(filters, 0, 0, 1, 2);
    grid->addWidget(m_list, 1, 0);
    grid->addLayout(side, 1, 1);
    grid->addWidget(m_countLabel, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    // Without this limit a long approximation text would widen the side column; now it wraps under
    // the sketch.
    m_usedLabel->setMaximumWidth(m_sketch->width());

    // The minimum width shows the columns in full up to 900 pixels: columns adding up to 760 give
    // 760, and 1040 gives 900. The height leaves room for 14 rows, less whatever the header takes.
    int listWidth = 0;
    for (int column = 0; column < StockListModel::ColumnCount; ++column)
        listWidth += m_list->columnWidth(column);
    m_list->setMinimumSize(std::min(listWidth, 900), m_list->verticalHeader()->defaultSectionSize() * 14);
}

void FindStockWindow::buildMenus()
{
    auto *file = new QMenu(QStringLiteral("&File"), this);
    file->setObjectName(QStringLiteral("mnuStockFile"));
    QAction *chooseItem = file->addAction(QStringLiteral("Ch&oose"));
    chooseItem->setObjectName(QStringLiteral("mnuChooseStock"));
    connect(chooseItem, &QAction::triggered, this, [this] { choose(); });
    file->addSeparator();
    QAction *exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuStockExit"));
    connect(exit, &QAction::triggered, this, &ChildWindow::closeFrame);

    auto *help = new QMenu(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("mnuStockHelp"));
    QAction *online = help->addAction(QStringLiteral("Online &Help"));
    connect(online, &QAction::triggered, this, &FindStockWindow::helpRequested);
    // This list is what menus() returns; the menus themselves belong to the window as its
    // children.
    m_menus = {file, help};
}

void FindStockWindow::activated()
{
    // The user can start typing as soon as the window is activated.
    m_searchBox->setFocus();
}

// Runs the search again from the current inputs. Called once by the constructor and then on each
// change of text, paper or kind.
void FindStockWindow::refresh()
{
    const int paper = m_paperFilter->currentIndex();
    // A combo box with no selection reports -1, which would be out of range for kKinds, so it is
    // read as the first entry.
    const int kind = std::max(0, m_kindFilter->currentIndex());
    StockQuery query{m_searchBox->text(), paper > 0 ? m_paperFilter->currentText() : QString(),
                     kKinds[size_t(kind)].shape};
    m_model->setRows(m_search.find(query));
    // The search returns the best match first, so making row 0 current lets the user type and
    // press Enter at once.
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
    // An empty catalogue gets installation advice in place of a count; value(0) yields an empty
    // string if there is no default folder.
    if (m_catalogue.isEmpty()) {
        m_countLabel->setText(QStringLiteral(
            "No label catalogue was found. Install the glabels-data package, or put templates in %1.")
                                  .arg(StockCatalogue::defaultFolders().value(0)));
    } else {
        QString text = countText(m_model->rowCount(), m_catalogue.products().size());
        // Each note stands for one skipped file or template. One note reads "; 1 file or template
        // was skipped", three read "; 3 files or templates were skipped", and the reasons go in
        // the tool tip, one to a line.
        const qsizetype skipped = m_catalogue.notes().size();
        if (skipped > 0)
            text += QStringLiteral("; %1 skipped (damaged or incomplete): see the tool tip").arg(
                skipped == 1 ? QStringLiteral("1 file or template was") : QStringLiteral("%1 files or templates were").arg(skipped));
        m_countLabel->setText(text);
        m_countLabel->setToolTip(m_catalogue.notes().join(u'\n'));
    }
    // Called directly because the row signal may not come: when nothing is found no row is made
    // current, yet the sketch, text and button must still be cleared.
    showCurrent();
}

// Brings the sketch, the button and the text into line with the current row. A null product
// empties the text and disables Choose.
void FindStockWindow::showCurrent()
{
    const StockProduct *product = currentProduct();
    m_sketch->showProduct(product);
    m_chooseButton->setEnabled(product != nullptr);
    if (!product)
        m_usedLabel->clear();
    else if (product->exact())
        m_usedLabel->setText(QStringLiteral("%1: %2 labels of %3 on %4.")
                                 .arg(product->name())
                                 .arg(product->labelsUsed())
                                 .arg(product->labelSizeText(), product->paperName));
    else
        m_usedLabel->setText(product->name() + QStringLiteral(": ") + product->approximation() + u'.');
}

const StockProduct *FindStockWindow::currentProduct() const
{
    // With no current row the index is invalid and its row is -1, so callers have to be ready for
    // a null product.
    return m_model->product(m_list->currentIndex().row());
}

int FindStockWindow::foundCount() const
{
    return m_model->rowCount();
}

// Shared by the button, the menu item, a double click and Enter. It does nothing without a current
// product, and it leaves the window open.
void FindStockWindow::choose()
{
    if (const StockProduct *product = currentProduct())
        emit chosen(*product);
}

bool FindStockWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return ChildWindow::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Consuming the key keeps it from travelling on, for instance to the default button, which
    // would choose the product a second time.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        choose();
        return true;
    }
    // The arrow and page keys in the search box move through the list, so the user
    // can type, pick and press Enter without leaving the box.
    if (watched == m_searchBox
        && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp
            || key->key() == Qt::Key_PageDown)) {
        // The list gets its own copy of the key press. sendEvent delivers it before returning, so
        // an event on the stack is enough, and focus stays in the box. Left and Right are not
        // forwarded because they move the text cursor.
        QKeyEvent forwarded(key->type(), key->key(), key->modifiers());
        QCoreApplication::sendEvent(m_list, &forwarded);
        return true;
    }
    return ChildWindow::eventFilter(watched, event);
}

} // namespace quillet
