/*
 * Follows one font size from a design file to the printed page and back. Each row writes a text
 * and a rotated text with the same size, reads the file into a fresh state, and compares the size
 * held there with the fonts built for the card and the fonts a recording device receives from a
 * print run. The loaded design is then saved and read once more, so a size the reader replaced has
 * to come back unchanged the second time.
 */
#include "app/AppState.h"
#include "components/RotatedText.h"
#include "model/DesignFile.h"
#include "app/RunFromState.h"
#include "print/PrintFixtures.h"
#include "print/PrintRun.h"
#include "print/RecordingDevice.h"
#include "support/ScriptedPrompts.h"

#include <QtTest>

using namespace quillet;
using namespace quillet::test;

class FontSizesTest : public QObject {
    Q_OBJECT
private slots:
    // A size the file reader keeps is the size the card and the page draw and the size
    // saved again; a larger one is refused by the reader and the object keeps 9 points,
    // everywhere alike.
    void fileCardAndPageAgree_data()
    {
        QTest::addColumn<double>("inFile");
        QTest::addColumn<double>("kept");
        QTest::newRow("2000 points") << 2000.0 << 2000.0;
        QTest::newRow("the largest kept") << kMaxFontPoints << kMaxFontPoints;
        QTest::newRow("one past it") << kMaxFontPoints + 1 << 9.0;
        QTest::newRow("a billion") << 1e9 << 9.0;
    }
    void fileCardAndPageAgree()
    {
        QFETCH(double, inFile);
        QFETCH(double, kept);
        ScriptedPrompts answers;
        TempFolder folder;
        AppState written;
        useBusinessCards(written);
        addText(written, QStringLiteral("Big"));
        // Set directly on the object, so the writer is handed even the sizes the reader will not
        // keep.
        written.design.text(1)->fontSize = inFile;
        const int rotated = *written.design.allocate(IndexSpace::Rotated);
        written.design.createRotated(rotated);
        written.design.rotated(rotated)->caption = QStringLiteral("Up");
        written.design.rotated(rotated)->fontSize = inFile;
        const QString path = folder.path(QStringLiteral("big.frm"));
        QVERIFY(writeDesignFile(path, written.design, written.sheetFormat).isEmpty());

        // A fresh state, so the sizes compared below can only have come from the file.
        AppState state;
        QCOMPARE(readDesignFile(path, state.design, state.sheetFormat), DesignLoadStatus::Loaded);
        QCOMPARE(state.design.text(1)->fontSize, kept);
        QCOMPARE(state.design.rotated(rotated)->fontSize, kept);
        // The card draws with the object's font.
        QCOMPARE(objectFont(QStringLiteral("Arial"), state.design.text(1)->fontSize, false, false, false)
                     .pointSizeF(),
                 kept);
        QCOMPARE(rotatedTextFont(*state.design.rotated(rotated)).pointSizeF(), kept);

        RecordingDevice page;
        PrintRun run(runStateFor(state), page);
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QVERIFY(!page.itemsOf(DrawnItem::Kind::Text).empty());
        // The check above must come first, since front() on an empty list is undefined.
        QCOMPARE(page.itemsOf(DrawnItem::Kind::Text).front().font.pointSizeF(), kept);
        QCOMPARE(page.itemsOf(DrawnItem::Kind::RotatedText).front().font.pointSizeF(), kept);

        QVERIFY(writeDesignFile(path, state.design, state.sheetFormat).isEmpty());
        AppState again;
        QCOMPARE(readDesignFile(path, again.design, again.sheetFormat), DesignLoadStatus::Loaded);
        QCOMPARE(again.design.text(1)->fontSize, kept);
    }
};

// QTEST_MAIN creates a GUI application, which Qt needs before fonts can be used.
QTEST_MAIN(FontSizesTest)
#include "tst_fontsizes.moc"
