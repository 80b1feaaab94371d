// Writes the inputs of the long-text and dense-picture jobs: designs whose texts or
// pictures are far larger than anything a label shows, to see that a print of them
// stays within time and memory.
//   bench_make_bounds OUTDIR CASE [COUNT] [SIZE]
// CASE:
//   text     COUNT text objects (default 10) whose caption is SIZE characters
//            (default 1,000,000) on one line, on a Business Cards sheet (5 × 2):
//            long_text.frm
//   lines    the same, the caption broken into lines of 60 characters: long_lines.frm
//   autosize the same as text, each object sizing itself to its caption:
//            long_autosize.frm
//   import   one "*Import*[1]" text object and a merge file of COUNT records (default 3)
//            of SIZE bytes each (default 16 MB)
//   rects    a picture of SIZE one-pixel rectangles (default 2,200,000), compressed
//            (dense.svgz) in one object, and plain (dense.svg) in COUNT objects
//            (default 10): designs dense_svgz.frm and dense_svg.frm
//   svgtext  a picture with one <text> of SIZE characters (default 1,000,000) at
//            font-size 1e9 in one object: svg_text.frm
#include "formats/StandardFormats.h"
#include "model/DesignFile.h"
#include "model/FormDesign.h"

// The tests' deflate helper, header only.
#include "../tests/support/Deflate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include <zlib.h>

using namespace quillet;

namespace {

SheetFormat businessCards()
{
    SheetFormat sheet;
    applyStandardFormat(standardFormats()[0], sheet);   // Business Cards, 10 a sheet
    return sheet;
}

void addText(FormDesign &design, const QString &caption, double top, bool autoSize)
{
    const int index = *design.allocate(IndexSpace::Label);
    design.createText(index);
    TextObject *text = design.text(index);
    text->tag = QStringLiteral("text");
    text->caption = caption;
    text->left = 120;
    text->top = top;
    text->width = 4800;
    text->height = 240;
    text->fontSize = 10;
    text->autoSize = autoSize;
}

void addPicture(FormDesign &design, const QString &file, double top)
{
    const int index = *design.allocate(IndexSpace::Graphics);
    design.createGraphics(index);
    GraphicsObject *picture = design.graphics(index);
    picture->picture = file;
    picture->tag = file;
    picture->left = 120;
    picture->top = top;
    picture->width = 1440;
    picture->height = 1440;
}

bool writeDesign(const QDir &out, const QString &name, const FormDesign &design)
{
    const QString error = writeDesignFile(out.filePath(name), design, businessCards());
    if (!error.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
    return error.isEmpty();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray gzipped(const QByteArray &bytes)
{
    return test::deflated(bytes, MAX_WBITS + 16, 9, 9);
}

// Words of a few letters, so that a line breaks and measures like ordinary text.
QString filler(long characters, int lineLength)
{
    static const QString words = QStringLiteral("label sheet print merge card ");
    QString text;
    text.reserve(characters + characters / 30);
    long column = 0;
    for (long i = 0; i < characters; ++i) {
        text += words.at(i % words.size());
        if (lineLength > 0 && ++column == lineLength && i + 1 < characters) {
            text += QStringLiteral("\r\n");
            column = 0;
        }
    }
    return text;
}

bool writeTexts(const QDir &out, const QString &name, long count, long size, int lineLength,
                bool autoSize)
{
    FormDesign design;
    const QString caption = filler(size, lineLength);
    for (long i = 0; i < count; ++i)
        addText(design, caption, 120 + (i % 10) * 240, autoSize);
    return writeDesign(out, name, design);
}

bool writeImport(const QDir &out, long records, long size)
{
    FormDesign design;
    addText(design, QStringLiteral("*Import*[1]"), 120, false);
    QFile data(out.filePath(QStringLiteral("long_records.txt")));
    if (!data.open(QIODevice::WriteOnly))
        return false;
    const QByteArray record = filler(size, 0).toLatin1();
    for (long i = 0; i < records; ++i) {
        data.write(record);
        data.write("\r\n");
    }
    return data.flush() && writeDesign(out, QStringLiteral("long_import.frm"), design);
}

bool writeRects(const QDir &out, long objects, long rects)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">";
    svg.reserve(rects * 40 + 200);
    for (long i = 0; i < rects; ++i)
        svg += "<rect width=\"1\" height=\"1\"/>";
    svg += "</svg>";
    if (!writeBytes(out.filePath(QStringLiteral("dense.svg")), svg)
        || !writeBytes(out.filePath(QStringLiteral("dense.svgz")), gzipped(svg)))
        return false;
    FormDesign packed;
    addPicture(packed, QStringLiteral("dense.svgz"), 120);
    FormDesign plain;
    for (long i = 0; i < objects; ++i)
        addPicture(plain, QStringLiteral("dense.svg"), 120 + (i % 10) * 60);
    return writeDesign(out, QStringLiteral("dense_svgz.frm"), packed)
           && writeDesign(out, QStringLiteral("dense_svg.frm"), plain);
}

bool writeSvgText(const QDir &out, long characters)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                     "<text x=\"0\" y=\"50\" font-size=\"1e9\">";
    svg += filler(characters, 0).toLatin1();
    svg += "</text></svg>";
    if (!writeBytes(out.filePath(QStringLiteral("svg_text.svg")), svg))
        return false;
    FormDesign design;
    addPicture(design, QStringLiteral("svg_text.svg"), 120);
    return writeDesign(out, QStringLiteral("svg_text.frm"), design);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_make_bounds OUTDIR text|lines|autosize|import|rects|svgtext "
                             "[COUNT] [SIZE]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QByteArray which = argv[2];
    const long count = argc > 3 ? std::atol(argv[3]) : 0;
    const long size = argc > 4 ? std::atol(argv[4]) : 0;
    bool written = false;
    if (which == "text" || which == "lines" || which == "autosize")
        written = writeTexts(out, QStringLiteral("long_%1.frm").arg(QString::fromLatin1(which)),
                             count > 0 ? count : 10, size > 0 ? size : 1'000'000,
                             which == "lines" ? 60 : 0, which == "autosize");
    else if (which == "import")
        written = writeImport(out, count > 0 ? count : 3, size > 0 ? size : 16 * 1024 * 1024);
    else if (which == "rects")
        written = writeRects(out, count > 0 ? count : 10, size > 0 ? size : 2'200'000);
    else if (which == "svgtext")
        written = writeSvgText(out, size > 0 ? size : 1'000'000);
    else {
        std::fprintf(stderr, "bench_make_bounds: no case %s\n", which.constData());
        return 2;
    }
    return written ? 0 : 1;
}
