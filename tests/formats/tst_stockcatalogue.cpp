/*
 * Checks how label stock descriptions in XML become sheet layouts in twips (1440 to the inch), and
 * how those products are then found by search. Two sources feed the tests: a small fixture folder,
 * whose products are known exactly, and the catalogue installed on the machine, which is held to a
 * few known layouts. Tests on bad input write one template file into a temporary folder and load
 * that folder alone. Most slots come in pairs: the one ending in _data fills a table, and Qt Test
 * runs its partner once for each row.
 */
#include "formats/StockCatalogue.h"
#include "formats/StockLength.h"
#include "formats/StockSearch.h"

#include "support/TempFolder.h"

#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

const QString kFixtures = QStringLiteral(QUILLET_FIXTURES "/stock");

// Loads the fixture folder on the first call and hands out the same object afterwards, so the
// slots share one catalogue and the product pointers they take from it stay valid for the whole
// run. It is const, so no test can change what a later one sees.
const StockCatalogue &fixtureCatalogue()
{
    static const StockCatalogue catalogue = StockCatalogue::load({kFixtures});
    return catalogue;
}

// One template file in a folder of its own (with the fixture paper sizes).
StockCatalogue catalogueOf(const TempFolder &folder, const QByteArray &templates)
{
    // The paper sizes have to sit in the folder before load runs, because the templates name their
    // sheet only as "A4". QFile::copy does not overwrite, so each call expects a fresh folder.
    QFile::copy(kFixtures + QStringLiteral("/paper-sizes.xml"), folder.path(QStringLiteral("paper-sizes.xml")));
    folder.write(QStringLiteral("test-templates.xml"), templates);
    return StockCatalogue::load({folder.folder()});
}

// Gives the fragments one common root element, so a test can set a bad template beside a good one
// and still have a well-formed file.
QByteArray templatesXml(const QByteArray &body)
{
    return "<?xml version=\"1.0\"?>\n<Glabels-templates>\n" + body + "\n</Glabels-templates>\n";
}

// The control sample, found as "Good 1". Its 3 columns of 70 mm fill the 210 mm of A4 and its 8
// rows of 37 mm take 296 of the 297 mm, so nothing in it gives cause for a note.
const QByteArray kGoodTemplate =
    "<Template brand=\"Good\" part=\"1\" size=\"A4\" _description=\"Labels\">"
    "<Label-rectangle id=\"0\" width=\"70mm\" height=\"37mm\">"
    "<Layout nx=\"3\" ny=\"8\" x0=\"0\" y0=\"0\" dx=\"70mm\" dy=\"37mm\"/></Label-rectangle></Template>";

// Turns search results, which are indices into products(), into names while keeping their order.
// The count cuts the list short, so a test can compare just the head of a long result; by default
// at most 100 names come back.
QStringList namesOf(const StockCatalogue &catalogue, const std::vector<int> &found, size_t count = 100)
{
    QStringList names;
    for (size_t at = 0; at < found.size() && at < count; ++at)
        names << catalogue.products()[size_t(found[at])].name();
    return names;
}

} // namespace

class StockCatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void lengthsConvertExactly_data()
    {
        QTest::addColumn<QString>("text");
        // The -1 can serve as a marker because no row expects a real length of -1 twip; the
        // negative row expects -720.
        QTest::addColumn<double>("twips");   // -1: not a length
        // Inches are multiplied by 1440: 2.625 × 1440 = 3780. Metric values go through 25.4 mm to
        // the inch, so 63.5 mm is 2.5 in, or 3600 twips. A point is 20 twips, so 280.9 gives 5618.
        QTest::newRow("inches") << "2.625in" << 3780.0;
        QTest::newRow("first column of 5160") << "0.15625in" << 225.0;
        QTest::newRow("millimetres") << "63.5mm" << 3600.0;
        QTest::newRow("a tenth of a millimetre") << "38.1mm" << 2160.0;
        QTest::newRow("centimetres") << "6.35cm" << 3600.0;
        QTest::newRow("points") << "72pt" << 1440.0;
        QTest::newRow("a bare number is points") << "280.9" << 5618.0;
        QTest::newRow("spaces around") << " 1 in " << 1440.0;
        QTest::newRow("exponent") << "5e-1in" << 720.0;
        // Times 20 this is still not zero, about 7.9e-15. QCOMPARE on doubles uses a relative
        // tolerance, which leaves no slack when one side is 0, so the row passes only if the
        // reader returns exactly zero.
        QTest::newRow("tiny exponent") << "3.93386e-16pt" << 0.0;
        QTest::newRow("negative") << "-0.5in" << -720.0;
        // Empty and blank text count as a length of zero, while a unit with no number is refused.
        // Templates with an empty attribute, such as the x0 of Zweckform 3490 below, depend on
        // this difference.
        QTest::newRow("empty is nothing") << "" << 0.0;
        QTest::newRow("blank is nothing") << "  " << 0.0;
        QTest::newRow("unit only") << "mm" << -1.0;
        QTest::newRow("unknown unit") << "3furlong" << -1.0;
        QTest::newRow("two points") << "1.2.3in" << -1.0;
        // The syntax is right but the number is beyond the range of a double, so it must come back
        // as no length and not as infinity.
        QTest::newRow("infinite") << "1e400mm" << -1.0;
    }
    void lengthsConvertExactly()
    {
        QFETCH(QString, text);
        QFETCH(double, twips);
        const auto read = stockLengthTwips(text);
        if (twips == -1.0) {
            // The message prints what was wrongly read. It goes through value_or because read
            // holds nothing when the row passes.
            QVERIFY2(!read, qPrintable(QString::number(read.value_or(0))));
            return;
        }
        QVERIFY(read);
        QCOMPARE(*read, twips);
    }

    // Well-known products of the installed catalogue against their published layouts.
    void installedProductsMatchTheirLayouts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("paper");
        // The order must match the list called got in the test function, since the two are
        // compared by position.
        QTest::addColumn<QList<double>>("sheet");   // left, top, width, height, column gap, row gap
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("inches");
        QTest::addColumn<QString>("equivalentOf");
        // Twips in a millimetre, about 56.69. Rows given in inches or points write their twips out
        // directly.
        const double mm = 1440 / 25.4;
        // The gap is the distance between label starts less the label's width: 4005 - 3780 = 225
        // twips. The rows touch, so their gap is 0.
        QTest::newRow("Avery 5160") << "Avery 5160" << "US Letter"
                                    << QList<double>{225, 720, 3780, 1440, 4005 - 3780, 0} << 3 << 10 << true << "";
        // The lower-case brand also checks that find ignores letter case. The product has the
        // layout of 5160 and still reports which part it was taken from.
        QTest::newRow("Avery 5260, the same stock by equiv")
            << "avery 5260" << "US Letter" << QList<double>{225, 720, 3780, 1440, 225, 0} << 3 << 10 << true << "5160";
        QTest::newRow("Avery L7163 by equiv, in points")
            << "Avery L7163" << "A4" << QList<double>{190, 860, 5618, 2160, 5840 - 5618, 0} << 2 << 7 << false << "7163";
        QTest::newRow("Ascom ABP-244, A4 in millimetres")
            << "Ascom ABP-244" << "A4" << QList<double>{6.8 * mm, 4.5 * mm, 63.5 * mm, 72 * mm, 3 * mm, 0} << 3 << 4
            << false << "";
        // Three labels of 3980 twips make 11940, a little more than the 11905.5 of A4's width. The
        // product must still count as exact and keep A4 as its paper.
        QTest::newRow("Herma 4464, gaps of zero")
            << "Herma 4464" << "A4" << QList<double>{0, 0, 3980, 2100, 0, 0} << 3 << 8 << false << "";
        QTest::newRow("Zweckform 3490, an empty x0")
            << "Zweckform 3490" << "A4" << QList<double>{0, 251.14, 3968.5, 2040.94, 0, 0} << 3 << 8 << false << "";
    }
    void installedProductsMatchTheirLayouts()
    {
        QFETCH(QString, name);
        QFETCH(QString, paper);
        QFETCH(QList<double>, sheet);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(bool, inches);
        QFETCH(QString, equivalentOf);
        const StockCatalogue &catalogue = StockCatalogue::installed();
        // This catalogue comes from the machine and not from the fixtures. Checking its size first
        // makes a missing package fail with a clear message instead of as an unknown product
        // further down.
        QVERIFY2(catalogue.products().size() > 1700, "the glabels-data package is not installed");
        const StockProduct *product = catalogue.find(name);
        QVERIFY(product);
        QCOMPARE(product->paperName, paper);
        QVERIFY(product->exact());
        QCOMPARE(product->equivalentOf, equivalentOf);
        const SheetFormat format = product->sheetFormat();
        const QList<double> got = {format.sheetLeftMargin, format.sheetTopMargin, format.labelWidth,
                                   format.labelHeight, format.columnGap, format.rowGap};
        // A hundredth of a twip is allowed because the format holds floats and the millimetre rows
        // have no exact value: 4.5 mm is 255.118... twips.
        for (int at = 0; at < got.size(); ++at)
            QVERIFY2(qAbs(got[at] - sheet[at]) < 0.01,
                     qPrintable(QStringLiteral("value %1: %2, expected %3").arg(at).arg(got[at]).arg(sheet[at])));
        // The counts are 16-bit in the format, and QCOMPARE wants the same type on both sides,
        // hence the cast to int.
        QCOMPARE(int(format.columnCount), columns);
        QCOMPARE(int(format.rowCount), rows);
        QCOMPARE(format.inches(), inches);
    }

    void fixtureProducts()
    {
        const StockCatalogue &catalogue = fixtureCatalogue();
        // The damaged file is skipped whole, with a note; the good one is read.
        QCOMPARE(catalogue.products().size(), size_t(8));
        QVERIFY(!catalogue.find(u"Broken 1"));
        QCOMPARE(catalogue.notes().size(), 1);
        QVERIFY(catalogue.notes().first().contains(QStringLiteral("damaged-templates.xml: skipped, not well-formed XML")));

        // The part is M21 in the catalogue, so this lookup succeeds only if find ignores both
        // letter case and the hyphen.
        const StockProduct *m21 = catalogue.find(u"ACME m-21");
        QVERIFY(m21);
        QVERIFY(qAbs(m21->paper.width() - 210 * 1440 / 25.4) < 1e-5);
        QVERIFY(qAbs(m21->paper.height() - 297 * 1440 / 25.4) < 1e-5);
        QCOMPARE(m21->labelSizeText(), QStringLiteral("63.5 × 38.1 mm"));
        const SheetFormat sheet = m21->sheetFormat();
        QCOMPARE(sheet.labelWidth, 3600.0f);
        QCOMPARE(sheet.labelHeight, 2160.0f);
        // 2.54 mm is a tenth of an inch, 144 twips. The expected value is worked out in double and
        // then cast to float, so it is rounded the same way as the stored one.
        QCOMPARE(sheet.columnGap, float(2.54 * 1440 / 25.4));
        QCOMPARE(sheet.sheetLeftMargin, float(7.2 * 1440 / 25.4));
        QVERIFY(!sheet.inches());
        QCOMPARE(m21->editorCaption(), QStringLiteral("Form Editor (Acme M21 Mailing Labels 63.5 × 38.1 mm, 3 c, 7 r)"));

        const StockProduct *points = catalogue.find(u"Acme P8");
        // P8 is described in points, and its gap too is what remains of the distance between
        // columns: 5940 - 5618 = 322 twips.
        QCOMPARE(points->sheetFormat().columnGap, 5940.0f - 5618.0f);
        QCOMPARE(points->sheetFormat().sheetTopMargin, 860.0f);

        const StockProduct *other = catalogue.find(u"Acme OV55");
        // A sheet of a size of its own gets a name made from its measures. 5 × 7 in is 7200 ×
        // 10080 twips.
        QCOMPARE(other->paperName, QStringLiteral("5 × 7 in"));
        QCOMPARE(other->paper, QSizeF(7200, 10080));
    }

    // A product named by equiv takes the sheet of the product it names, through a
    // chain, and keeps its own description where it has one.
    void equivalentsResolve()
    {
        const StockCatalogue &catalogue = fixtureCatalogue();
        const StockProduct *source = catalogue.find(u"Acme 100");
        // 100-C refers to 100-B, which refers to 100, so the second name passes only if equiv is
        // followed for more than one step.
        for (const char16_t *name : {u"Acme 100-B", u"Acme 100-C"}) {
            const StockProduct *product = catalogue.find(name);
            QVERIFY(product);
            QCOMPARE(product->sheetFormat(), source->sheetFormat());
            QCOMPARE(product->paperName, QStringLiteral("US Letter"));
            QCOMPARE(product->layouts, source->layouts);
        }
        QCOMPARE(catalogue.find(u"Acme 100-B")->description, QStringLiteral("Address Labels"));
        QCOMPARE(catalogue.find(u"Acme 100-C")->description, QStringLiteral("Clear Address Labels"));
        // The field keeps the direct reference, 100-B, and not the end of the chain, although the
        // layout comes from 100.
        QCOMPARE(catalogue.find(u"Acme 100-C")->equivalentOf, QStringLiteral("100-B"));
    }

    // What the layout model cannot hold is said, with what is used instead.
    void approximationsAreShown_data()
    {
        QTest::addColumn<QString>("name");
        // An empty text stands for a product the layout model holds exactly; the test function
        // derives the expected exact() from it.
        QTest::addColumn<QString>("used");
        QTest::addColumn<int>("labelsUsed");
        QTest::newRow("rectangle") << "Acme 100" << "" << 30;
        QTest::newRow("round") << "Acme R20"
                               << "Round labels: the card is their bounding rectangle, 1.5 × 1.5 in" << 20;
        // A product can have more than one reason, and they are joined by a semicolon. Each of the
        // two layouts holds one CD, so using only the first gives 1 of 2 labels.
        QTest::newRow("two layouts of CDs")
            << "Acme CD2"
            << "CD/DVD labels: the card is their bounding rectangle, 117 × 117 mm; "
               "2 layouts on the sheet: the first is used, 1 of 2 labels" << 1;
        QTest::newRow("oval") << "Acme OV55" << "Oval labels: the card is their bounding rectangle, 1.5 × 0.75 in" << 24;
    }
    void approximationsAreShown()
    {
        QFETCH(QString, name);
        QFETCH(QString, used);
        QFETCH(int, labelsUsed);
        const StockProduct *product = fixtureCatalogue().find(name);
        QVERIFY(product);
        QCOMPARE(product->exact(), used.isEmpty());
        QCOMPARE(product->approximation(), used);
        QCOMPARE(product->labelsUsed(), labelsUsed);
        const SheetFormat sheet = product->sheetFormat();
        QCOMPARE(sheet.labelWidth, float(product->labelWidth));
        // Ties the count shown to the user to the sheet really produced: Acme 100 must have rows ×
        // columns = 30, and the CD sheet 1 × 1.
        QCOMPARE(int(sheet.rowCount) * sheet.columnCount, labelsUsed);
    }

    // Damaged and hostile files: the file or the template is skipped with a note,
    // the rest of the catalogue still loads.
    void damagedTemplatesAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("note");      // the one note expected
        // Separates the two sizes of damage. A fault in the XML itself costs the whole file, while
        // a fault inside one template costs that template only.
        QTest::addColumn<bool>("goodKept");     // the good template beside it is read

        // The first 200 bytes end inside the Layout tag, in the middle of its dx attribute, so not
        // even the first template is complete.
        QTest::newRow("truncated") << templatesXml(kGoodTemplate).left(200) << "not well-formed XML" << false;
        // The length is passed because the data contains zero bytes, at which a plain C string
        // would end.
        QTest::newRow("not XML") << QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 16) << "not well-formed XML" << false;
        QTest::newRow("empty file") << QByteArray() << "not well-formed XML" << false;
        QTest::newRow("another root")
            << QByteArray("<Glabels-paper-sizes/>") << "its root element is Glabels-paper-sizes" << false;
        // The good template has already been read in full when the extra element turns up, yet it
        // must not be kept. Products of a file may therefore join the catalogue only after its end
        // was reached without an error.
        QTest::newRow("junk after the root") << templatesXml(kGoodTemplate) + "<extra/>" << "not well-formed XML" << false;
        // Each entity repeats the one before ten times: a is 10 characters, b 100, c 1000, d
        // 10,000 and e 100,000. The file must be refused like any malformed one instead of
        // yielding a product with a huge brand.
        QTest::newRow("entity expansion")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
                          "<Glabels-templates><Template brand=\"&e;\" part=\"1\"/></Glabels-templates>")
            << "not well-formed XML" << false;
        // With no brand there is no full name to report, so the note has only the part number, 9.
        QTest::newRow("no brand")
            << templatesXml(kGoodTemplate + "<Template part=\"9\" size=\"A4\"><Label-round radius=\"1in\">"
                                            "<Layout nx=\"1\" ny=\"1\" x0=\"0\" y0=\"0\"/></Label-round></Template>")
            << "9: skipped, a template without brand or part" << true;
        QTest::newRow("no layout")
            << templatesXml(kGoodTemplate + "<Template brand=\"X\" part=\"9\"><Label-round radius=\"1in\"/></Template>")
            << "X 9: skipped, no layout" << true;
        QTest::newRow("no label shape")
            << templatesXml(kGoodTemplate + "<Template brand=\"X\" part=\"9\" size=\"A4\"/>")
            << "X 9: skipped, no label shape" << true;
        QTest::newRow("width not a length")
            << templatesXml(kGoodTemplate + "<Template brand=\"X\" part=\"9\"><Label-rectangle width=\"wide\" height=\"1in\">"
                                            "<Layout nx=\"1\" ny=\"1\"/></Label-rectangle></Template>")
            << "X 9: skipped, width \"wide\" is not a length" << true;
        QTest::newRow("negative height")
            << templatesXml(kGoodTemplate + "<Template brand=\"X\" part=\"9\"><Label-rectangle width=\"1in\" height=\"-1in\">"
                                            "<Layout nx=\"1\" ny=\"1\"/></Label-rectangle></Template>")
            << "X 9: skipped, height \"-1in\" is out of range" << true;
        // 63360 inches is 91,238,400 twips. It parses as a length, so the range check has to catch
        // it, with a note that differs from the one for "wide".
        QTest::newRow("a mile wide")
            << templatesXml(kGoodTemplate + "<Template brand=\"X\" part=\"9\"><Label-rectangle width=\"63360in\" height=\"1in\">"
                                            "<Layout nx=\"1\" ny=\"1\"/></Label-rectangle></Template>")
            << "X 9: skipped, width \"63360in\" is out of range" << true;
        QTest::newRow("a million columns")
            << templatesXml(kGoodTemplate + "<Template brand=\"X\" part=\"9\"><Label-rectangle width=\"1in\" height=\"1in\">"
                                            "<Layout nx=\"1000000\" ny=\"1\"/></Label-rectangle></Template>")
            << "X 9: skipped, nx \"1000000\" is not a count from 1 to 1000" << true;
        // The reference holds just a part number and is looked up under the template's own brand,
        // which is why the note speaks of Good 404.
        QTest::newRow("equiv to nothing")
            << templatesXml(kGoodTemplate + "<Template brand=\"Good\" part=\"2\" equiv=\"404\"/>")
            << "Good 2: skipped, refers by equiv to Good 404, which is not in the catalogue" << true;
        // Good 2 leads to Good 3 and back to Good 2. Following the chain has to stop there, and
        // the first note is about the template that comes first in the file.
        QTest::newRow("equiv in a circle")
            << templatesXml(kGoodTemplate + "<Template brand=\"Good\" part=\"2\" equiv=\"3\"/>"
                                            "<Template brand=\"Good\" part=\"3\" equiv=\"2\"/>")
            << "Good 2: skipped, its equiv chain comes back to itself" << true;
    }
    void damagedTemplatesAreSkipped()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, note);
        QFETCH(bool, goodKept);
        TempFolder folder;
        const StockCatalogue catalogue = catalogueOf(folder, xml);
        QVERIFY(!catalogue.notes().isEmpty());
        // Only the first note is compared, as one fault may lead to more: in the circle, Good 3
        // cannot be resolved either. On failure all notes are printed.
        QVERIFY2(catalogue.notes().first().contains(note), qPrintable(catalogue.notes().join(u'\n')));
        QVERIFY(catalogue.notes().first().startsWith(folder.path(QStringLiteral("test-templates.xml"))));
        QCOMPARE(catalogue.find(u"Good 1") != nullptr, goodKept);
        // Whatever was skipped, a product that did get in must have at least one layout.
        for (const StockProduct &product : catalogue.products())
            QVERIFY(!product.layouts.empty());
    }

    // The user's folder comes first: their product of the same name wins.
    void firstFolderWins()
    {
        TempFolder user;
        // The user's folder has no paper sizes of its own, so "A4" has to be found among those of
        // the fixture folder. Sizes are therefore shared between the folders of one load.
        user.write(QStringLiteral("mine.template"),
                   templatesXml("<Template brand=\"Acme\" part=\"100\" size=\"A4\" _description=\"Mine\">"
                                "<Label-rectangle width=\"1in\" height=\"1in\"><Layout nx=\"1\" ny=\"1\"/>"
                                "</Label-rectangle></Template>"));
        const StockCatalogue catalogue = StockCatalogue::load({user.folder(), kFixtures});
        QCOMPARE(catalogue.find(u"Acme 100")->description, QStringLiteral("Mine"));
        // Its equivalents follow the user's product too.
        QCOMPARE(catalogue.find(u"Acme 100-B")->labelWidth, 1440.0);
        QCOMPARE(catalogue.find(u"Acme 100-B")->paperName, QStringLiteral("A4"));
    }

    void searchRanksPartNumbersAndWords_data()
    {
        QTest::addColumn<QString>("query");
        // May be shorter than the full result: the empty query finds 8 products and names only the
        // first five here.
        QTest::addColumn<QStringList>("first");   // the first results, in order
        QTest::addColumn<int>("count");
        QTest::newRow("whole part number first, then its start, then inside")
            << "100" << QStringList{"Acme 100", "Acme 100-B", "Acme 100-C"} << 3;
        QTest::newRow("part number written loosely") << "m-21" << QStringList{"Acme M21"} << 1;
        QTest::newRow("brand and a word") << "acme address"
                                          << QStringList{"Acme 100", "Acme 100-B", "Acme 100-C"} << 3;
        QTest::newRow("a word's start") << "clea" << QStringList{"Acme 100-C"} << 1;
        QTest::newRow("a size in millimetres") << "63.5" << QStringList{"Acme M21"} << 1;
        QTest::newRow("a size in inches") << "2.625" << QStringList{"Acme 100", "Acme 100-B", "Acme 100-C"} << 3;
        QTest::newRow("letter case and spaces") << "  ROUND  labels " << QStringList{"Acme R20"} << 1;
        QTest::newRow("every word must match") << "acme zebra" << QStringList{} << 0;
        QTest::newRow("empty: everything by brand and part")
            << "" << QStringList{"Acme 100", "Acme 100-B", "Acme 100-C", "Acme CD2", "Acme M21"} << 8;
    }
    void searchRanksPartNumbersAndWords()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, first);
        QFETCH(int, count);
        const StockSearch search(fixtureCatalogue());
        // The empty second and third fields mean any paper and any shape, so only the words
        // decide.
        const std::vector<int> found = search.find({query, {}, {}});
        QCOMPARE(int(found.size()), count);
        QCOMPARE(namesOf(fixtureCatalogue(), found, size_t(first.size())), first);
    }

    void searchFilters()
    {
        const StockSearch search(fixtureCatalogue());
        // Papers are ordered by how many products use them: four on US Letter, three on A4, one on
        // 5 × 7 in. The extra parentheses are needed because the preprocessor would take the
        // commas inside the braces as separators of macro arguments.
        QCOMPARE(search.paperNames(), (QStringList{"US Letter", "A4", "5 × 7 in"}));
        QCOMPARE(namesOf(fixtureCatalogue(), search.find({QString(), QStringLiteral("A4"), {}})),
                 (QStringList{"Acme CD2", "Acme M21", "Acme P8"}));
        QCOMPARE(namesOf(fixtureCatalogue(), search.find({QStringLiteral("labels"), {}, StockShape::Round})),
                 QStringList{"Acme R20"});
        // The filters narrow each other: A4 alone gives three products, and the shape leaves one
        // of them.
        QCOMPARE(namesOf(fixtureCatalogue(), search.find({QString(), QStringLiteral("A4"), StockShape::Cd})),
                 QStringList{"Acme CD2"});
    }

    // On the installed catalogue, a part number's own product comes first and its
    // equivalents follow.
    void installedSearch()
    {
        const StockCatalogue &catalogue = StockCatalogue::installed();
        const StockSearch search(catalogue);
        const QStringList found = namesOf(catalogue, search.find({QStringLiteral("5160"), {}, {}}));
        QVERIFY(found.size() > 5);
        QCOMPARE(found.first(), QStringLiteral("Avery 5160"));
        QVERIFY(found.contains(QStringLiteral("Avery 5260")));   // by equiv
        const QStringList address = namesOf(catalogue, search.find({QStringLiteral("avery address"), {}, {}}));
        // namesOf stops at 100 names, so 5160 has to be among the first hundred results and not
        // just somewhere in the list.
        QVERIFY(address.contains(QStringLiteral("Avery 5160")));
        for (const QString &name : address)
            QVERIFY(name.startsWith(QStringLiteral("Avery ")));
        QCOMPARE(namesOf(catalogue, search.find({QStringLiteral("l7163"), {}, {}}), 1),
                 QStringList{"Avery L7163"});
    }
};

// Needs no display, since the catalogue and the search use no widgets. The moc output is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(StockCatalogueTest)
#include "tst_stockcatalogue.moc"
