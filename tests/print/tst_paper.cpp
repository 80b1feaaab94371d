/*
 * Checks how a paper is picked for a label sheet and how a paper given as text is parsed. Data
 * functions list sheets or texts with the paper size expected in points, and the matching tests
 * pass them through paperForSheet or paperFromText and compare full page sizes. Sheet measurements
 * are twips, 20 to a point, so an expected size follows from margins, labels and gaps added up and
 * divided by 20. The tests share no state.
 */
#include "print/Paper.h"

#include "formats/StandardFormats.h"

#include <QtTest>

using namespace quillet;

// Test data columns hold their values by meta type, so SheetFormat must be declared before
// addColumn and QFETCH name it.
Q_DECLARE_METATYPE(quillet::SheetFormat)

namespace {

QSizeF points(const QPageLayout &paper)
{
    return paper.fullRect(QPageLayout::Point).size();
}

// The measurements are twips whichever unit is chosen; the flag changes which paper is preferred,
// not the numbers. Rows and columns are narrowed to qint16, so 32767 is the largest count that can
// be passed.
SheetFormat customSheet(bool inches, double left, double top, double width, double height,
                        int rows, int columns, double columnGap = 0, double rowGap = 0)
{
    SheetFormat sheet;
    sheet.setUnit(inches);
    sheet.sheetLeftMargin = float(left);
    sheet.sheetTopMargin = float(top);
    sheet.labelWidth = float(width);
    sheet.labelHeight = float(height);
    sheet.rowCount = qint16(rows);
    sheet.columnCount = qint16(columns);
    sheet.columnGap = float(columnGap);
    sheet.rowGap = float(rowGap);
    return sheet;
}

} // namespace

