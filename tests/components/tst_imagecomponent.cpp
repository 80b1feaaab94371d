#include "components/DecodedImages.h"
#include "components/ImageComponent.h"
#include "components/SvgWork.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPdfWriter>
#include <QPainter>
#include <QtEndian>
#include <QtTest>

#include <sys/stat.h>

using namespace quillet;
using quillet::test::TempFolder;

namespace {

// 3 x 2 pixels: red, green, blue on top; white, black, yellow below.
QImage sample()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(2, 0, qRgb(0, 0, 255));
    image.setPixel(0, 1, qRgb(255, 255, 255));
    image.setPixel(1, 1, qRgb(0, 0, 0));
    image.setPixel(2, 1, qRgb(255, 255, 0));
    return image;
}

QByteArray encoded(const QImage &image, const char *format, int dpi)
{
    QImage copy = image;
    copy.setDotsPerMeterX(qRound(dpi / 0.0254));
    copy.setDotsPerMeterY(qRound(dpi / 0.0254));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    copy.save(&buffer, format, 100);
    return bytes;
}

// The smallest GIF: one red pixel (GIF has no resolution field).
QByteArray tinyGif()
{
    static const unsigned char bytes[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

// A PNG without its pHYs chunk states no resolution.
QByteArray withoutPhys(QByteArray png)
{
    const int at = png.indexOf("pHYs");
    if (at >= 4)
        png.remove(at - 4, 4 + 4 + 9 + 4);
    return png;
}

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A well-formed PNG header announcing a picture far too large to decode.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    char word[4];
    qToBigEndian<quint32>(quint32(data.size()), word);
    QByteArray chunk(word, 4);
    chunk.append(type + data);
    qToBigEndian<quint32>(crc32(type + data), word);
    chunk.append(word, 4);
    return chunk;
}

QByteArray hugePngHeader()
{
    char dims[8];
    qToBigEndian<quint32>(40000, dims);
    qToBigEndian<quint32>(40000, dims + 4);
    QByteArray ihdr(dims, 8);
    ihdr.append("\x08\x02\x00\x00\x00", 5);
    // A few bytes of image data: decoding them all would need gigabytes.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr)
           + pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", {});
}

QByteArray hugeBmpHeader()
{
    QByteArray bmp = encoded(sample(), "BMP", 96);
    qToLittleEndian<qint32>(10000, bmp.data() + 18);
    qToLittleEndian<qint32>(10000, bmp.data() + 22);
    return bmp;
}

QByteArray svgText(const char *body)
{
    return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>") + body
           + "</svg>";
}

QImage drawn(const ImageComponent &component, QSize size = QSize(30, 20))
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    component.draw(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return canvas;
}

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 40 && qAbs(qGreen(a) - qGreen(b)) < 40 && qAbs(qBlue(a) - qBlue(b)) < 40;
}

} // namespace

class TestImageComponent : public QObject {
    Q_OBJECT
private slots:
    void loadsRasterFormats_data();
    void loadsRasterFormats();
    void gifHasOnePixelAndNoResolution();
    void rotatesClockwise();
    void cameraOrientationIsHonoured();
    void drawsStretched();
    void loadsSvg();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void reloadAfterFailureWorks();
    void relativeNamesLookBesideTheDesignFirst();
    void svgImagesAreBounded_data();
    void decodedImagesAreSharedScaledAndBudgeted();
    void svgImagesAreBounded();
    void svgWorkIsBounded_data();
    void svgWorkIsBounded();
    void densePicturesAreDrawnOnce();
};

void TestImageComponent::loadsRasterFormats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<bool>("exactColours");

    const QImage image = sample();
    QTest::newRow("bmp 300 dpi") << "a.bmp" << encoded(image, "BMP", 300) << 300.0 << true;
    QTest::newRow("png 150 dpi") << "a.png" << encoded(image, "PNG", 150) << 150.0 << true;
    QTest::newRow("png without pHYs") << "b.png" << withoutPhys(encoded(image, "PNG", 150)) << 0.0 << true;
    QTest::newRow("jpeg 200 dpi") << "a.jpg" << encoded(image, "JPEG", 200) << 200.0 << false;
    QTest::newRow("tiff 72 dpi") << "a.tif" << encoded(image, "TIFF", 72) << 72.0 << true;
    QByteArray noResolutionBmp = encoded(image, "BMP", 96);
    qToLittleEndian<qint32>(0, noResolutionBmp.data() + 38);
    qToLittleEndian<qint32>(0, noResolutionBmp.data() + 42);
    QTest::newRow("bmp without resolution") << "c.bmp" << noResolutionBmp << 0.0 << true;
    // The name's extension does not decide: the content does.
    QTest::newRow("png named .bmp") << "d.bmp" << encoded(image, "PNG", 96) << 96.0 << true;
}

