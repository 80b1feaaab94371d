/*
 * Writes designs with bar-code objects to disk and reads them back, comparing objects first and
 * then bytes. One test builds its design in code from the symbology table; the other starts from
 * hand-written bytes whose tag has no matching symbology. Both end by saving what was loaded, so a
 * loss in the reader or the writer shows as a byte difference.
 */
#include "model/BarcodeTag.h"
#include "model/DesignFile.h"

#include "support/TempFolder.h"

#include <QtTest>

using namespace quillet;

namespace {

// One bar-code object of every symbology (QR Code twice, at two levels, and one EAN-13
// without its text line), with merged and counted data among them.
FormDesign everySymbology()
{
    FormDesign design;
    int index = 0;
    // The index goes up before use, so objects are numbered from 1 and the first lies at left 100,
    // the second at 200. The tag alone carries the symbology; the object is otherwise an ordinary
    // text label.
    const auto add = [&](const BarcodeSpec &spec, const QString &caption) {
        design.createText(++index);
        TextObject *object = design.text(index);
        object->tag = barcodeTag(spec);
        object->caption = caption;
        object->linkItem = QStringLiteral("1");
        object->left = 100 * index;
        object->width = 2880;
        object->height = 720;
    };
    for (const SymbologyInfo &info : symbologies())
        add({info.symbology, QrErrorCorrection::M, info.offersText}, QString::fromLatin1(info.sampleData));
    add({Symbology::QrCode, QrErrorCorrection::H, false}, QStringLiteral("*Import*[6]"));
    add({Symbology::Ean13, QrErrorCorrection::M, false}, QStringLiteral("*Numbering* 400638133390"));
    design.setObjectCount(index);
    return design;
}

} // namespace

class BarcodeFileTest : public QObject {
    Q_OBJECT
private slots:
    void everySymbologySurvivesARoundTrip()
    {
        const FormDesign design = everySymbology();
        SheetFormat sheet;
        test::TempFolder folder;
        QCOMPARE(writeDesignFile(folder.path("codes.frm"), design, sheet), QString());
        // The symbology is the tag line of the text record.
        QVERIFY(folder.read("codes.frm").contains("\r\nbarcode:qr;ecc=H\r\n"));
        // The option appears because this EAN-13 was added with its text line off.
        QVERIFY(folder.read("codes.frm").contains("\r\nbarcode:ean13;hrt=0\r\n"));

        FormDesign back;
        SheetFormat backSheet;
        QCOMPARE(readDesignFile(folder.path("codes.frm"), back, backSheet), DesignLoadStatus::Loaded);
        QCOMPARE(back.textIndexes(), design.textIndexes());
        for (int index : design.textIndexes()) {
            QCOMPARE(back.text(index)->tag, design.text(index)->tag);
            QCOMPARE(back.text(index)->caption, design.text(index)->caption);
            // Two empty results would also compare equal, so the next check demands that the tag
            // was really understood.
            QCOMPARE(barcodeSpecOf(back.text(index)->tag), barcodeSpecOf(design.text(index)->tag));
            QVERIFY(barcodeSpecOf(back.text(index)->tag).has_value());
        }
        QCOMPARE(writeDesignFile(folder.path("again.frm"), back, backSheet), QString());
        // Equal bytes depend on add() giving each object the code "1": an empty code would be read
        // as "0" and change the second file.
        QCOMPARE(folder.read("again.frm"), folder.read("codes.frm"));
    }

    // A symbology from a newer program opens as a text label with its caption, and a
    // save gives the same file back, the newer tag included.
    void unknownSymbologyOpensAsText()
    {
        QByteArray bytes = "FORMAT2\r\nTrue\r\nFalse\r\n720\r\n720\r\n5040\r\n2880\r\n5\r\n2\r\n0\r\n0\r\n\r\n\r\n";
        bytes += "*TEXT*\r\n1\r\nMAXI 1\r\nsecond line\r\n*PROPERTIES*\r\n9\r\nArial\r\n9\r\nFalse\r\nFalse\r\n"
                 "False\r\n\r\n-2147483640\r\n0\r\n240\r\n240\r\n2880\r\n2880\r\nFalse\r\n1\r\n16777215\r\n"
                 "0\r\n1\r\nbarcode:maxicode;mode=2\r\n1\r\n\r\n";
        test::TempFolder folder;
        const QString path = folder.write("newer.frm", bytes);
        FormDesign design;
        SheetFormat sheet;
        QCOMPARE(readDesignFile(path, design, sheet), DesignLoadStatus::Loaded);
        QVERIFY(design.text(1));
        QCOMPARE(design.labelKind(1), std::optional<ObjectKind>(ObjectKind::Text));
        QCOMPARE(design.text(1)->caption, QStringLiteral("MAXI 1\r\nsecond line"));
        // No specification comes out of the tag, yet the tag string stays in the object, which is
        // what lets the save below match.
        QCOMPARE(barcodeSpecOf(design.text(1)->tag), std::nullopt);
        QCOMPARE(writeDesignFile(folder.path("saved.frm"), design, sheet), QString());
        QCOMPARE(folder.read("saved.frm"), bytes);
    }
};

QTEST_MAIN(BarcodeFileTest)
#include "tst_barcodefile.moc"
