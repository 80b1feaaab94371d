#pragma once

#include "model/Colors.h"

#include <QString>

// The records of a design. Every length is in twips on the card (origin at the card's
// top-left corner, y downwards); line and border widths are screen pixels.
namespace quillet {

enum class ObjectKind { Text, Line, Shape, RotatedText, Graphics };

// The largest font size, in points, that a design keeps: the file reader refuses a
// larger one (the object keeps its 9 points), an edit takes it down to this, and the
// card and the page draw every size up to it. A font of a billion points would cost a
// renderer its time and memory on one label.
inline constexpr double kMaxFontPoints = 2160;

// The three index spaces. Text, bar code, PostNet, line and shape objects share the
// label space; a line or shape is its label plus the drawn line or shape at that index.
enum class IndexSpace { Label, Rotated, Graphics };

struct DesignObject {
    int objectIndex = 0;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    QString tag;
    int dragMode = 0; // 1 unlocked, 0 locked
    bool visible = true;

    bool operator==(const DesignObject &) const = default;
};

// Textbox(n): a text, bar code or PostNet object, or the label of a line or shape.
struct TextObject : DesignObject {
    TextObject() { width = 2055; height = 210; }
    QString caption;
    QString fontName = QStringLiteral("Arial");
    double fontSize = 9;
    bool fontBold = false;
    bool fontUnderline = false;
    bool fontItalic = false;
    ColorValue foreColor = kWindowTextColor;
    ColorValue backColor = 0;
    int backStyle = 0;    // 0 transparent, 1 opaque
    int borderStyle = 0;  // 0 none, 1 single line
    int alignment = 0;    // 0 left, 1 right, 2 centre
    bool autoSize = false;
    QString linkItem;     // "1" bar code, "2" PostNet
    // Merged text that fits: the font shrinks label by label (not below shrinkFloor
    // points) until the text fits the box; a fixed-width box keeps its width and its
    // lines are aligned on it rather than on the text's own width.
    bool shrinkToFit = false;
    double shrinkFloor = 6;
    bool fixedWidth = false;

    bool operator==(const TextObject &) const = default;
};

// Linebox(n): the drawn line of a line object.
struct DrawnLine {
    int borderStyle = 1;  // 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid
    ColorValue borderColor = kWindowTextColor;
    int borderWidth = 1;
    double x1 = 240;
    double y1 = 480;
    double x2 = 1560;
    double y2 = 480;

    bool operator==(const DrawnLine &) const = default;
};

// Shapebox(n): the drawn shape of a square/rectangle or circle/oval object.
struct DrawnShape {
    int shape = 2;        // 0 rectangle, 2 oval
    int fillStyle = 1;    // 0 solid, 1 transparent, 2..7 hatches
    ColorValue fillColor = rgbValue(255, 255, 255);
    int borderStyle = 1;
    ColorValue borderColor = 0;
    int borderWidth = 1;
    double left = 0;
    double top = 0;
    double width = 720;
    double height = 720;
    QString tag;

    bool operator==(const DrawnShape &) const = default;
};

// Rotextbox(n).
struct RotatedTextObject : DesignObject {
    RotatedTextObject() { width = 375; height = 2325; }
    QString caption;
    QString fontName = QStringLiteral("Arial");
    double fontSize = 9;
    bool fontBold = false;
    bool fontUnderline = false;
    bool fontItalic = false;
    int angle = 0;        // 0, 90, 180 or 270
    ColorValue foreColor = kWindowTextColor;
    ColorValue backColor = rgbValue(255, 255, 255);
    int backStyle = 0;

    bool operator==(const RotatedTextObject &) const = default;
};

// Graphicsbox(n).
struct GraphicsObject : DesignObject {
    GraphicsObject() { width = 555; height = 555; }
    QString picture;      // image file name, or an import placeholder naming none
    // Quarter turns clockwise the user gave the image (0 to 3); the surface and the print
    // run both turn the decoded picture by them, and the design file keeps them.
    int quarterTurns = 0;

    bool operator==(const GraphicsObject &) const = default;
};

// Which kind a label-space tag means; tags compare exactly.
bool isLineTag(const QString &tag);
bool isShapeTag(const QString &tag);

} // namespace quillet