void TestImageComponent::loadsRasterFormats()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(double, dpi);
    QFETCH(bool, exactColours);
    QVERIFY(!bytes.isEmpty());
    TempFolder folder;
    ImageComponent component;
    QVERIFY(component.load(folder.write(name, bytes)));
    QCOMPARE(component.errCode(), 0);
    QCOMPARE(component.pixelSize(), QSize(3, 2));
    QVERIFY(!component.isVector());
    QCOMPARE(component.isLossless(), !name.endsWith(u".jpg"));
    QVERIFY2(qAbs(component.resolution() - dpi) < 1, qPrintable(QString::number(component.resolution())));
    if (exactColours) {
        const QImage canvas = drawn(component, QSize(3, 2));
        QCOMPARE(QColor(canvas.pixel(0, 0)), QColor(255, 0, 0));
        QCOMPARE(QColor(canvas.pixel(2, 1)), QColor(255, 255, 0));
    }
}

void TestImageComponent::gifHasOnePixelAndNoResolution()
{
    TempFolder folder;
    ImageComponent component;
    QVERIFY(component.load(folder.write("dot.gif", tinyGif())));
    QCOMPARE(component.pixelSize(), QSize(1, 1));
    QCOMPARE(component.resolution(), 0.0);
    QVERIFY(near(drawn(component).pixel(15, 10), qRgb(255, 0, 0)));
}

// A JPEG whose orientation tag says "turn a quarter clockwise" is shown and printed
// turned: 600 x 200 stored, 200 x 600 shown, the stored left edge at the top; decoded
// for a small box it keeps the shown proportions.
void TestImageComponent::cameraOrientationIsHonoured()
{
    QImage stored(600, 200, QImage::Format_RGB32);
    stored.fill(Qt::red);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x)
            stored.setPixel(x, y, qRgb(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    QVERIFY(writer.write(stored));
    TempFolder folder;
    ImageComponent component;
    const QString photo = folder.write("photo.jpg", bytes);
    QVERIFY(component.load(photo));
    QCOMPARE(component.pixelSize(), QSize(200, 600));
    QVERIFY(component.load(photo, QSizeF(288, 864)));   // 60 x 180 pixels at 300 dpi
    QCOMPARE(component.pixelSize(), QSize(200, 600));
    QVERIFY(component.covers(QSizeF(288, 864)));
    QImage canvas(20, 60, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    component.draw(painter, QRectF(0, 0, 20, 60));
    painter.end();
    QVERIFY(qBlue(canvas.pixel(10, 3)) > 200 && qRed(canvas.pixel(10, 3)) < 60);
    QVERIFY(qRed(canvas.pixel(10, 40)) > 200 && qBlue(canvas.pixel(10, 40)) < 60);
}

void TestImageComponent::rotatesClockwise()
{
    TempFolder folder;
    ImageComponent component;
    QVERIFY(component.load(folder.write("a.png", encoded(sample(), "PNG", 96))));
    component.rotate90();
    QCOMPARE(component.pixelSize(), QSize(2, 3));
    const QImage canvas = drawn(component, QSize(2, 3));
    // A quarter turn clockwise: the old top row (red, green, blue) becomes the right column.
    QCOMPARE(QColor(canvas.pixel(1, 0)), QColor(255, 0, 0));
    QCOMPARE(QColor(canvas.pixel(1, 2)), QColor(0, 0, 255));
    QCOMPARE(QColor(canvas.pixel(0, 0)), QColor(255, 255, 255));
}

void TestImageComponent::drawsStretched()
{
    TempFolder folder;
    ImageComponent component;
    QVERIFY(component.load(folder.write("a.png", encoded(sample(), "PNG", 96))));
    QImage canvas(60, 40, QImage::Format_RGB32);
    canvas.fill(Qt::gray);
    QPainter painter(&canvas);
    component.draw(painter, QRectF(30, 20, 30, 20));
    painter.end();
    QCOMPARE(QColor(canvas.pixel(10, 10)), QColor(Qt::gray)); // outside the target
    QVERIFY(near(canvas.pixel(32, 22), qRgb(255, 0, 0)));
    QVERIFY(near(canvas.pixel(57, 37), qRgb(255, 255, 0)));
}

void TestImageComponent::loadsSvg()
{
    TempFolder folder;
    ImageComponent component;
    QVERIFY(component.load(folder.write("box.svg", svgText("<rect x='0' y='0' width='20' height='20' fill='#ff0000'/>"))));
    QVERIFY(component.isVector());
    QCOMPARE(component.pixelSize(), QSize(40, 20));
    QCOMPARE(component.resolution(), 0.0);
    component.rotate90(); // vector images do not turn
    QCOMPARE(component.pixelSize(), QSize(40, 20));
    const QImage canvas = drawn(component, QSize(80, 40)); // stretched twice
    QVERIFY(near(canvas.pixel(30, 20), qRgb(255, 0, 0)));
    QVERIFY(near(canvas.pixel(60, 20), qRgb(255, 255, 255)));
}

void TestImageComponent::refusesBadFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // empty name: no file is written
    QTest::addColumn<int>("expected");

    const QByteArray png = encoded(sample(), "PNG", 96);
    QTest::newRow("missing") << "" << QByteArray() << int(ImageComponent::FileMissing);
    QTest::newRow("empty file") << "empty.png" << QByteArray() << int(ImageComponent::BadImage);
    QTest::newRow("garbage") << "noise.png" << QByteArray(500, '\x5a') << int(ImageComponent::BadImage);
    QTest::newRow("text named .jpg") << "note.jpg" << QByteArray("hello, world\r\n") << int(ImageComponent::BadImage);
    QTest::newRow("header only") << "short.png" << png.left(30) << int(ImageComponent::BadImage);
    QTest::newRow("huge png") << "huge.png" << hugePngHeader() << int(ImageComponent::TooLarge);
    QTest::newRow("huge bmp") << "huge.bmp" << hugeBmpHeader() << int(ImageComponent::TooLarge);
    QTest::newRow("broken svg") << "bad.svg" << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'><rect") << int(ImageComponent::BadImage);
}

void TestImageComponent::refusesBadFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    TempFolder folder;
    const QString path = name.isEmpty() ? folder.path("absent.png") : folder.write(name, bytes);
    ImageComponent component;
    QVERIFY(!component.load(path));
    QCOMPARE(component.errCode(), expected);
    QCOMPARE(component.fileName(), path); // kept so the user can correct it
    QCOMPARE(component.pixelSize(), QSize(0, 0));
    QImage canvas = drawn(component);
    QCOMPARE(canvas.pixel(15, 10), qRgb(255, 255, 255));
    component.rotate90(); // harmless on nothing
}

