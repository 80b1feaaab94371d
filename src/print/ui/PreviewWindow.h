#pragma once

#include "app/Prompts.h"
#include "print/PreviewPages.h"
#include "ui/ChildWindow.h"

#include <QPageLayout>
#include <QPicture>
#include <QTimer>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace quillet {

struct AppState;
class PrintRun;

// "Page 3 of 12", or "Page 3 of at least 40" while the end of the data is not known.
QString pageCountText(qint64 page, qint64 known, bool endKnown);

// One page of the preview: the paper at the zoom, with the page's drawing on it.
class PreviewPageView : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPageView(QWidget *parent = nullptr);
    void setPage(QSizeF paperTwips, QPicture picture);
    void setScale(double pixelsPerTwip);
    const QPicture &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF m_paper;
    QPicture m_picture;
    double m_scale = 1.0 / 15;
};

// Print Preview: the pages of a run exactly as printing puts them, one at a time, at a
// zoom (fit page, fit width, 100 %), with page navigation and printing of a page range.
// The preview keeps the design and layout it opened with.
class PreviewWindow : public ChildWindow {
    Q_OBJECT
public:
    PreviewWindow(AppState &state, std::unique_ptr<PreviewPages> pages, PrinterChoice choice,
                  QPageLayout paper, QWidget *parent = nullptr);

    QList<QMenu *> menus() const override { return m_menus; }
    bool mayClose() override;

    qint64 currentPage() const { return m_page; }
    const PreviewPages &pages() const { return *m_pages; }

    void showPage(qint64 page);
    void nextPage() { showPage(m_page + 1); }
    void previousPage() { showPage(m_page - 1); }
    void lastPage();
    void printPages();

signals:
    void helpRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void countSomeMore();
    void goToTypedPage();
    void applyZoom();
    void updateStatus();
    void closeWindow();

    AppState &m_state;
    std::unique_ptr<PreviewPages> m_pages;
    PrinterChoice m_choice;
    QPageLayout m_paper;
    qint64 m_page = 0;
    bool m_printing = false;
    PrintRun *m_activeRun = nullptr; // the print from this preview, while it runs
    QTimer m_counting;
    QList<QMenu *> m_menus;
    PreviewPageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLineEdit *m_pageBox = nullptr;
    QLabel *m_pageStatus = nullptr;
    QComboBox *m_zoom = nullptr;
    QLineEdit *m_printFrom = nullptr;
    QLineEdit *m_printTo = nullptr;
    QPushButton *m_first = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_last = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_stop = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace quillet
