#pragma once

// The benchmark job's card and records, shared by the job generator and the tests that
// check the preview against the print on the same card.
#include "formats/StandardFormats.h"
#include "model/FormDesign.h"

#include <QString>

namespace quillet::bench {

inline int addJobLabel(FormDesign &design, const QString &tag, const QString &caption, double left,
                       double top, double width, double height)
{
    const int index = *design.allocate(IndexSpace::Label);
    design.createText(index);
    TextObject *text = design.text(index);
    text->tag = tag;
    text->caption = caption;
    text->left = left;
    text->top = top;
    text->width = width;
    text->height = height;
    text->fontSize = 10;
    return index;
}

// A business-card design: three merged text lines, a merged symbol (Code 39 unless
// symbolTag names another), a merged POSTNET code, a box and a line.
inline void buildJobCard(FormDesign &design, SheetFormat &sheet,
                         const QString &symbolTag = QStringLiteral("barcode"))
{
    applyStandardFormat(standardFormats()[0], sheet);   // Business Cards, 10 a sheet
    addJobLabel(design, QStringLiteral("text"), QStringLiteral("*Import*[1]"), 240, 180, 4000, 240);
    addJobLabel(design, QStringLiteral("text"), QStringLiteral("*Import*[2]"), 240, 420, 4000, 240);
    addJobLabel(design, QStringLiteral("text"), QStringLiteral("*Import*[3]"), 240, 660, 4000, 240);
    addJobLabel(design, symbolTag, QStringLiteral("*Import*[4]"), 240, 1080, 4000, 480);
    addJobLabel(design, QStringLiteral("postnet"), QStringLiteral("*Import*[5]"), 240, 1800, 2880, 240);
    const int box = addJobLabel(design, QStringLiteral("square"), QString(), 60, 60, 4920, 2760);
    design.createShape(box);
    DrawnShape *shape = design.shape(box);
    shape->shape = 0;
    shape->left = 60;
    shape->top = 60;
    shape->width = 4920;
    shape->height = 2760;
    shape->tag = QStringLiteral("square");
    const int line = addJobLabel(design, QStringLiteral("line"), QString(), 240, 960, 4560, 30);
    design.createLine(line);
    *design.line(line) = DrawnLine{1, 0, 1, 240, 980, 4800, 980};
}

// Record number `record` (from 1) of the job's merge file: five quoted fields, CR LF.
inline QByteArray jobRecord(long record)
{
    return QStringLiteral("\"Person %1\",\"Company %2\",\"%3 Main Street\",\"Q%4\",\"%5\"\r\n")
        .arg(record)
        .arg(record % 977)
        .arg(record % 9000 + 1)
        .arg(record, 7, 10, QLatin1Char('0'))
        .arg(10000 + record % 89999)
        .toLatin1();
}

} // namespace quillet::bench