void TestImageComponent::reloadAfterFailureWorks()
{
    TempFolder folder;
    ImageComponent component;
    QVERIFY(!component.load(folder.path("later.png")));
    QVERIFY(component.load(folder.write("later.png", encoded(sample(), "PNG", 96))));
    QCOMPARE(component.errCode(), 0);
    QVERIFY(!component.load(folder.path("gone.png")));
    QCOMPARE(component.pixelSize(), QSize(0, 0)); // the previous picture is gone too
}

// A design that travels with its images finds them, even when the working folder
// holds a different file of the same name.
void TestImageComponent::relativeNamesLookBesideTheDesignFirst()
{
    TempFolder folder;
    QDir().mkpath(folder.path("design"));
    QDir().mkpath(folder.path("work"));
    const QString design = folder.path("design/card.frm");
    const QString beside = folder.write("design/logo.png", encoded(sample(), "PNG", 96));
    folder.write("work/logo.png", encoded(sample(), "PNG", 96));
    folder.write("work/only.png", encoded(sample(), "PNG", 96));
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path("work"));
    const QString found = resolveImageFile("logo.png", design);
    const QString notBeside = resolveImageFile("only.png", design);
    const QString unnamed = resolveImageFile("logo.png", QString());
    QDir::setCurrent(before);
    QCOMPARE(QFileInfo(found).canonicalFilePath(), QFileInfo(beside).canonicalFilePath());
    QCOMPARE(notBeside, QString("only.png"));
    QCOMPARE(unnamed, QString("logo.png"));
    QCOMPARE(resolveImageFile(beside, folder.path("work/x.frm")), beside);
    QCOMPARE(resolveImageFile("*Import*[2]", design), QString("*Import*[2]"));
}


namespace {

QByteArray redPng()
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    return encoded(red, "PNG", 96);
}

QByteArray gzipped(const QByteArray &bytes)
{
    QByteArray packed = qCompress(bytes, 9).mid(4);   // zlib stream: header, deflate, adler
    // gzip wrapper around the deflate data (between the two-byte header and the adler).
    QByteArray gz("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    gz += packed.mid(2, packed.size() - 6);
    char tail[8];
    qToLittleEndian<quint32>(quint32(crc32(bytes)), tail);
    qToLittleEndian<quint32>(quint32(bytes.size()), tail + 4);
    return gz + QByteArray(tail, 8);
}

} // namespace

