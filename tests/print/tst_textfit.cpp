#include "app/BatchPrint.h"
#include "model/DesignFile.h"
#include "model/TextFit.h"

#include "print/PdfTools.h"
#include "print/PrintFixtures.h"
#include "support/TempFolder.h"

#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

constexpr double kBoxLeft = 240, kBoxWidth = 3000;

// A business card whose name box spans most of the card: the names are merged into it.
AppState nameCard(bool shrink, bool fixedWidth)
{
    AppState state;
    useBusinessCards(state);
    const int name = addText(state, QStringLiteral("*Import*[1]"), QStringLiteral("text"), kBoxLeft, 600);
    TextObject *text = state.design.text(name);
    text->fontSize = 24;
    text->width = kBoxWidth;
    text->height = 600;
    text->alignment = 2;
    text->shrinkToFit = shrink;
    text->shrinkFloor = 6;
    text->fixedWidth = fixedWidth;
    return state;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void fittedSizeSteps_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("textPerPoint");   // twips of width a point of font size
        QTest::addColumn<double>("expected");
        QTest::newRow("fits as it is") << 12.0 << 100.0 << 12.0;
        QTest::newRow("half points down") << 24.0 << 230.0 << 13.0;   // 3000 / 230 = 13.04
        QTest::newRow("never below the floor") << 24.0 << 2000.0 << 6.0;
    }

    void fittedSizeSteps()
    {
        QFETCH(double, size);
        QFETCH(double, textPerPoint);
        QFETCH(double, expected);
        const double fitted = fittedFontSize(size, 6, QSizeF(3000, 1000), [&](double points) {
            return QSizeF(points * textPerPoint, points * 20);
        });
        QCOMPARE(fitted, expected);
    }

    // The fitting line follows the record's last named line, only where it is asked
    // for; it comes back as written, and a line the reader does not know is ignored.
    void fitLineRoundTrips()
    {
        TempFolder folder;
        AppState state = nameCard(true, true);
        state.design.text(1)->shrinkFloor = 7.5;
        addText(state, QStringLiteral("plain"));
        for (int index : state.design.textIndexes())
            state.design.text(index)->linkItem = QStringLiteral("0");   // an empty code reads back as 0
        const QString path = folder.path(QStringLiteral("fit.frm"));
        QCOMPARE(writeDesignFile(path, state.design, state.sheetFormat), QString());
        const QByteArray bytes = readAll(path);
        QCOMPARE(bytes.count("fit shrink 7.5 box"), 1);
        QCOMPARE(bytes.count("\r\nfit"), 1);   // the plain text has none

        FormDesign back;
        SheetFormat sheet;
        QCOMPARE(readDesignFile(path, back, sheet), DesignLoadStatus::Loaded);
        QCOMPARE(*back.text(1), *state.design.text(1));
        QCOMPARE(*back.text(2), *state.design.text(2));

        // A later version's line after the fitting line, or instead of it, is passed over.
        QByteArray future = bytes;
        future.replace("fit shrink 7.5 box\r\n", "fit shrink 7.5 box\r\nsomething new\r\n");
        const QString later = folder.write(QStringLiteral("later.frm"), future);
        FormDesign fromLater;
        QCOMPARE(readDesignFile(later, fromLater, sheet), DesignLoadStatus::Loaded);
        QCOMPARE(*fromLater.text(1), *state.design.text(1));
        QCOMPARE(*fromLater.text(2), *state.design.text(2));
    }

    // Every merged name prints inside its box when it shrinks to fit, centred on the
    // box when the box keeps its width; without them the long names run out of it.
    void mergedNamesStayInTheirBox_data()
    {
        QTest::addColumn<bool>("shrink");
        QTest::addColumn<bool>("fixedWidth");
        QTest::addColumn<bool>("inside");
        QTest::newRow("as before") << false << false << false;
        QTest::newRow("shrink to fit") << true << false << true;
        QTest::newRow("shrink, fixed width") << true << true << true;
    }

    void mergedNamesStayInTheirBox()
    {
        QFETCH(bool, shrink);
        QFETCH(bool, fixedWidth);
        QFETCH(bool, inside);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        TempFolder folder;
        AppState state = nameCard(shrink, fixedWidth);
        const QString design = folder.path(QStringLiteral("card.frm"));
        QCOMPARE(writeDesignFile(design, state.design, state.sheetFormat), QString());
        const QStringList names{"Al", "Bartholomew-Featherstonehaugh", "Maximiliana-Wolfeschlegelsteinhausen",
                                "Jo", "Anne-Marie-Montgomery-Smythe", "Christopher-Columbus-Ferdinand"};
        QByteArray data;
        for (const QString &name : names)
            data += "\"" + name.toUtf8() + "\"\r\n";
        const QString merge = folder.write(QStringLiteral("names.txt"), data);
        const QString pdf = folder.path(QStringLiteral("names.pdf"));
        // Names that run out of their box stop the print at its check: --force prints them.
        QStringList arguments{"--print", design, "--merge", merge, "--output", pdf};
        if (!inside)
            arguments << QStringLiteral("--force");
        QCOMPARE(runBatchPrint(arguments, QCoreApplication::applicationFilePath()), 0);
        const QList<PdfWord> words = pdfWords(pdf);
        QCOMPARE(words.size(), names.size());
        bool allInside = true;
        for (qsizetype at = 0; at < words.size(); ++at) {
            const PdfWord &word = words[at];
            // A name that runs past the paper's edge is cut there.
            int position = 0;
            for (qsizetype n = 0; n < names.size() && position == 0; ++n)
                position = names[n].startsWith(word.text) && word.text.size() > 1 ? int(n) + 1 : 0;
            if (word.text.size() <= 2)
                position = int(names.indexOf(word.text)) + 1;
            QVERIFY2(position > 0, qPrintable(word.text));
            const double left = (state.sheetFormat.labelOrigin(position).x() + kBoxLeft) / 20;
            const double right = left + kBoxWidth / 20;
            const bool fits = word.box.left() >= left - 0.5 && word.box.right() <= right + 0.5;
            allInside = allInside && fits;
            if (fixedWidth) {
                // Centred on the box, not on the name's own width.
                QVERIFY2(qAbs(word.box.center().x() - (left + right) / 2) < 1.5, qPrintable(word.text));
            }
        }
        QCOMPARE(allInside, inside);
    }
};

QTEST_MAIN(TextFitTest)
#include "tst_textfit.moc"
