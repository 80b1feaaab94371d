/*
 * Drives the editor window with simulated keys, clicks and drags, and checks what lines, shapes
 * and images become in the design, on the card, on a printed page and in a saved file. The tests
 * share the global appState(): init() replaces it before each run, then a test builds an Editor,
 * queues answers in its prompts, acts on it and reads the design back. Picture files are generated
 * in a temporary folder, with sizes chosen so that the expected twips can be worked out by hand.
 * Positions and sizes are in twips, 1440 to the inch, and the Editor helper fixes 15 of them to a
 * screen pixel. PrintedPage changes the sheet in appState() as it is built, so it has to be made
 * after init() and before printing.
 */
#include "app/AppState.h"
#include "app/RunFromState.h"
#include "app/Startup.h"
#include "app/ui/MainFrame.h"
#include "components/ImageComponent.h"
#include "editor/DesignEdits.h"
#include "editor/ui/DesignSurface.h"
#include "editor/ui/FormEditor.h"
#include "editor/ui/SelectionController.h"
#include "editor/ui/ToolBar.h"
#include "model/DesignFile.h"
#include "panels/ui/GraphicsPanel.h"
#include "print/PrintRun.h"
#include "print/PrinterDevice.h"

#include "../../support/CodesAsRead.h"
#include "../../support/EditorWindow.h"
#include "../../support/TempFolder.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QToolButton>
#include <QtTest>

using namespace quillet;

namespace {

// Indexes start at 1 in each space, so these two refs share the number 1 and still name different
// objects.
const ObjectRef kFirstLabel{IndexSpace::Label, 1};
const ObjectRef kFirstImage{IndexSpace::Graphics, 1};

// A raster file of a given pixel size and resolution (0: none stated).
QString writePng(const test::TempFolder &folder, const QString &name, QSize size, double dpi)
{
    // RGB32 has no alpha channel, so the colours set here are read back as plain opaque red and
    // white.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A red left half tells which way the picture is turned.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    if (dpi > 0) {
        // Image files state resolution per metre in whole numbers, so the value is rounded: 200
        // dpi is 200 / 0.0254 = 7874 dots per metre, and 1 dpi becomes 39.
        image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    }
    const QString path = folder.path(name);
    // A failed save gives an empty string, as a failed reopening does below. A caller can tell it
    // from a real path with isEmpty().
    if (!image.save(path))
        return {};
    if (dpi > 0)
        return path;
    // No resolution: the writer always states one, so its chunk is taken out.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    file.close();
    // A PNG chunk is a 4-byte length, a 4-byte type, its data and a 4-byte checksum. The search
    // finds the type, so the chunk starts 4 bytes earlier, and 4 + 4 + 9 + 4 = 21 bytes go. Taking
    // out less would leave the following chunks misaligned. The test for at least 4 also covers
    // -1, when the chunk is not found.
    const qsizetype at = bytes.indexOf("pHYs");
    if (at >= 4)
        bytes.remove(at - 4, 4 + 4 + 9 + 4);
    // Writes under the same name again, so the shortened bytes take the place of the file saved
    // above.
    return folder.write(name, bytes);
}

// A vector picture twice as wide as it is high. Its 200 x 100 units are expected to become 720 x
// 360 twips, the same 3.6 twips a unit as a pixel of a raster file without a resolution.
QString writeSvg(const test::TempFolder &folder)
{
    return folder.write("picture.svg",
                        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                        "<rect width='200' height='100' fill='blue'/></svg>");
}

// The design printed on a 2 x 2 inch image at 300 dpi, on a one-label sheet with its
// card at (720, 720) twips; pixel(x, y) reads at label twips.
struct PrintedPage {
    QImage paper{600, 600, QImage::Format_RGB32};
    PrintedPage()
    {
        // Sets the global sheet format, not a copy, so the values stay in force for the rest of
        // the test. With a margin of 720 and a label of 1440 twips the card covers the middle
        // square inch of the paper.
        SheetFormat &sheet = appState().sheetFormat;
        sheet.sheetLeftMargin = sheet.sheetTopMargin = 720;
        sheet.labelWidth = sheet.labelHeight = 1440;
        sheet.rowCount = sheet.columnCount = 1;
        paper.fill(Qt::white);
        // The resolution has to agree with the pixel size: 600 pixels at 300 dpi are 2 inches,
        // which is the 2880 twips given to the device in print().
        paper.setDotsPerMeterX(qRound(300 / 0.0254));
        paper.setDotsPerMeterY(qRound(300 / 0.0254));
    }
    bool print()
    {
        // The device paints straight into paper, so the pixels can be read as soon as run()
        // returns. A second print() would draw over the first, which is why a test comparing two
        // states makes two pages.
        PrinterDevice device(&paper, QSizeF(2880, 2880));
        PrintRun run = printRunOf(appState(), device);
        return run.run() == PrintOutcome::Printed;
    }
    // At 300 dpi a pixel is 1440 / 300 = 4.8 twips, and 720 is the sheet margin. Label point 190
    // is read at (720 + 190) / 4.8 = 189.6, so pixel 190.
    QRgb pixel(double x, double y) const { return paper.pixel(qRound((720 + x) / 4.8), qRound((720 + y) / 4.8)); }
};

// The editor window at 15 twips a pixel, with the mark drags of these tests.
struct Editor : test::EditorWindow {
    // Set after the base window is built and in each test, so the pixel sums below hold whatever
    // scale was there before: 720 twips are 48 pixels.
    Editor() { appState().pixelWidthTwips = appState().pixelHeightTwips = 15; }