// An SVG's own <image> elements: a file beside the SVG or below it, or raster data in
// the text, is drawn; a file anywhere else, a pipe, an SVG inside the SVG (compressed
// or not) or more pixels than any image may have is left out, and the load never waits.
void TestImageComponent::svgImagesAreBounded_data()
{
    QTest::addColumn<QByteArray>("reference");
    QTest::addColumn<bool>("drawnInside");

    const QByteArray nestedSvg = svgText("<rect width='40' height='20' fill='#ff0000'/>");
    QTest::newRow("beside the svg") << QByteArray("red.png") << true;
    QTest::newRow("below the svg") << QByteArray("pictures/red.png") << true;
    QTest::newRow("raster data") << "data:image/png;base64," + redPng().toBase64() << true;
    QTest::newRow("up and out") << QByteArray("../outside.png") << false;
    QTest::newRow("absolute elsewhere") << QByteArray("@OUTSIDE@") << false;
    QTest::newRow("file url elsewhere") << QByteArray("file://@OUTSIDE@") << false;
    QTest::newRow("only in the working folder") << QByteArray("cwd-only.png") << false;
    QTest::newRow("a pipe beside") << QByteArray("pipe.png") << false;
    QTest::newRow("svg data") << "data:image/svg+xml;base64," + nestedSvg.toBase64() << false;
    QTest::newRow("compressed svg data")
        << "data:image/svg+xml;base64," + gzipped(nestedSvg + QByteArray(4 << 20, ' ')).toBase64() << false;
    QTest::newRow("too many pixels") << "data:image/png;base64," + hugePngHeader().toBase64() << false;
    QTest::newRow("web address") << QByteArray("http://example.invalid/red.png") << false;
}

void TestImageComponent::svgImagesAreBounded()
{
    QFETCH(QByteArray, reference);
    QFETCH(bool, drawnInside);
    TempFolder folder;
    QDir().mkpath(folder.path("art/pictures"));
    QDir().mkpath(folder.path("work"));
    folder.write("art/red.png", redPng());
    folder.write("art/pictures/red.png", redPng());
    const QString outside = folder.write("outside.png", redPng());
    folder.write("work/cwd-only.png", redPng());
    QVERIFY(::mkfifo(QFile::encodeName(folder.path("art/pipe.png")).constData(), 0600) == 0);
    reference.replace("@OUTSIDE@", outside.toUtf8());
    const QString svg = folder.write(
        "art/picture.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
        "width='40' height='20'><image x='0' y='0' width='40' height='20' xlink:href='"
            + reference + "'/></svg>");
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path("work"));
    // A pipe named by the SVG must not block the load: returning here shows it did not.
    ImageComponent component;
    const bool loaded = component.load(svg);
    QDir::setCurrent(before);
    QVERIFY(loaded);   // the rest of the drawing stays
    const QImage canvas = drawn(component, QSize(40, 20));
    QCOMPARE(near(canvas.pixel(20, 10), qRgb(255, 0, 0)), drawnInside);
}

// Objects naming the same file share one decoded image; a box that shows fewer pixels
// than the file has gets the image decoded that small (the natural size stays known);
// images beyond the pixel budget are refused while the others are held.
void TestImageComponent::decodedImagesAreSharedScaledAndBudgeted()
{
    DecodedImages::shared().clear();
    TempFolder folder;
    QImage big(3000, 2000, QImage::Format_RGB32);
    big.fill(Qt::red);
    const QString path = folder.path("big.png");
    QVERIFY(big.save(path));

    ImageComponent first, second;
    const QSizeF inch(1440, 1440);   // 300 by 300 pixels at the decoding resolution
    QVERIFY(first.load(path, inch));
    QVERIFY(second.load(path, inch));
    QCOMPARE(first.pixelSize(), QSize(3000, 2000));
    QCOMPARE(DecodedImages::shared().pixelsHeld(), qint64(300 * 300));
    QVERIFY(near(drawn(second).pixel(15, 10), qRgb(255, 0, 0)));
    QVERIFY(first.covers(inch));
    QVERIFY(!first.covers(QSizeF(2 * 1440, 1440)));
    QVERIFY(first.covers(QSizeF(100, 100)));
    // Turned a quarter, the two share the turned image too.
    first.rotate90();
    second.rotate90();
    QCOMPARE(first.pixelSize(), QSize(2000, 3000));
    QCOMPARE(DecodedImages::shared().pixelsHeld(), qint64(2 * 300 * 300));

    // Without a box the whole picture is decoded: 6 million pixels a file.
    std::vector<ImageComponent> held(20);
    const qint64 before = DecodedImages::shared().pixelsHeld();
    int refused = 0;
    for (int i = 0; i < int(held.size()); ++i) {
        const QString copy = folder.path(QStringLiteral("copy%1.png").arg(i));
        QFile::copy(path, copy);
        if (!held[size_t(i)].load(copy))
            refused += held[size_t(i)].errCode() == ImageComponent::TooLarge;
    }
    QCOMPARE(refused, 20 - int((DecodedImages::kPixelBudget - before) / (3000 * 2000)));
    QVERIFY(DecodedImages::shared().pixelsHeld() <= DecodedImages::kPixelBudget);
    // Images no object holds any more make room for new ones.
    held.clear();
    ImageComponent later;
    QVERIFY(later.load(folder.path("copy19.png")));
    DecodedImages::shared().clear();
}

