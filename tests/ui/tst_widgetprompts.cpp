/*
 * Checks the widget-based prompts in two ways: the filter conversion is compared directly with
 * expected lists, while the open and printer dialogs are run for real and inspected from inside.
 * Those two calls block until their dialog closes, so each test first queues a zero-delay timer.
 * Its callback finds the dialog through the parent widget, notes what it shows in local variables
 * and rejects it. The prompt then returns no value, and the test checks the notes.
 */
#include "app/Prompts.h"
#include "ui/WidgetPrompts.h"

#include "../support/TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QListView>
#include <QTimer>
#include <QtTest>

using namespace quillet;

class WidgetPromptsTest : public QObject {
    Q_OBJECT
private slots:
    // The program writes filters as "label|patterns|label|patterns", patterns joined by
    // ";"; the file dialog wants them in the label's parentheses, joined by blanks.
    void nameFiltersPutThePatternsInTheLabel_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("one pattern") << "Forms (*.frm)|*.frm" << QStringList{"Forms (*.frm)"};
        // The label has no parentheses here, so the pattern field supplies them: "Text" and
        // "*.txt" become "Text (*.txt)".
        QTest::newRow("label without patterns") << "Text|*.txt" << QStringList{"Text (*.txt)"};
        // Four fields make two entries, and the semicolons inside the first label's parentheses
        // become blanks.
        QTest::newRow("several patterns and a second entry")
            << "Images (*.bmp;*.png;*.svg)|*.bmp;*.png;*.svg|All Files (*.*)|*.*"
            << QStringList{"Images (*.bmp *.png *.svg)", "All Files (*.*)"};
    }
    void nameFiltersPutThePatternsInTheLabel()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, filters);
        QCOMPARE(WidgetPrompts::nameFilters(filter), filters);
    }

    // The Open dialog with an image filter of several patterns lists the pictures of
    // the folder, and only those.
    void openDialogListsEveryPatternsFiles()
    {
        test::TempFolder folder;
        folder.write("photo.png", "x");
        folder.write("drawing.svg", "x");
        folder.write("notes.txt", "x");
        QWidget parent;
        WidgetPrompts prompts(&parent);
        QStringList listed;
        // This must be queued before openFile, whose event loop runs it. Capturing by reference
        // works because the locals outlive that call.
        QTimer::singleShot(0, [&] {
            auto *dialog = parent.findChild<QFileDialog *>();
            QListView *view = dialog ? dialog->findChild<QListView *>(QStringLiteral("listView")) : nullptr;
            // Two rows are enough to stop waiting, as two of the three files match the first
            // filter. If they never appear, the wait ends after five seconds and the comparison
            // below fails.
            if (view) {
                // The folder is read in the background; give it time.
                QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 2; }, 5000);
                for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                    listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
            }
            // Kept outside the view check so that a dialog without the expected list still closes
            // instead of blocking the test.
            if (dialog)
                dialog->reject();
        });
        FileDialogRequest request;
        request.filter = QStringLiteral("Images (*.bmp;*.png;*.svg)|*.bmp;*.png;*.svg|All Files (*.*)|*.*");
        request.initialFolder = folder.folder();
        QCOMPARE(prompts.openFile(request), std::nullopt);
        // Sorting keeps the result independent of the view's row order.
        listed.sort();
        QCOMPARE(listed, (QStringList{"drawing.svg", "photo.png"}));
    }

    // The printer dialog (Merge File Editor's Print, Printer Setup) prints every page, so
    // it offers no page range, not even behind Options.
    void printerDialogOffersNoPageRange()
    {
        QWidget parent;
        WidgetPrompts prompts(&parent);
        QStringList offered;
        bool found = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = parent.findChild<QPrintDialog *>();
            if (!dialog)
                return;
            found = true;
            for (auto *button : dialog->findChildren<QPushButton *>()) {
                if (button->text().contains(QStringLiteral("Options")))
                    button->click();
            }
            // Lets pending events from the click be handled before visibility is read.
            QApplication::processEvents();
            for (auto *choice : dialog->findChildren<QRadioButton *>()) {
                // Counts a button only if no ancestor below the dialog hides it.
                if (choice->isVisibleTo(dialog))
                    offered << choice->text();
            }
            dialog->reject();
        });
        PrinterChoice current;
        current.pdfFileName = QStringLiteral("/tmp/records.pdf");
        QCOMPARE(prompts.choosePrinter(current), std::nullopt);
        // Without this, a dialog that was never found would leave the list empty and pass the next
        // check.
        QVERIFY(found);
        QVERIFY2(!offered.contains(QStringLiteral("Pages from")) && !offered.contains(QStringLiteral("Pages")),
                 qPrintable(offered.join(u',')));
    }
};

QTEST_MAIN(WidgetPromptsTest)
#include "tst_widgetprompts.moc"
