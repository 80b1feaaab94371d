/*
 * Builds a design in memory, writes it to every.frm in the given folder and returns the path. The
 * constants address its objects by index space and number, and each space counts from 1 on its
 * own, so renumbering an object in the builder means changing its constant too. Shapes and lines
 * exist twice under one number: as a label with a box and a tag, and as the drawn figure.
 */
#pragma once

// A design file with one object of every kind, none overlapping another, on a business
// card: the fixture of the editing tests. Core types only.

#include "model/DesignFile.h"
#include "model/FormDesign.h"

#include "support/TempFolder.h"

#include <QRectF>

namespace quillet::test {

inline const ObjectRef kText{IndexSpace::Label, 1};
inline const ObjectRef kBarcode{IndexSpace::Label, 2};
inline const ObjectRef kPostnet{IndexSpace::Label, 3};
inline const ObjectRef kSquare{IndexSpace::Label, 4};
inline const ObjectRef kCircle{IndexSpace::Label, 5};
inline const ObjectRef kLine{IndexSpace::Label, 6};
inline const ObjectRef kOldLine{IndexSpace::Label, 7};
inline const ObjectRef kBlanks{IndexSpace::Label, 8};
inline const ObjectRef kRotated{IndexSpace::Rotated, 1};
inline const ObjectRef kImage{IndexSpace::Graphics, 1};

// The object must be created before it can be fetched and filled. The reference returned lets the
// caller set extras such as bold or an opaque background.
inline TextObject &addLabel(FormDesign &design, int index, const QString &tag, const QString &caption, QRectF box)
{
    design.createText(index);
    TextObject &label = *design.text(index);
    label.tag = tag;
    label.caption = caption;
    label.left = box.left();
    label.top = box.top();
    label.width = box.width();
    label.height = box.height();
    label.dragMode = 1;
    return label;
}

// One object of every kind, none overlapping another, on a business card.
inline QString writeEveryKind(const test::TempFolder &folder)
{
    FormDesign design;
    TextObject &hello = addLabel(design, 1, "text", "Hello", {300, 300, 1500, 300});
    hello.fontBold = true;
    hello.backStyle = 1;
    addLabel(design, 2, "barcode", "12345", {300, 900, 2880, 480}).backStyle = 1;
    // A PostNet code saved with a transparent band: selecting it makes it opaque.
    addLabel(design, 3, "postnet", "12345", {300, 1500, 2880, 240});
    addLabel(design, 4, "square", "", {3600, 300, 720, 720});
    // The figure repeats the box of label 4; the two must be moved together.
    design.createShape(4);
    *design.shape(4) = DrawnShape{0, 6, 0, 0, 0, 5, 3600, 300, 720, 720, "square"};
    addLabel(design, 5, "circle", "", {3600, 1200, 720, 720});
    design.createShape(5);
    *design.shape(5) = DrawnShape{2, 0, 0, 6, 0, 20, 3600, 1200, 720, 720, "circle"};
    addLabel(design, 6, "line", "", {300, 2000, 1080, 200});
    design.createLine(6);
    *design.line(6) = DrawnLine{2, 0, 3, 300, 2100, 1380, 2100};
    addLabel(design, 7, "hline", "", {1800, 2000, 1000, 96});
    design.createLine(7);
    *design.line(7) = DrawnLine{1, 0, 1, 1800, 2048, 2800, 2048};
    addLabel(design, 8, "text", "   ", {3000, 2400, 500, 200});
    // Set to the highest label number used above; a ninth label needs it raised.
    design.setObjectCount(8);
    design.createRotated(1);
    RotatedTextObject &rotated = *design.rotated(1);
    rotated.tag = "rotate";
    rotated.caption = " Up ";
    rotated.angle = 90;
    rotated.left = 4500;
    rotated.top = 300;
    rotated.width = 375;
    rotated.height = 1500;
    rotated.dragMode = 1;
    design.setRotatedCount(1);
    design.createGraphics(1);
    GraphicsObject &image = *design.graphics(1);
    image.picture = image.tag = "missing.png";
    image.left = 4500;
    image.top = 2000;
    image.dragMode = 1;
    design.setGraphicsCount(1);
    SheetFormat sheet;
    sheet.labelWidth = 5040;
    sheet.labelHeight = 2880;
    sheet.rowCount = sheet.columnCount = 1;
    const QString path = folder.path("every.frm");
    // The writer returns an error text, empty on success, so a failed write gives the caller an
    // empty path.
    if (!writeDesignFile(path, design, sheet).isEmpty())
        return {};
    return path;
}

} // namespace quillet::test
