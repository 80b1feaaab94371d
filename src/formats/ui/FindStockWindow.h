#pragma once

#include "formats/StockSearch.h"
#include "ui/ChildWindow.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace quillet {

class SheetSketch;
class StockListModel;
struct StockProduct;

// The Find Stock window: a search box that narrows the catalogue's products as the
// user types, filters for paper and kind of label, the list of products found, and
// the chosen product's sheet drawn by the Format Control window's sketch.
class FindStockWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit FindStockWindow(const StockCatalogue &catalogue, QWidget *parent = nullptr);
    ~FindStockWindow() override;

    // The one open window, if any.
    static FindStockWindow *instance();

    QList<QMenu *> menus() const override { return m_menus; }
    void activated() override;

    const StockProduct *currentProduct() const;
    int foundCount() const;
    // Choose: sends the current product, if there is one.
    void choose();

signals:
    void chosen(const StockProduct &product);
    void helpRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void refresh();
    void showCurrent();

    const StockCatalogue &m_catalogue;
    StockSearch m_search;
    QLineEdit *m_searchBox = nullptr;
    QComboBox *m_paperFilter = nullptr;
    QComboBox *m_kindFilter = nullptr;
    QTableView *m_list = nullptr;
    StockListModel *m_model = nullptr;
    SheetSketch *m_sketch = nullptr;
    QLabel *m_countLabel = nullptr;
    QLabel *m_usedLabel = nullptr;
    QPushButton *m_chooseButton = nullptr;
    QList<QMenu *> m_menus;

    static QPointer<FindStockWindow> s_instance;
};

} // namespace quillet