// An SVG's work is its elements and its text, whatever its bytes: over either bound it
// is refused, saying which, before the SVG library parses it.
void TestImageComponent::svgWorkIsBounded_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("refusal");   // empty: loaded
    const qint64 elements = SvgWorkBounds::kMaxElements;
    const qint64 characters = SvgWorkBounds::kMaxTextCharacters;
    QTest::newRow("elements at the bound") << QByteArray("<g/>").repeated(elements - 1) << QString();
    QTest::newRow("one element more") << QByteArray("<g/>").repeated(elements)
                                      << QStringLiteral("it holds more than 100,000 drawing elements");
    QTest::newRow("text at the bound") << "<text y='9'>" + QByteArray(characters, 'a') + "</text>" << QString();
    QTest::newRow("text in spans counts together")
        << "<text y='9'><tspan>" + QByteArray(characters / 2, 'a') + "</tspan>" + QByteArray(characters / 2 + 1, 'b')
               + "</text>"
        << QStringLiteral("its text runs to more than 4,096 characters");
    QTest::newRow("a million characters at 1e9")
        << "<text y='9' font-size='1e9'>" + QByteArray(1'000'000, 'a') + "</text>"
        << QStringLiteral("its text runs to more than 4,096 characters");
    // Character data outside text (a style sheet) and blank space between elements
    // lay nothing out.
    QTest::newRow("style and blanks are no text")
        << "<style>" + QByteArray(20'000, 'x') + "</style><text>" + QByteArray(20'000, ' ') + "</text>" << QString();
}

void TestImageComponent::svgWorkIsBounded()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, refusal);
    TempFolder folder;
    const QString path = folder.write("art.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                                                    + body + "</svg>");
    for (int attempt = 0; attempt < 2; ++attempt) {   // the second answer is the remembered one
        ImageComponent component;
        QCOMPARE(component.load(path), refusal.isEmpty());
        QCOMPARE(component.errCode(), refusal.isEmpty() ? 0 : int(ImageComponent::TooLarge));
        QCOMPARE(component.refusal(), refusal);
    }
}

// A dense picture is drawn once, at no more than 300 dpi, and that drawing goes to every
// label: a PDF holds it once. An ordinary picture stays vectors. Both look the same.
void TestImageComponent::densePicturesAreDrawnOnce()
{
    TempFolder folder;
    const QByteArray redHalf = "<rect width='20' height='20' fill='#ff0000'/>";
    const QString dense = folder.write(
        "dense.svg", svgText((redHalf + QByteArray("<g/>").repeated(SvgWorkBounds::kDenseElements)).constData()));
    const QString plain = folder.write("plain.svg", svgText(redHalf.constData()));
    for (const QString &path : {dense, plain}) {
        ImageComponent component;
        QVERIFY(component.load(path));
        const QImage canvas = drawn(component, QSize(80, 40));
        QVERIFY(near(canvas.pixel(10, 20), qRgb(255, 0, 0)));
        QVERIFY(near(canvas.pixel(70, 20), qRgb(255, 255, 255)));

        const QString pdf = folder.path("out.pdf");
        {
            QPdfWriter writer(pdf);
            writer.setResolution(1200);
            QPainter painter(&writer);
            for (int label = 0; label < 10; ++label)
                component.draw(painter, QRectF(label * 1300, 0, 1200, 600));
        }
        // Once: the picture and its transparency mask, for all ten.
        QCOMPARE(folder.read("out.pdf").count("/Subtype /Image"), qsizetype(path == dense ? 2 : 0));
    }
}

QTEST_MAIN(TestImageComponent)
#include "tst_imagecomponent.moc"