    // Presses a mark box at its top-left pixel, moves the pointer to a card point and
    // releases it there.
    void dragMark(QWidget *mark, QPointF toTwips)
    {
        QTest::mousePress(mark, Qt::LeftButton, {}, QPoint(0, 0));
        // Mouse events take positions in the mark's own coordinates, so the card point is turned
        // into surface pixels and then mapped into the mark. The result may be negative or far
        // outside the mark.
        const QPoint local = mark->mapFrom(surface, pixel(toTwips));
        // A stop half way makes this a drag of two moves rather than one jump.
        QTest::mouseMove(mark, (local + QPoint(0, 0)) / 2);
        QTest::mouseMove(mark, local);
        // Let go exactly where the last move ended, so the release itself adds no distance.
        QTest::mouseRelease(mark, Qt::LeftButton, {}, local);
    }
    // Reads the box from the design, not from the widget on the card. A missing object gives an
    // empty rectangle, so a comparison fails with a message instead of reading through a null
    // pointer.
    QRectF bounds(const ObjectRef &ref) const
    {
        const DesignObject *o = appState().design.object(ref);
        return o ? QRectF(o->left, o->top, o->width, o->height) : QRectF();
    }
    // isHidden() asks whether the mark itself was hidden. Unlike isVisible(), it does not depend
    // on the window being shown.
    bool marksShown() const { return !selection.lineMark(0)->isHidden() && !selection.lineMark(1)->isHidden(); }
};

} // namespace

