/*
 * Drives the print check from the user's side: each test imports the same 30 planted records into
 * a Print Control window, clicks its real buttons and reads what the windows show, save or print.
 * Prompts don't wait for a person; file names and answers are queued in the ScriptedPrompts object
 * before the click or call that asks for them. The first two tests use a free-standing window and
 * catch the opened windows through its signals. The third runs inside the main frame, which places
 * the child windows itself, so it can check their stacking and closing.
 */
#include "print/ui/PrintControlWindow.h"
#include "print/ui/PreviewWindow.h"
#include "print/ui/RunCheckWindow.h"

#include "app/AppState.h"
#include "app/Startup.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/FormEditor.h"
#include "print/PrintFixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

// A badge run of 30 records with three problems planted: a long name (record 4), a
// wrong EAN-13 check digit (record 17) and a missing photo (record 23, on sheet 3).
struct BadgeRun {
    // Declared first and so destroyed last: the image and data file stay on disk while the other
    // members exist.
    TempFolder folder;
    AppState state;
    QString data;

    BadgeRun()
    {
        // The cards come ten to a sheet, which fixes the positions the tests expect: record 17 is
        // label 7 on sheet 2, record 23 is label 3 on sheet 3.
        useBusinessCards(state);
        const int name = addText(state, QStringLiteral("*Import*[1]"), QStringLiteral("text"), 240, 240);
        // Wide enough for "Ann 30" but not for the 43 characters of record 4's name, so that
        // record alone overflows.
        state.design.text(name)->width = 2400;
        state.design.text(name)->height = 260;
        const int code = addText(state, QStringLiteral("*Import*[2]"), QStringLiteral("barcode:ean13"), 240, 700);
        state.design.text(code)->width = 3000;
        state.design.text(code)->height = 1000;
        addGraphics(state, QStringLiteral("*Import*[3]"));
        writeImage(folder, QStringLiteral("photo.png"), Qt::blue);
        QByteArray bytes;
        for (int record = 1; record <= 30; ++record) {
            // Counting starts at 1 because the check reports records that way; the numbers here
            // reappear unchanged in the expected rows.
            const QByteArray person = record == 4 ? "Maximiliana Featherstonehaugh-Wolfeschlegel" : "Ann " + QByteArray::number(record);
            // The weighted sum of 590123412345 is 17 + 3 * 22 = 83, and 7 brings it to 90. The
            // ending 7 is therefore valid, and record 17's 8 gives the message "should be 7".
            const QByteArray ean = record == 17 ? "5901234123458" : "5901234123457";
            // gone.png is never written, so its path is well formed but leads to no file.
            const QString photo = folder.path(record == 23 ? QStringLiteral("gone.png") : QStringLiteral("photo.png"));
            bytes += "\"" + person + "\",\"" + ean + "\",\"" + photo.toUtf8() + "\"\r\n";
        }
        data = folder.write(QStringLiteral("badges.txt"), bytes);
    }
};

QStringList childTexts(QTreeWidgetItem *group)
{
    QStringList rows;
    for (int at = 0; at < group->childCount(); ++at) {
        QTreeWidgetItem *item = group->child(at);
        // Joins record, label, sheet and object, as in "17|7|2|bar code ...". Column 4, the
        // explanation, is left out and has to be compared separately.
        rows << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join(u'|');
    }
    return rows;
}

} // namespace

class RunCheckWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Check... lists the three planted problems by kind, saves them as text, and a
    // double-click on the photo's line opens the preview at its sheet.
    void checkListsSavesAndShowsTheSheet()
    {
        ScriptedPrompts answers;
        BadgeRun run;
        PrintControlWindow window(run.state);
        window.setPrinterChoice({});
        answers.files.push_back(run.data);
        window.browse();
        window.show();
        RunCheckWindow *checkWindow = nullptr;
        // Connected before the click, since the window is announced while the click is being
        // handled; the pointer is already set when mouseClick returns.
        connect(&window, &PrintControlWindow::checkOpened, this, [&](RunCheckWindow *opened) {
            checkWindow = opened;
            // Nothing else shows the list in this test, and the later clicks need it laid out on
            // screen.
            opened->show();
        });
        PreviewWindow *preview = nullptr;
        connect(&window, &PrintControlWindow::previewOpened, this, [&](PreviewWindow *opened) {
            preview = opened;
            // Makes the close() at the end of the test delete the preview as well.
            opened->setAttribute(Qt::WA_DeleteOnClose);
            opened->show();
        });
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Checkbutton")), Qt::LeftButton);
        QVERIFY(checkWindow);
        QTreeWidget *list = checkWindow->list();
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Text that does not fit its box"));
        QCOMPARE(childTexts(list->topLevelItem(0)), QStringList{"4|4|1|text \"*Import*[1]\""});
        QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("Bar codes that cannot hold their data"));
        QCOMPARE(childTexts(list->topLevelItem(1)), QStringList{"17|7|2|bar code \"*Import*[2]\""});
        QCOMPARE(list->topLevelItem(1)->child(0)->text(4), QStringLiteral("EAN-13 check digit should be 7"));
        QCOMPARE(list->topLevelItem(2)->text(0), QStringLiteral("Pictures that cannot be loaded"));
        QCOMPARE(childTexts(list->topLevelItem(2)), QStringList{"23|3|3|picture \"*Import*[3]\""});

        const QString saved = run.folder.path(QStringLiteral("check.txt"));
        answers.files.push_back(saved);
        QTest::mouseClick(checkWindow->findChild<QPushButton *>(QStringLiteral("Savebutton")), Qt::LeftButton);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Skipping empty parts drops the piece after a final line break, which would otherwise
        // count as a fourth line.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        // Only the beginning is compared; the wording after "the text is" may vary without failing
        // the test.
        QVERIFY2(lines[0].startsWith(u"record 4, label 4 on sheet 1: text \"*Import*[1]\": the text is "), qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("record 17, label 7 on sheet 2: bar code \"*Import*[2]\": "
                                          "EAN-13 check digit should be 7"));
        QVERIFY2(lines[2].startsWith(u"record 23, label 3 on sheet 3: picture"), qPrintable(lines[2]));

        QTreeWidgetItem *photo = list->topLevelItem(2)->child(0);
        // Scroll first, then take the rectangle: it is in viewport coordinates and moves with
        // scrolling. For the same reason the clicks go to the viewport, not to the tree widget.
        list->scrollToItem(photo);
        const QPoint at = list->visualItemRect(photo).center();
        // An item view accepts a double-click only on the item that was last pressed, so a plain
        // click comes first.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(preview);
        QCOMPARE(preview->currentPage(), qint64(3));
        preview->close();
        checkWindow->close();
    }

    // Print checks first: with problems the user may stop (nothing is printed and the
    // list shows) or print anyway; with the box unticked the print asks nothing.
    void printChecksFirstUnlessTurnedOff()
    {
        ScriptedPrompts answers;
        BadgeRun run;
        PrintControlWindow window(run.state);
        window.setPrinterChoice({});
        answers.files.push_back(run.data);
        window.browse();
        RunCheckWindow *checkWindow = nullptr;
        connect(&window, &PrintControlWindow::checkOpened, this, [&](RunCheckWindow *opened) { checkWindow = opened; });
        QVERIFY(window.checkFirstBox()->isChecked());

        const QString pdf = run.folder.path(QStringLiteral("badges.pdf"));
        answers.answers.push_back(PromptAnswer::No);
        // Queued although the answer is No: if printing went ahead regardless, it would have a
        // file name to use and the next check would find the file.
        answers.files.push_back(pdf);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Printbutton")), Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY(checkWindow);
        QVERIFY2(answers.messageTexts().last().startsWith(u"The check found 3 problem(s) in this run:\r\nrecord 4,"),
                 qPrintable(answers.messageTexts().last()));
        // Cleared so that a window opened by the next print would be noticed; after Yes none may
        // appear.
        delete checkWindow;
        checkWindow = nullptr;
        // Drops a file name the stopped print left unused, so the next print takes the one queued
        // for it.
        answers.files.clear();

        answers.answers.push_back(PromptAnswer::Yes);
        answers.files.push_back(pdf);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Printbutton")), Qt::LeftButton);
        // The size of a missing file is 0, so this covers both existence and content.
        QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY(!checkWindow);

        // Without this the last print could pass on the file left by the one before.
        QFile::remove(pdf);
        // Both earlier prints already logged a "The check found" message, so only messages from
        // this index on are examined.
        const qsizetype asked = answers.messageTexts().size();
        {
            // With the signals blocked, nothing connected to the box hears of the change; the
            // print has to go by the box's state itself.
            const QSignalBlocker blocker(window.checkFirstBox());   // the user's settings stay
            window.checkFirstBox()->setChecked(false);
        }
        answers.files.push_back(pdf);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Printbutton")), Qt::LeftButton);
        QVERIFY(QFileInfo(pdf).size() > 0);
        for (qsizetype at = asked; at < answers.messageTexts().size(); ++at)
            QVERIFY(!answers.messageTexts().at(at).startsWith(u"The check found"));
    }

    // In the frame the list is a child window like the preview, so the preview a
    // double-click opens comes up in front of the list, and closing it brings the list back.
    void previewOpensInFrontOfTheList()
    {
        ScriptedPrompts answers;
        BadgeRun run;
        // The frame works on the program-wide state, so it is reset before the frame is built, and
        // the run's design and sheet format are copied in afterwards.
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
        MainFrame frame(appState());
        appState().design = run.state.design;
        appState().sheetFormat = run.state.sheetFormat;
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QMdiArea *area = frame.mdiArea();
        frame.formEditor()->action(QStringLiteral("mnuPrint"))->trigger();
        auto *control = qobject_cast<PrintControlWindow *>(area->activeSubWindow()->widget());
        QVERIFY(control);
        control->setPrinterChoice({});
        answers.files.push_back(run.data);
        control->browse();
        QTest::mouseClick(control->findChild<QPushButton *>(QStringLiteral("Checkbutton")), Qt::LeftButton);
        QMdiSubWindow *listWindow = area->activeSubWindow();
        auto *list = qobject_cast<RunCheckWindow *>(listWindow->widget());
        QVERIFY(list);
        // StackingOrder lists the windows from back to front, so last() is the one in front.
        QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), listWindow);

        QTreeWidgetItem *photo = list->list()->topLevelItem(2)->child(0);
        list->list()->scrollToItem(photo);
        const QPoint at = list->list()->visualItemRect(photo).center();
        QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->list()->viewport(), Qt::LeftButton, {}, at);
        // A QPointer turns null when its window is deleted, which is how the closing is detected
        // below.
        QPointer<QMdiSubWindow> previewWindow = area->activeSubWindow();
        auto *preview = qobject_cast<PreviewWindow *>(previewWindow->widget());
        QVERIFY(preview);
        QCOMPARE(preview->currentPage(), qint64(3));
        QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), previewWindow.data());

        QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("Closebutton")), Qt::LeftButton);
        // Deletion may wait for the event loop, so this keeps processing events until the pointer
        // is null or the time runs out.
        QTRY_VERIFY(!previewWindow);
        QCOMPARE(area->activeSubWindow(), listWindow);
        QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), listWindow);

        // Closing Print Control takes its list with it.
        QPointer<QMdiSubWindow> kept = listWindow;
        control->closeFrame();
        QTRY_VERIFY(!kept);
    }
};

// The test class is declared in a .cpp file, so its generated moc code has to be included here,
// after the class.
QTEST_MAIN(RunCheckWindowTest)
#include "tst_runcheckwindow.moc"
