#pragma once

#include "print/RunState.h"
#include "components/ImageComponent.h"
#include "print/PrinterDevice.h"

#include <QString>
#include <map>

// Draws the objects of the design at one label position of a page. Positions count
// from 1, row by row; every renderer moves the printer origin itself.
namespace quillet {

enum class LineAlignment { Right, Centre };

// DrawWidth for a border width in screen pixels: (w × 20) div twips-per-pixel.
int printedDrawWidth(int borderWidth, double twipsPerPixel);
// DrawStyle for a border style (0 transparent, 1..5 line styles, 6 inside solid).
int printedDrawStyle(int borderStyle);

// The text a text or bar code object prints: import fields filled (empty lines
// dropped), serial numbers counted, anything else as it stands.
QString textObjectText(const QString &caption, const ImportFields &fields, double labelCounter,
                       bool *numberFailed = nullptr);
// Whether that text can change from label to label (import fields, serial numbers).
bool textObjectTextVaries(const QString &caption);
// The text a rotated-text object prints; substituted tells whether a marker was found.
QString rotatedObjectText(const QString &caption, const ImportFields &fields,
                          double labelCounter, bool *substituted, bool *numberFailed = nullptr);

void printShapeObject(PrinterDevice &printer, const RunState &state, int index, int position);
void printLineObject(PrinterDevice &printer, const RunState &state, int index, int position);
void printTextObject(PrinterDevice &printer, const RunState &state, int index, int position);
// Lines aligned on the text's own widest line, or on boxWidth when it is given (a
// fixed-width box).
void printAlignedLines(PrinterDevice &printer, const QString &text, LineAlignment mode,
                       double boxWidth = 0);

// The font size a shrink-to-fit text prints at on this label: its own size, or the
// largest half point down to its floor at which the merged text fits its box.
double fittedTextSize(PrinterDevice &printer, const TextObject &object, const QString &text);
void printRotatedTextObject(PrinterDevice &printer, const RunState &state, int index,
                            int position);

// A rotated text fitted to a merged text of this length (its widest line, twips) for one
// label: its box grows or shrinks along the direction it reads in from the corner the
// text starts at, so the text starts where the card shows it, and stops 60 twips short of
// the next label (or at its own label's top or left edge for text reading up or upside
// down). room is the most the box can then be long.
struct FittedRotatedText {
    RotatedTextObject object;
    double room = 0;
};
FittedRotatedText fitRotatedText(const RotatedTextObject &object, double textLength, const SheetFormat &sheet);
void printGraphicsObject(PrinterDevice &printer, const RunState &state,
                         const GraphicsObject &object, const ImageComponent &image, int position);

// Why an image could not be loaded: "the picture logo.png cannot be loaded (it does not
// exist)".
QString imageFailureText(const ImageComponent &image);

// The images of a run's graphics objects. A fixed file is loaded once per run; an
// imported name is loaded again only when the record names another file.
class GraphicsImages {
public:
    // Relative image names are looked for beside this design file first.
    explicit GraphicsImages(QString designFileName = {}) : m_designFileName(std::move(designFileName)) {}

    // The image to print for a graphics object, or nothing (no file, or it failed to
    // load: then *failure says which file and why).
    const ImageComponent *imageFor(int index, const GraphicsObject &object,
                                   const ImportFields &fields, QString *failure = nullptr);

    // The field number of an imported image name ("*Import*[n]"), or 0.
    static int importFieldOf(const QString &picture);

private:
    QString m_designFileName;
    std::map<int, ImageComponent> m_images;
};

} // namespace quillet