class PaperTest : public QObject {
    Q_OBJECT
private slots:
    // Every standard format prints on its own paper: the label stock on Letter, the
    // four page formats on A4, Letter, Legal and Executive.
    void standardFormatsFindTheirPaper_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QSizeF>("paper");
        const QSizeF letter(612, 792);
        // Row numbers are positions in standardFormats(), so a format inserted or moved there
        // shifts the papers expected here.
        for (int row = 0; row < 7; ++row)
            QTest::addRow("%s", standardFormats()[row].menuName) << row << letter;
        QTest::newRow("A4") << 7 << QSizeF(595, 842);
        QTest::newRow("Letter") << 8 << letter;
        QTest::newRow("Legal") << 9 << QSizeF(612, 1008);
        QTest::newRow("Executive") << 10 << QSizeF(522, 756);
    }
    void standardFormatsFindTheirPaper()
    {
        QFETCH(int, row);
        QFETCH(QSizeF, paper);
        SheetFormat sheet;
        applyStandardFormat(standardFormats()[row], sheet);
        const QPageLayout chosen = paperForSheet(sheet);
        QCOMPARE(chosen.orientation(), QPageLayout::Portrait);
        QCOMPARE(points(chosen).toSize(), paper.toSize());
    }

    void customLayoutsTakeTheSmallestPaperThatHoldsThem_data()
    {
        QTest::addColumn<SheetFormat>("sheet");
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<bool>("landscape");
        // 3 x 7 labels of 63.5 x 38.1 mm, 15.15 mm from the top: too tall for Letter.
        QTest::newRow("A4 address labels")
            << customSheet(false, 408.2, 858.9, 3600, 2160, 7, 3, 144) << QSizeF(595, 842) << false;
        // 720 + 2 x 5040 + 720 is 11520 twips, 576 points wide, and 720 + 4 x 2880 + 720 is 648
        // points high. That fits both A4 and Letter but not Executive, 522 points wide, so the
        // unit decides.
        QTest::newRow("in millimetres, A4 before Letter")
            << customSheet(false, 720, 720, 5040, 2880, 4, 2) << QSizeF(595, 842) << false;
        QTest::newRow("in inches, Letter before A4")
            << customSheet(true, 720, 720, 5040, 2880, 4, 2) << QSizeF(612, 792) << false;
        // A file may carry both unit flags or neither: the inch flag alone decides.
        SheetFormat bothFlags = customSheet(false, 720, 720, 5040, 2880, 4, 2);
        bothFlags.inchFormat = bothFlags.metricFormat = QStringLiteral("True");
        QTest::newRow("both unit flags true: inches") << bothFlags << QSizeF(612, 792) << false;
        SheetFormat noFlag = customSheet(true, 720, 720, 5040, 2880, 4, 2);
        noFlag.inchFormat = noFlag.metricFormat = QStringLiteral("False");
        QTest::newRow("both unit flags false: millimetres") << noFlag << QSizeF(595, 842) << false;
        QTest::newRow("small: Executive") << customSheet(true, 360, 360, 2880, 1440, 2, 2)
                                          << QSizeF(522, 756) << false;
        // 360 + 6 x 2880 + 360 is 18000 twips, 900 points: past Letter's 792 and A4's 842 but
        // within Legal's 1008.
        QTest::newRow("13 inches tall: Legal") << customSheet(true, 360, 360, 5040, 2880, 6, 2)
                                               << QSizeF(612, 1008) << false;
        // 756 x 576 points: too wide for the upright papers, and too high for Executive turned,
        // which has 522.
        QTest::newRow("wide: Letter turned") << customSheet(true, 360, 360, 14400, 5400, 2, 1)
                                             << QSizeF(792, 612) << true;
        // The margins are repeated on the far sides: 720 + 14400 + 720 by 720 + 28800 + 720.
        QTest::newRow("larger than Legal: its own size")
            << customSheet(true, 720, 720, 14400, 28800, 1, 1) << QSizeF(15840 / 20.0, 30240 / 20.0) << false;
        // 32767 labels of an inch each make a side of over two million points, so the sheet's own
        // size cannot become the page.
        QTest::newRow("larger than a PDF page: the locale's paper")
            << customSheet(true, 0, 0, 1440, 1440, 32767, 32767) << points(localPaper()) << false;
    }
    void customLayoutsTakeTheSmallestPaperThatHoldsThem()
    {
        QFETCH(SheetFormat, sheet);
        QFETCH(QSizeF, paper);
        QFETCH(bool, landscape);
        const QPageLayout chosen = paperForSheet(sheet);
        QCOMPARE(chosen.orientation() == QPageLayout::Landscape, landscape);
        // fullRect follows the orientation, so a turned Letter reads as 792 x 612 and the expected
        // size is given turned too.
        const QSizeF got = points(chosen);
        QVERIFY2(qAbs(got.width() - paper.width()) < 1 && qAbs(got.height() - paper.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
        QCOMPARE(chosen.margins(), QMarginsF());
    }

    void namedPaper_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSizeF>("paper");   // empty: refused
        QTest::newRow("Legal") << "Legal" << QSizeF(612, 1008);
        QTest::newRow("lower case a4") << "a4" << QSizeF(595, 842);
        QTest::newRow("Executive is 7.25 x 10.5 in") << "executive" << QSizeF(522, 756);
        QTest::newRow("A5") << "A5" << QSizeF(420, 595);
        // 100 mm is 100 / 25.4 x 72 = 283.5 points. A size with no unit counts as millimetres.
        QTest::newRow("millimetres") << "100x150" << QSizeF(283.5, 425.2);
        QTest::newRow("millimetres named") << "100 x 150mm" << QSizeF(283.5, 425.2);
        QTest::newRow("inches") << "8.5x14in" << QSizeF(612, 1008);
        QTest::newRow("unknown name") << "Napkin" << QSizeF();
        QTest::newRow("no height") << "100x" << QSizeF();
        QTest::newRow("too small") << "2x3" << QSizeF();
        QTest::newRow("too large") << "100x5000" << QSizeF();
    }
    void namedPaper()
    {
        QFETCH(QString, text);
        QFETCH(QSizeF, paper);
        const std::optional<QPageLayout> parsed = paperFromText(text);
        // A default QSizeF counts as empty, so refused rows expect no value, and the early return
        // keeps the optional from being read without one.
        QCOMPARE(parsed.has_value(), !paper.isEmpty());
        if (!parsed)
            return;
        const QSizeF got = points(*parsed);
        QVERIFY2(qAbs(got.width() - paper.width()) < 1 && qAbs(got.height() - paper.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
    }
};

QTEST_APPLESS_MAIN(PaperTest)
#include "tst_paper.moc"
