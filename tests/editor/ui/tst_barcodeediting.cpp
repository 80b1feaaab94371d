#include "app/Startup.h"
#include "panels/BarcodeChoices.h"

#include "support/EditorWindow.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QtTest>

using namespace quillet;

namespace {

// The editor window with the bar-code controls of its Text Panel.
struct Editor : test::EditorWindow {
    QPlainTextEdit *field() const { return find<QPlainTextEdit>("Field0"); }
    QComboBox *symbologies() const { return find<QComboBox>("Symbologylist"); }
    QCheckBox *digits() const { return find<QCheckBox>("Hrtcheck"); }
    const TextObject &label(int index) const { return *appState().design.text(index); }
    // The offset of a choice in the "Other Bar Code..." list, which leaves out Code 39.
    static int menuChoice(const QString &label) { return int(barcodeChoiceLabels(false).indexOf(label)); }
};

} // namespace

class TestBarcodeEditing : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    // Objects > Other Bar Code... asks for the symbology and adds an object of it holding
    // sample data it can encode, with its symbology shown in the Text Panel.
    void otherBarCodeAsksForItsSymbology()
    {
        Editor e;
        e.prompts.choices.push_back(Editor::menuChoice("QR Code, level H (30 %)"));
        e.editor->action("mnuOtherBarcode")->trigger();

        const test::PromptRecord &asked = e.prompts.shown.last();
        QCOMPARE(asked.kind, QString("choice"));
        QCOMPARE(asked.text, QString("Symbology of the new bar code:"));
        QCOMPARE(asked.title, QString("Other Bar Code"));
        QCOMPARE(e.prompts.lastChoiceItems.first(), QString("Code 128"));
        QVERIFY(e.prompts.lastChoiceItems.contains("USPS Intelligent Mail"));
        QVERIFY(!e.prompts.lastChoiceItems.contains("Code 39"));

        const TextObject &qr = e.label(1);
        QCOMPARE(qr.tag, QString("barcode:qr;ecc=H"));
        QCOMPARE(qr.caption, QString("https://example.com"));
        QCOMPARE(QRectF(qr.left, qr.top, qr.width, qr.height), QRectF(300, 100, 1440, 1440));
        QCOMPARE(qr.backStyle, 0);
        QCOMPARE(qr.linkItem, QString("1"));
        QCOMPARE(appState().modified, 1);
        QVERIFY(e.symbologies()->isVisible());
        QCOMPARE(e.symbologies()->currentText(), QString("QR Code, level H (30 %)"));
        QVERIFY(!e.digits()->isEnabled());   // a QR Code has no digits line
        // Its box sizes the symbol, so its handles resize it.
        QVERIFY(e.selection.handle(0)->isEnabled());

        // Cancelling the question adds nothing.
        e.prompts.choices.push_back(std::nullopt);
        e.editor->action("mnuOtherBarcode")->trigger();
        QCOMPARE(appState().design.textIndexes(), std::vector<int>{1});
    }

    // The Text Panel switches a Code 39 bar code to EAN-13 and turns its digits off;
    // the saved file holds the new tag and reads back into the same object.
    void textPanelChoosesSymbologyAndDigits()
    {
        test::TempFolder folder;
        Editor e;
        e.editor->action("mnuBarcode")->trigger();
        QCOMPARE(e.symbologies()->currentText(), QString("Code 39"));
        QCOMPARE(e.label(1).backStyle, 1);
        QTest::keyClicks(e.field(), "590123412345");

        e.symbologies()->setFocus();
        for (int step = 0; step < 3; ++step)   // Code 128, GS1-128, EAN-13
            QTest::keyClick(e.symbologies(), Qt::Key_Down);
        QCOMPARE(e.label(1).tag, QString("barcode:ean13"));
        QCOMPARE(e.label(1).backStyle, 0);   // the symbol itself, not Code 39's band
        QCOMPARE(e.label(1).caption, QString("590123412345"));
        QVERIFY(e.digits()->isEnabled() && e.digits()->isChecked());

        e.clickBox("Hrtcheck");
        QCOMPARE(e.label(1).tag, QString("barcode:ean13;hrt=0"));

        const QString path = folder.path("codes.frm");
        e.prompts.files.push_back(path);
        e.editor->action("savemenu")->trigger();
        QVERIFY(folder.read("codes.frm").contains("\r\nbarcode:ean13;hrt=0\r\n"));
        e.editor->action("filenew")->trigger();
        e.prompts.files.push_back(path);
        e.editor->action("fileopen")->trigger();
        QCOMPARE(e.label(1).tag, QString("barcode:ean13;hrt=0"));

        // Back to Code 39: its tag and its band return.
        e.selection.select({IndexSpace::Label, 1});
        QCOMPARE(e.symbologies()->currentText(), QString("EAN-13"));
        QVERIFY(!e.digits()->isChecked());
        e.symbologies()->setFocus();
        QTest::keyClick(e.symbologies(), Qt::Key_Home);
        QCOMPARE(e.label(1).tag, QString("barcode"));
        QCOMPARE(e.label(1).backStyle, 1);
    }

    // Other objects show no symbology controls; an emptied bar code keeps "Barcode".
    void symbologyControlsOnlyForBarCodes()
    {
        Editor e;
        QTest::keyClick(&e.frame, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!e.symbologies()->isVisible());
        e.prompts.choices.push_back(Editor::menuChoice("EAN-13"));
        e.editor->action("mnuOtherBarcode")->trigger();
        QVERIFY(e.symbologies()->isVisible());
        e.field()->clear();
        QCOMPARE(e.label(2).caption, QString("Barcode"));
        e.editor->action("mnuPostnet")->trigger();
        QVERIFY(!e.symbologies()->isVisible());
    }
};

QTEST_MAIN(TestBarcodeEditing)
#include "tst_barcodeediting.moc"