// Each slot is a test of its own, and a slot ending in _data supplies the rows for the slot it is
// named after. Expected values are written out as numbers where possible, so a changed default or
// rounding rule shows up here.
class TestShapeEditing : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // objects or a modified flag left by another. The measurement system is passed in rather than
    // taken from the machine's locale.
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void ctrlLAddsALineWithItsDefaults()
    {
        Editor e;
        QTest::keyClick(&e.frame, Qt::Key_L, Qt::ControlModifier);
        const TextObject &label = *appState().design.text(1);
        QCOMPARE(label.tag, QString("line"));
        QCOMPARE(label.caption, QString());
        // The label is the box around the line: 1080 wide and 200 high. The line runs across its
        // middle, at y = 100 + 200 / 2 = 200, from x = 200 to 200 + 1080 = 1280.
        QCOMPARE(e.bounds(kFirstLabel), QRectF(200, 100, 1080, 200));
        QVERIFY(!label.autoSize);
        QCOMPARE(label.backStyle, 0);
        QCOMPARE(label.dragMode, 1);
        const DrawnLine &line = *appState().design.line(1);
        QCOMPARE(QLineF(line.x1, line.y1, line.x2, line.y2), QLineF(200, 200, 1280, 200));
        QCOMPARE(line.borderWidth, 1);
        QCOMPARE(line.borderStyle, 1);
        // The ratio is height over width, here about 0.185. It is kept in appState() and not in
        // the object.
        QCOMPARE(appState().aspectRatio, 200.0 / 1080);
        QCOMPARE(e.visiblePanels(), QStringList{"Linepanel"});
        // List rows count from 0 while the stored values start at 1, so row 0 stands for width 1
        // here and for style 1 in the next list.
        QCOMPARE(e.find<QListWidget>("Linewidthlist")->currentRow(), 0);
        QCOMPARE(e.find<QListWidget>("Linestylelist")->currentRow(), 0);
        // The Edit menu has no text to work on, only the new line to take back.
        QCOMPARE(e.editor->action("mnuUndo")->text(), QStringLiteral("&Undo New Line"));
        QVERIFY(!e.editor->action("mnuCut")->isEnabled());
        QCOMPARE(appState().modified, 1);
        // No handles; both end marks centred on the ends of the line.
        QVERIFY(!e.selection.handlesVisible());
        QVERIFY(e.marksShown());
        // The top-left corner of a mark lies 48 twips left of and above its end of the line, so
        // the first one starts at (152, 152).
        QCOMPARE(e.selection.lineMark(0)->geometry().topLeft(), e.pixel({200 - 48, 200 - 48}));
        QCOMPARE(e.selection.lineMark(1)->geometry().topLeft(), e.pixel({1280 - 48, 200 - 48}));
        QCOMPARE(e.selection.selectedObject(), kFirstLabel);
    }

    // The rows differ in key, tag and shape number only. Box, styles and panel must come out the
    // same for both.
    void ctrlQAndCtrlIAddShapesWithTheirDefaults_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("shape");
        QTest::newRow("square") << int(Qt::Key_Q) << "square" << 0;
        QTest::newRow("circle") << int(Qt::Key_I) << "circle" << 2;
    }
    void ctrlQAndCtrlIAddShapesWithTheirDefaults()
    {
        QFETCH(int, key);
        QFETCH(QString, tag);
        QFETCH(int, shape);
        Editor e;
        QTest::keyClick(&e.frame, Qt::Key(key), Qt::ControlModifier);
        const TextObject &label = *appState().design.text(1);
        QCOMPARE(label.tag, tag);
        QCOMPARE(e.bounds(kFirstLabel), QRectF(300, 100, 720, 720));
        QCOMPARE(label.dragMode, 1);
        const DrawnShape &drawn = *appState().design.shape(1);
        QCOMPARE(drawn.shape, shape);
        QCOMPARE(drawn.tag, tag);
        // The box is stored twice, in the label and in the drawn shape with the same index, and
        // the two must agree.
        QCOMPARE(QRectF(drawn.left, drawn.top, drawn.width, drawn.height), QRectF(300, 100, 720, 720));
        QCOMPARE(drawn.fillStyle, 1);
        QCOMPARE(drawn.borderStyle, 1);
        QCOMPARE(drawn.borderWidth, 1);
        QCOMPARE(appState().aspectRatio, 1.0);
        QCOMPARE(e.visiblePanels(), QStringList{"Shapepanel"});
        QCOMPARE(e.find<QListWidget>("Fillstylelist")->currentItem()->text(), QString("Transparent"));
        QCOMPARE(e.find<QListWidget>("Borderstylelist")->currentItem()->text(), QString("Solid"));
        QCOMPARE(e.find<QListWidget>("Thicknesslist")->currentItem()->text(), QString("1"));
        QVERIFY(e.selection.handlesVisible());
        QCOMPARE(e.selection.handle(0)->color(), QColor(255, 0, 0));
        QCOMPARE(appState().modified, 1);
    }

    // A button shows its pressed picture while held; letting go anywhere adds the object.
    void toolBarButtonsAddOnRelease()
    {
        test::TempFolder folder;
        Editor e;
        // One file is enough for the loop, as only the picture button asks for one.
        e.prompts.files = {writePng(folder, "a.png", {10, 10}, 0)};
        const char *names[] = {"Line_button", "Rect_button", "Oval_Button", "Pict_button"};
        for (const char *name : names) {
            auto *button = e.find<QToolButton>(name);
            QVERIFY2(button->isEnabled(), name);
            const QIcon normal = e.editor->toolBar()->normalPicture(name);
            const QIcon pressed = e.editor->toolBar()->pressedPicture(name);
            // If both pictures were the same icon, the two comparisons below would pass without
            // any change on the button. Icons have no equality operator, hence the cache keys.
            QVERIFY(normal.cacheKey() != pressed.cacheKey());
            QTest::mousePress(button, Qt::LeftButton);
            QCOMPARE(button->icon().cacheKey(), pressed.cacheKey());
            // The release point lies well outside the button, where an ordinary click would be
            // cancelled.
            QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-200, 300));
            QCOMPARE(button->icon().cacheKey(), normal.cacheKey());
        }
        QCOMPARE(appState().design.text(1)->tag, QString("line"));
        QCOMPARE(appState().design.text(2)->tag, QString("square"));
        QCOMPARE(appState().design.text(3)->tag, QString("circle"));
        QVERIFY(appState().design.graphics(1));
        // A click in place adds one object, not two.
        QTest::mouseClick(e.find<QToolButton>("Rect_button"), Qt::LeftButton);
        // The count covers the label space only: line, square, circle and the new square make 4,
        // and the image is not among them. Two objects from one click would make it 5.
        QCOMPARE(appState().design.objectCount(), 4);
    }

    // Text, then rectangle, then text: one index space; an image is index 1 of its own.
    void objectsShareTheLabelSpaceAndImagesHaveTheirOwn()
    {
        test::TempFolder folder;
        Editor e;
        const QString png = writePng(folder, "a.png", {80, 40}, 0);
        e.editor->action("mnuTextObject")->trigger();
        QTest::mouseClick(e.find<QToolButton>("Rect_button"), Qt::LeftButton);
        e.editor->action("mnuTextObject")->trigger();
        // A shape is looked up by its label index. The rectangle was added second, so it is shape
        // 2 although it is the first shape.
        QVERIFY(appState().design.shape(2));
        QCOMPARE(appState().design.objectCount(), 3);
        // A cancelled file choice leaves no object, but the next image takes index 2.
        e.prompts.files = {std::nullopt, png};
        QTest::mouseClick(e.find<QToolButton>("Pict_button"), Qt::LeftButton);
        QVERIFY(!appState().design.graphics(1));
        // A wait cursor must not be left behind when the file choice is cancelled.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QTest::keyClick(&e.frame, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(appState().design.graphics(2));
        // This is the highest index handed out, not the number of images: index 1 is empty and
        // only image 2 exists.
        QCOMPARE(appState().design.graphicsCount(), 2);
    }

    void newImageTakesTheImageSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QSizeF>("size");
        // 800 pixels at 200 dpi are 4 inches, or 5760 twips. Without a usable resolution a pixel
        // counts as 3.6 twips, as at 400 dpi, so 800 pixels give 2880.
        QTest::newRow("200 dpi") << "a.png" << QSize(800, 400) << 200.0 << QSizeF(5760, 2880);
        QTest::newRow("no resolution") << "b.png" << QSize(800, 400) << 0.0 << QSizeF(2880, 1440);
        QTest::newRow("1 dpi is no resolution") << "c.png" << QSize(800, 400) << 1.0 << QSizeF(2880, 1440);
        // 4000 pixels at 50 dpi would be 80 inches, or 115200 twips, and are cut to 32767. The
        // height, 10 / 50 inch or 288 twips, is not scaled down with it.
        QTest::newRow("clamped to 16 bits") << "d.png" << QSize(4000, 10) << 50.0 << QSizeF(32767, 288);
        QTest::newRow("vector") << "picture.svg" << QSize() << 0.0 << QSizeF(720, 360);
    }
    void newImageTakesTheImageSize()
    {
        QFETCH(QString, file);
        QFETCH(QSize, pixels);
        QFETCH(double, dpi);
        QFETCH(QSizeF, size);
        test::TempFolder folder;
        // A default QSize is -1 x -1 and so not valid, which is how the vector row asks for the
        // SVG file.
        const QString path = pixels.isValid() ? writePng(folder, file, pixels, dpi) : writeSvg(folder);
        QVERIFY(!path.isEmpty());
        Editor e;
        e.prompts.files = {path};
        e.editor->action("mnuGraphics")->trigger();
        const GraphicsObject *image = appState().design.graphics(1);
        QVERIFY(image);
        QCOMPARE(image->picture, path);
        QCOMPARE(image->tag, path);
        QCOMPARE(e.bounds(kFirstImage), QRectF(QPointF(100, 100), size));
        QCOMPARE(image->dragMode, 1);
        QCOMPARE(e.find<QLabel>("Picturefile")->text(), path);
        QCOMPARE(e.visiblePanels(), QStringList{"Graphicspanel"});
        QVERIFY(e.selection.handlesVisible());
        QCOMPARE(appState().modified, 1);
    }

    // A file that is no image is refused with a message; a new object then is not made.
    void unreadableFileLeavesNoImage()
    {
        test::TempFolder folder;
        Editor e;
        e.prompts.files = {folder.write("broken.png", "not a picture")};
        e.editor->action("mnuGraphics")->trigger();
        QVERIFY(!appState().design.graphics(1));
        // The message carries the bare file name, without the folder.
        QCOMPARE(e.prompts.messageTexts(), QStringList{GraphicsPanel::unreadableImageMessage("broken.png")});
        // A refused file must not make the design count as changed.
        QCOMPARE(appState().modified, 0);
    }

    void linePanelSetsWidthStyleAndColour()
    {
        Editor e;
        e.editor->action("mnuLine")->trigger();
        // Adding the line has already set the flag, so it is cleared to show that the panel sets
        // it as well.
        appState().modified = 0;
        e.clickListEntry("Linestylelist", 1);
        QCOMPARE(appState().design.line(1)->borderStyle, 2);
        QCOMPARE(appState().modified, 1);
        // A wider line is solid: the style list goes grey until the width is 1 again.
        e.clickListEntry("Linewidthlist", 2);
        QCOMPARE(appState().design.line(1)->borderWidth, 3);
        QCOMPARE(appState().design.line(1)->borderStyle, 1);
        QVERIFY(!e.find<QListWidget>("Linestylelist")->isEnabled());
        e.clickListEntry("Linewidthlist", 0);
        QCOMPARE(appState().design.line(1)->borderWidth, 1);
        // The style forced by the wider line stays at 1. The 2 chosen before it is not brought
        // back.
        QCOMPARE(appState().design.line(1)->borderStyle, 1);
        QVERIFY(e.find<QListWidget>("Linestylelist")->isEnabled());
        // The answers are used in order: blue for the first click, then a cancel, which must leave
        // the blue in place.
        e.prompts.colors = {rgbValue(0, 0, 255), std::nullopt};
        e.clickButton("Colorbutton2");
        QCOMPARE(appState().design.line(1)->borderColor, rgbValue(0, 0, 255));
        e.clickButton("Colorbutton2");
        QCOMPARE(appState().design.line(1)->borderColor, rgbValue(0, 0, 255));
        QCOMPARE(e.prompts.colorsAsked.last(), rgbValue(0, 0, 255));
    }

    void shapePanelSetsBorderAndFill()
    {
        Editor e;
        e.editor->action("mnuRectangle")->trigger();
        // A reference into the design, so each check below reads the value as it is after the
        // latest click.
        const DrawnShape &shape = *appState().design.shape(1);
        appState().modified = 0;
        const QStringList styles{"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot", "None", "Inside"};
        // Rows and stored values do not run in step: the first five styles are 1 to 5, "None" in
        // row 5 is 0 and "Inside" in row 6 is 6.
        const int expected[] = {1, 2, 3, 4, 5, 0, 6};
        for (int row = 0; row < styles.size(); ++row) {
            e.clickListEntry("Borderstylelist", row);
            QCOMPARE(shape.borderStyle, expected[row]);
        }
        // Several changes still give 1: the value is a flag and not a counter.
        QCOMPARE(appState().modified, 1);
        // Here the row is the stored value. A new shape starts at 1, so counting down from 7 makes
        // each click a real change.
        for (int row = 7; row >= 0; --row) {
            e.clickListEntry("Fillstylelist", row);
            QCOMPARE(shape.fillStyle, row);
        }
        e.clickListEntry("Borderstylelist", 0);
        e.clickListEntry("Thicknesslist", 3);
        // The thickness list skips values: row 3 is 5, not 4.
        QCOMPARE(shape.borderWidth, 5);
        // A thick border on a shape turns to style 6, "Inside", where a wide line turns to 1.
        QCOMPARE(shape.borderStyle, 6);
        QVERIFY(!e.find<QListWidget>("Borderstylelist")->isEnabled());
        // A fill colour on a transparent fill makes it solid.
        e.clickListEntry("Fillstylelist", 1);
        // The first colour answers the fill button and the second the border button, so the order
        // of the two clicks matters.
        e.prompts.colors = {rgbValue(0, 128, 0), rgbValue(255, 0, 0)};
        e.clickButton("Colorbutton4");
        QCOMPARE(shape.fillColor, rgbValue(0, 128, 0));
        QCOMPARE(shape.fillStyle, 0);
        QCOMPARE(e.find<QListWidget>("Fillstylelist")->currentRow(), 0);
        e.clickButton("Colorbutton3");
        QCOMPARE(shape.borderColor, rgbValue(255, 0, 0));
    }

    // At 15 twips a pixel: middle handles move one edge to the pointer, corners follow it
    // across and keep the proportion, the opposite edge staying put.
    void handlesResizeAShape_data()
    {
        // Handles are numbered clockwise from the top middle: even numbers are the middles of the
        // edges, odd ones the corners.
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QRectF>("bounds");
        // The square lies at (1500, 1500), 720 x 720.
        QTest::newRow("0 top") << 0 << QPointF(1800, 1200) << QRectF(1500, 1200, 720, 1020);
        QTest::newRow("2 right") << 2 << QPointF(2520, 1000) << QRectF(1500, 1500, 1020, 720);
        QTest::newRow("4 bottom") << 4 << QPointF(1000, 2400) << QRectF(1500, 1500, 720, 900);
        QTest::newRow("6 left") << 6 << QPointF(1200, 1900) << QRectF(1200, 1500, 1020, 720);
        // Only the pointer's x counts at a corner. The width becomes 2670 - 1500 = 1170, the
        // height follows at ratio 1, and the bottom stays at 2220, so the top goes to 2220 - 1170
        // = 1050. The y of 3000 is ignored.
        QTest::newRow("1 top right") << 1 << QPointF(2670, 3000) << QRectF(1500, 1050, 1170, 1170);
        QTest::newRow("3 bottom right") << 3 << QPointF(2670, 0) << QRectF(1500, 1500, 1170, 1170);
        // The right edge stays at 2220, so the width is 2220 - 1800 = 420. The top edge is the
        // fixed one here and remains at 1500.
        QTest::newRow("5 bottom left") << 5 << QPointF(1800, 0) << QRectF(1800, 1500, 420, 420);
        QTest::newRow("7 top left") << 7 << QPointF(1200, 0) << QRectF(1200, 1200, 1020, 1020);
        // Dragged past the opposite edge: the box it encloses, handles back.
        QTest::newRow("6 past the right edge") << 6 << QPointF(2520, 1600) << QRectF(2220, 1500, 300, 720);
    }
    void handlesResizeAShape()
    {
        QFETCH(int, handle);
        QFETCH(QPointF, pointer);
        QFETCH(QRectF, bounds);
        Editor e;
        e.editor->action("mnuOval")->trigger();
        e.editor->edits().moveObject(kFirstLabel, {1500, 1500});
        // The object was moved through the edits and not by the pointer, so the handles are put
        // round its new place before one is dragged.
        e.selection.showHandles(kFirstLabel);
        appState().modified = 0;
        e.dragMark(e.selection.handle(handle), pointer);
        QCOMPARE(e.selection.pointerState(), SelectionController::PointerState::Idle);
        QCOMPARE(e.bounds(kFirstLabel), bounds);
        const DrawnShape &shape = *appState().design.shape(1);
        QCOMPARE(QRectF(shape.left, shape.top, shape.width, shape.height), bounds);
        // A resize by the pointer also renews the stored ratio: the top handle row ends at 1020 /
        // 720.
        QCOMPARE(appState().aspectRatio, bounds.height() / bounds.width());
        QVERIFY(e.selection.handlesVisible());
        QVERIFY(!e.selection.dragOutline().isVisible());
        QCOMPARE(appState().modified, 1);
    }

    // The outline shows the new box while the handle is held, and the size the handle
    // was pressed with is the object's own, not an older one.
    void resizeOutlineStartsFromTheObject()
    {
        Editor e;
        e.editor->action("mnuRectangle")->trigger();
        e.editor->edits().resizeObject(kFirstLabel, {300, 300, 1500, 600});
        e.selection.showHandles(kFirstLabel);
        QWidget *handle = e.selection.handle(2);
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(0, 0));
        QVERIFY(!e.selection.handlesVisible());
        // The outline is there on the press, before any move: 1500 / 15 = 100 by 600 / 15 = 40
        // pixels. Sizes left over from the new 720 square would give 48 by 48.
        QCOMPARE(e.selection.dragOutline().rect(), QRect(e.pixel({300, 300}), QSize(100, 40)));
        QTest::mouseMove(handle, handle->mapFrom(e.surface, e.pixel({2100, 500})));
        QCOMPARE(e.selection.pointerState(), SelectionController::PointerState::ResizingObject);
        QCOMPARE(e.selection.dragOutline().rect(), QRect(e.pixel({300, 300}), QSize(120, 40)));
        // The design keeps the old box while the handle is held. Only the outline has grown, to
        // (2100 - 300) / 15 = 120 pixels.
        QCOMPARE(e.bounds(kFirstLabel), QRectF(300, 300, 1500, 600));
        // The held handle keeps the pointer but shows the card through it: the window's
        // own pixels there hold no red, and no box outline either.
        const auto onScreen = [&] {
            // Pending repaints have to reach the window first, or the grab would show the state
            // before the last change.
            QCoreApplication::processEvents();
            const QRect at(handle->mapTo(handle->window(), QPoint(0, 0)), handle->size());
            // Grabs the window as it is on screen, since grabbing the handle alone would not tell
            // what lies beneath it. The area is the handle's own rectangle in window coordinates.
            return handle->screen()->grabWindow(handle->window()->winId(), at.x(), at.y(), at.width(), at.height()).toImage();
        };
        const QImage held = onScreen();
        handle->hide();
        const QImage card = onScreen();
        handle->show();
        QCOMPARE(held, card);
        // Two null images compare equal, so without this check a grab that failed twice would
        // pass.
        QVERIFY(!held.isNull());
        // Escape gives the object back as it was, with its handles.
        QTest::keyClick(e.editor->utility(), Qt::Key_Escape);
        QCOMPARE(e.bounds(kFirstLabel), QRectF(300, 300, 1500, 600));
        QVERIFY(e.selection.handlesVisible());
        // The handle is red again at a point inside it, which also proves that the grab does see a
        // handle when one is drawn. The mask drops the alpha byte.
        QCOMPARE(onScreen().pixel(3, 3) & 0xffffff, qRgb(255, 0, 0) & 0xffffff);
    }

    // An image's corner keeps the image's proportion.
    void cornerResizeKeepsAnImagesProportion()
    {
        test::TempFolder folder;
        Editor e;
        e.prompts.files = {writePng(folder, "wide.png", {400, 100}, 0)}; // 1440 x 360
        e.editor->action("mnuGraphics")->trigger();
        QCOMPARE(e.bounds(kFirstImage), QRectF(100, 100, 1440, 360));
        // The left edge at 100 twips rounds to pixel 7, and 2985 twips are pixel 199. That is 192
        // pixels or 2880 twips wide, and a quarter of it, 720, is the height.
        e.dragMark(e.selection.handle(3), {2985, 5000});
        // The outline works in whole pixels: the corner at 100 twips lands on 105.
        QCOMPARE(e.bounds(kFirstImage), QRectF(105, 105, 2880, 720));
    }

    void endMarksReshapeALine_data()
    {
        QTest::addColumn<int>("mark");
        QTest::addColumn<QPointF>("release");
        QTest::addColumn<QLineF>("line");
        QTest::addColumn<QRectF>("label");
        // The new line runs from (200, 200) to (1280, 200).
        QTest::newRow("mark 1 up, steep") << 1 << QPointF(1250, 1400) << QLineF(200, 200, 1250, 1400)
                                         << QRectF(200, 200, 1050, 1200);
        // The line is only 60 twips high, so its label gets a band of 192. The band lies 96 either
        // side of the first end, 200 - 96 = 104, and not around the middle of the line.
        QTest::newRow("mark 1 nearly level") << 1 << QPointF(2000, 260) << QLineF(200, 200, 2000, 260)
                                             << QRectF(200, 104, 1800, 192);
        // Dragging mark 0 leaves the other end fixed, and that fixed end is then stored as the
        // first point: the line reads from (1280, 200) to the release point.
        QTest::newRow("mark 0 nearly upright") << 0 << QPointF(1240, 1500) << QLineF(1280, 200, 1240, 1500)
                                               << QRectF(1184, 200, 192, 1300);
    }
    void endMarksReshapeALine()
    {
        QFETCH(int, mark);
        QFETCH(QPointF, release);
        QFETCH(QLineF, line);
        QFETCH(QRectF, label);
        Editor e;
        e.editor->action("mnuLine")->trigger();
        appState().modified = 0;
        e.dragMark(e.selection.lineMark(mark), release);
        const DrawnLine &drawn = *appState().design.line(1);
        // Within a pixel of where the pointer was let go.
        const QLineF got(drawn.x1, drawn.y1, drawn.x2, drawn.y2);
        // One pixel, 15 twips, is allowed because the release point is rounded to whole pixels.
        // The end that was not dragged must match exactly.
        QVERIFY2(std::abs(got.x2() - line.x2()) <= 15 && std::abs(got.y2() - line.y2()) <= 15,
                 qPrintable(QString("%1 %2").arg(got.x2()).arg(got.y2())));
        QCOMPARE(got.p1(), line.p1());
        const QRectF fitted = e.bounds(kFirstLabel);
        // Compared with the rule applied to the ends actually stored, so this check is exact. The
        // two after it hold the box against the table, with a pixel to spare.
        QCOMPARE(fitted, fittedLineLabel(QRectF(200, 100, 1080, 200), got.p1(), got.p2()));
        QVERIFY(std::abs(fitted.left() - label.left()) <= 15 && std::abs(fitted.width() - label.width()) <= 15);
        QVERIFY(std::abs(fitted.top() - label.top()) <= 15 && std::abs(fitted.height() - label.height()) <= 15);
        QVERIFY(e.marksShown());
        QCOMPARE(e.selection.lineMark(mark)->color(), QColor(192, 0, 0));
        QCOMPARE(appState().modified, 1);
    }

    void fitLineLabelRules()
    {
        // None of these numbers turns up in the results below, so a box taken over from the old
        // label would be noticed.
        const QRectF old(10, 20, 30, 40);
        QCOMPARE(fittedLineLabel(old, {100, 100}, {1100, 2100}), QRectF(100, 100, 1000, 2000));
        QCOMPARE(fittedLineLabel(old, {1100, 2100}, {100, 100}), QRectF(100, 100, 1000, 2000));
        // Only 50 twips high, so the height becomes 192 and the top 500 - 96 = 404. The width of
        // 1000 is kept as it is.
        QCOMPARE(fittedLineLabel(old, {100, 500}, {1100, 550}), QRectF(100, 404, 1000, 192));
        QCOMPARE(fittedLineLabel(old, {500, 100}, {500, 1100}), QRectF(404, 100, 192, 1000));
        // A point: a band each way around it.
        QCOMPARE(fittedLineLabel(old, {500, 500}, {500, 500}), QRectF(404, 404, 192, 192));
    }

    void reproportionAndRotate()
    {
        test::TempFolder folder;
        Editor e;
        e.prompts.files = {writePng(folder, "square.png", {100, 100}, 0)};
        e.editor->action("mnuGraphics")->trigger();
        // Squeezes the square picture to a quarter of its height, so that there is a proportion to
        // restore.
        e.editor->edits().resizeObject(kFirstImage, {100, 100, 1440, 360});
        appState().modified = 0;
        e.clickButton("Reproportionbutton");
        // The width is kept and the height follows the picture: 1440 at a ratio of 1.
        QCOMPARE(e.bounds(kFirstImage), QRectF(100, 100, 1440, 1440));
        QCOMPARE(appState().aspectRatio, 1.0);
        QCOMPARE(appState().modified, 1);

        e.editor->edits().resizeObject(kFirstImage, {100, 100, 1000, 400});
        e.clickButton("Rotatebutton");
        // Width and height change places while the top-left corner stays at (100, 100).
        QCOMPARE(e.bounds(kFirstImage), QRectF(100, 100, 400, 1000));
        QCOMPARE(appState().design.graphics(1)->quarterTurns, 1);
        QVERIFY(e.selection.handlesVisible());
        // The surface shows the turned picture: red was on the left, now on top.
        const ImageComponent *shown = e.surface->image(1);
        QVERIFY(shown && shown->quarterTurns() == 1);
    }

    // The turn reaches the page: the red left half of the picture prints on top.
    void quarterTurnReachesThePrint()
    {
        test::TempFolder folder;
        Editor e;
        SheetFormat &sheet = appState().sheetFormat;
        sheet.sheetLeftMargin = sheet.sheetTopMargin = 720;
        sheet.labelWidth = sheet.labelHeight = 1440;
        sheet.rowCount = sheet.columnCount = 1;
        e.prompts.files = {writePng(folder, "half.png", {100, 50}, 0)}; // 360 x 180 twips
        e.editor->action("mnuGraphics")->trigger();
        e.clickButton("Rotatebutton");
        QCOMPARE(e.bounds(kFirstImage), QRectF(100, 100, 180, 360));

        PrintedPage page;
        QVERIFY(page.print());
        // The turned image covers 100 to 460 down the label, the red half 100 to 280. Point 190 is
        // in the red, while 370 and 450 are in the white half. A turn the other way would put the
        // red at the bottom and fail all three.
        QCOMPARE(page.pixel(100 + 90, 100 + 90), qRgb(255, 0, 0));
        QCOMPARE(page.pixel(100 + 90, 100 + 270), qRgb(255, 255, 255));
        QCOMPARE(page.pixel(100 + 90, 100 + 350), qRgb(255, 255, 255));
    }

    // A hatch is drawn in the fill colour, white on a new shape: on a white card and on
    // white paper it shows nothing until a fill colour is chosen, and then the card and
    // the page both show it in that colour.
    void hatchTakesTheFillColourOnCardAndPage()
    {
        Editor e;
        e.editor->action("mnuRectangle")->trigger();
        const DrawnShape &shape = *appState().design.shape(1);
        QCOMPARE(shape.fillColor, rgbValue(255, 255, 255));
        // Inside the 720 twips square at (300, 100), clear of its border.
        const QRect inside(e.pixel({300 + 60, 100 + 60}), e.pixel({300 + 660, 100 + 660}));
        const auto colours = [](const QImage &image, const QRect &area) {
            QSet<QRgb> found;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    found.insert(image.pixel(x, y) & 0xffffff);
            return found;
        };
        // The same area on paper, with the 720 margin added: it starts at 1080 / 4.8 = 225 across
        // and 880 / 4.8 = 183 down, and is 600 / 4.8 = 125 pixels each way.
        const QRect paperInside(qRound((720 + 360) / 4.8), qRound((720 + 160) / 4.8), qRound(600 / 4.8), qRound(600 / 4.8));
        const auto card = [&] { return e.surface->grab().toImage(); };
        // Transparent, the card shows its grid through the square; a white hatch adds
        // no colour of its own to that.
        QSet<QRgb> through = colours(card(), inside);
        through.insert(0xffffff);
        e.clickListEntry("Fillstylelist", 4);   // Upward Diagonal
        QCOMPARE(shape.fillStyle, 4);
        // On a set this asks whether all the colours now on the card were there before, white
        // included. It does not ask for the same set.
        QVERIFY(through.contains(colours(card(), inside)));
        PrintedPage white;
        QVERIFY(white.print());
        // The paper has no grid, so here the white hatch must leave nothing but white.
        QCOMPARE(colours(white.paper, paperInside), QSet<QRgb>{0xffffff});

        e.prompts.colors = {rgbValue(0, 0, 255)};
        e.clickButton("Colorbutton4");
        QCOMPARE(shape.fillStyle, 4);   // a hatch stays a hatch
        QVERIFY(colours(card(), inside).contains(0x0000ff));
        // A new page, as the first one still holds the white print.
        PrintedPage blue;
        QVERIFY(blue.print());
        QVERIFY(colours(blue.paper, paperInside).contains(0x0000ff));
    }

    void vectorImagesAreNotRotated()
    {
        test::TempFolder folder;
        Editor e;
        e.prompts.files = {writeSvg(folder)};
        e.editor->action("mnuGraphics")->trigger();
        const QRectF before = e.bounds(kFirstImage);
        e.clickButton("Rotatebutton");
        QCOMPARE(e.prompts.messageTexts(), QStringList{GraphicsPanel::vectorRotationMessage()});
        // The refusal comes with a message and must leave the box alone, without swapping its
        // sides.
        QCOMPARE(e.bounds(kFirstImage), before);
    }

    // With no picture loaded (a missing file), neither button changes anything, and a
    // cancelled file choice keeps the size.
    void missingPictureChangesNothing()
    {
        Editor e;
        // The image is put straight into the design, with no file prompt, so its name is set
        // without a picture having been loaded.
        appState().design.createGraphics(1);
        GraphicsObject &image = *appState().design.graphics(1);
        image.picture = image.tag = "gone.png";
        image.left = image.top = 100;
        image.width = 1000;
        image.height = 400;
        image.dragMode = 1;
        // The count is set by hand beside the object, and refreshObjects() then brings the surface
        // up to date so that the click finds the image.
        appState().design.setGraphicsCount(1);
        e.surface->refreshObjects();
        // The point (500, 300) is inside the image, which reaches from 100 to 1100 across and from
        // 100 to 500 down, so the click selects it.
        QTest::mouseClick(e.surface, Qt::LeftButton, {}, e.pixel({500, 300}));
        QVERIFY(e.visiblePanels().contains("Graphicspanel"));
        e.clickButton("Rotatebutton");
        e.clickButton("Reproportionbutton");
        // No file has been queued for this prompt, so it counts as a cancelled choice.
        QTest::mouseClick(e.find<QLabel>("Picturefile"), Qt::LeftButton);
        QCOMPARE(e.bounds(kFirstImage), QRectF(100, 100, 1000, 400));
        QCOMPARE(image.quarterTurns, 0);
        QCOMPARE(image.picture, QString("gone.png"));
    }

    void importNamesTheImageFromAField()
    {
        test::TempFolder folder;
        Editor e;
        e.prompts.files = {writePng(folder, "a.png", {10, 10}, 0)};
        e.editor->action("mnuGraphics")->trigger();
        auto *button = e.find<QPushButton>("Importbutton2");
        auto *list = e.find<QListWidget>("Importlist2");
        QVERIFY(list->isHidden());
        // No entry chosen is a cancel.
        e.clickButton("Importbutton2");
        QVERIFY(!list->isHidden());
        QCOMPARE(button->text(), QString("OK Im&port"));
        e.clickButton("Importbutton2");
        QVERIFY(list->isHidden());
        QCOMPARE(button->text(), QString("Im&port"));
        QVERIFY(!appState().design.graphics(1)->picture.startsWith("*Import*"));
        e.clickButton("Importbutton2");
        e.clickListEntry("Importlist2", 3);
        // Cleared after the entry is chosen, so the flag checked below must come from the
        // confirming click.
        appState().modified = 0;
        e.clickButton("Importbutton2");
        // Row 3 gives the number 3 in brackets. The field reference replaces the file path in both
        // picture and tag.
        QCOMPARE(appState().design.graphics(1)->picture, QString("*Import*[3]"));
        QCOMPARE(appState().design.graphics(1)->tag, QString("*Import*[3]"));
        QCOMPARE(e.find<QLabel>("Picturefile")->text(), QString("*Import*[3]"));
        QCOMPARE(appState().modified, 1);
    }

    // Lines, shapes and images come back from the design file as they were edited, a
    // turned image still turned; saving what was opened writes the same bytes (but for
    // the empty bar-code codes, read back as "0").
    void editedShapesSurviveSaveAndOpen()
    {
        test::TempFolder folder;
        const QString png = writePng(folder, "p.png", {100, 50}, 0);
        {
            // This window is gone at the end of the block, before appState() is replaced below.
            Editor e;
            e.editor->action("mnuLine")->trigger();
            e.clickListEntry("Linestylelist", 2);
            e.dragMark(e.selection.lineMark(1), {1500, 900});
            e.editor->action("mnuOval")->trigger();
            e.clickListEntry("Fillstylelist", 5);
            e.dragMark(e.selection.handle(2), {1500, 500});
            e.prompts.files = {png};
            e.editor->action("mnuGraphics")->trigger();
            e.clickButton("Rotatebutton");
            // An empty result means that the file was written.
            QVERIFY(writeDesignFile(folder.path("d.frm"), appState().design, appState().sheetFormat).isEmpty());
        }
        // A copy and not a reference: appState() is replaced on the next line, and the values as
        // edited are still needed for comparison.
        const FormDesign saved = appState().design;
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
        Editor e;
        QVERIFY(e.editor->openDesignFile(folder.path("d.frm")));
        const FormDesign &read = appState().design;
        QCOMPARE(read.line(1)->borderStyle, 3);
        QCOMPARE(QLineF(read.line(1)->x1, read.line(1)->y1, read.line(1)->x2, read.line(1)->y2),
                 QLineF(saved.line(1)->x1, saved.line(1)->y1, saved.line(1)->x2, saved.line(1)->y2));
        QCOMPARE(read.text(1)->left, saved.text(1)->left);
        QCOMPARE(read.text(1)->height, saved.text(1)->height);
        // The oval was added after the line, so it has label index 2, while the image is index 1
        // in its own space.
        QCOMPARE(read.shape(2)->fillStyle, 5);
        QCOMPARE(read.shape(2)->width, saved.shape(2)->width);
        QCOMPARE(read.graphics(1)->width, saved.graphics(1)->width);
        QCOMPARE(read.graphics(1)->picture, png);
        QCOMPARE(read.graphics(1)->quarterTurns, 1);
        // 100 x 50 pixels at 3.6 twips are 360 x 180, and the turn makes them 180 x 360. The sides
        // are stored already swapped, so opening must not swap them a second time.
        QCOMPARE(QSizeF(read.graphics(1)->width, read.graphics(1)->height), QSizeF(180, 360));
        const ImageComponent *shown = e.surface->image(1);
        QVERIFY(shown && shown->quarterTurns() == 1);
        QVERIFY(writeDesignFile(folder.path("again.frm"), read, appState().sheetFormat).isEmpty());
        QCOMPARE(folder.read("again.frm"), test::codesAsRead(folder.read("d.frm")));
    }
};

// Supplies main() with a QApplication, which widgets need. The include after it brings in the
// generated code for the Q_OBJECT class declared in this source file.
QTEST_MAIN(TestShapeEditing)
#include "tst_shapeediting.moc"
