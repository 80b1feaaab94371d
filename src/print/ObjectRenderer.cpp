/*
 * Prints the objects of one label at its place on the sheet: shapes, lines, text with its bar
 * codes, rotated text and pictures. The functions that take an index look the object up in the
 * run's design and return without drawing when it is not of their kind. They then set the
 * printer's origin, pen, fill or font and draw in twips. Those printer properties are shared and
 * carry over from object to object, so a function has to set whatever its drawing depends on.
 * Captions pass through marker substitution first, and fitting to the substituted text works on a
 * copy or on the printer's font size, so the design stays unchanged from label to label.
 */
#include "print/ObjectRenderer.h"

#include "model/TextFit.h"

#include "app/Prompts.h"
#include "components/RotatedText.h"
#include "components/TextRoom.h"
#include "model/NumberText.h"
#include "print/BarcodeDrawing.h"
#include "print/Code39.h"
#include "print/Placeholders.h"
#include "print/Postnet.h"

#include <QDir>
#include <QRegularExpression>

namespace quillet {

namespace {

// Half an inch in twips. A text object whose top lies lower than this above the page's end is not
// printed; the other kinds of object are not tested.
constexpr double kPageBottomReserve = 720;

// The text is not trimmed, so a space before the marker hides it. A text shorter than the marker
// simply does not match.
bool startsWithMarker(const QString &text, QLatin1StringView marker)
{
    return text.left(marker.size()).compare(marker, Qt::CaseInsensitive) == 0;
}

// Merged records often leave fields empty; a run of line breaks becomes one. A merged
// field may be megabytes long, so the text is copied a stretch at a time.
QString dropEmptyLines(const QString &text)
{
    static const QLatin1StringView crlf("\r\n");
    static const QLatin1StringView doubled("\r\n\r\n");
    qsizetype found = text.indexOf(doubled);
    if (found < 0)
        return text;
    const QStringView view(text);
    QString result;
    result.reserve(text.size());
    qsizetype at = 0;
    while (found >= 0) {
        // Copies up to and including the first line break of a run; the loop below then steps over
        // the others. In "a\r\n\r\n\r\nb" the break is found at 1, "a\r\n" is copied, and copying
        // goes on at 5 with "b".
        result += view.mid(at, found + 2 - at);
        at = found + 2;
        while (view.mid(at, 2) == crlf)
            at += 2;
        found = text.indexOf(doubled, at);
    }
    result += view.mid(at);
    return result;
}

// The counter is 1 at the first label, which gives offset 0.
qint64 serialOffset(double labelCounter)
{
    return qint64(roundHalfEven(labelCounter - 1));
}

// The lines of a text that can reach the paper from the printer's position: lines
// wholly above or below it are left out (*first is the first line kept), and each
// line ends after the characters that can reach the paper's right edge. Nothing that
// shows is left out, so an ordinary text prints as it always did.
QStringList linesOnPaper(const PrinterDevice &printer, const QString &text, qsizetype *first)
{
    // Shifted so that the printing position is (0, 0): a positive top means that the text starts
    // above the visible paper.
    const QRectF paper = printer.visiblePage().translated(printer.scaleLeft - printer.currentX,
                                                          printer.scaleTop - printer.currentY);
    const double lineHeight = printer.textHeight();
    *first = 0;
    if (lineHeight > 0 && paper.top() > lineHeight)
        *first = qsizetype(std::min(paper.top() / lineHeight - 1, 1e9));
    // The height is counted from the first line kept, so callers must move currentY down by first
    // lines before they print.
    const QSizeF room(paper.right(), paper.bottom() - double(*first) * lineHeight);
    return roomLines(text, textRoom(room, printer.fontSize, 20), *first);
}

// The foreground colour is not reset here; a caller that changes it has to save it and put it
// back.
void resetDrawingState(PrinterDevice &printer)
{
    printer.currentX = 0;
    printer.currentY = 0;
    printer.fillStyle = 1;
    printer.fillColor = Qt::black;
    printer.drawStyle = 0;
    printer.drawWidth = 1;
}

void drawBars(PrinterDevice &printer, const BarPattern &bars)
{
    for (const BarBox &bar : bars)
        printer.box(bar.left, bar.top, bar.left + bar.width, bar.top + bar.height);
}

} // namespace

// Both divisions work on whole numbers: a border of 3 at 2.4 twips a pixel gives 3 * 20 / 2 = 30.
// The two lower bounds prevent a division by zero for pixels smaller than a twip, and a width of
// 0.
int printedDrawWidth(int borderWidth, double twipsPerPixel)
{
    const int perPixel = std::max(1, int(twipsPerPixel));
    return std::max(1, (borderWidth * 20) / perPixel);
}

// Border styles 1 to 5 become draw styles 0 to 4. Draw style 5 is left for a border style of 0 or
// less, and 6 or more becomes 6.
int printedDrawStyle(int borderStyle)
{
    if (borderStyle <= 0)
        return 5;
    if (borderStyle >= 6)
        return 6;
    return borderStyle - 1;
}

QString textObjectText(const QString &caption, const ImportFields &fields, double labelCounter,
                       bool *numberFailed)
{
    // An import marker with nothing but blanks after it is no marker: the caption prints as it
    // stands.
    if (startsWithMarker(caption, QLatin1StringView("*IMPORT*"))
        && !caption.mid(8).trimmed().isEmpty())
        return dropEmptyLines(substituteImportFields(caption.mid(8), fields));
    // The marker is 11 characters long and the one after it is skipped as a separator, so
    // "*NUMBERING* 001" has the pattern "001".
    if (startsWithMarker(caption, QLatin1StringView("*NUMBERING*")))
        return formatSerialNumber(caption.mid(12), serialOffset(labelCounter), numberFailed);
    return caption;
}

// Must test the same conditions as textObjectText. Where this is false, that function returns the
// caption itself for every record and counter.
bool textObjectTextVaries(const QString &caption)
{
    return (startsWithMarker(caption, QLatin1StringView("*IMPORT*")) && !caption.mid(8).trimmed().isEmpty())
           || startsWithMarker(caption, QLatin1StringView("*NUMBERING*"));
}

QString rotatedObjectText(const QString &caption, const ImportFields &fields,
                          double labelCounter, bool *substituted, bool *numberFailed)
{
    // A rotated text's marker may stand anywhere: what comes before it prints as it
    // stands, the marker goes, and what follows is filled in as a text object's would be
    // (a serial number's pattern starts one character after its marker).
    static constexpr QLatin1StringView importMarker("*IMPORT*");
    static constexpr QLatin1StringView numberMarker("*NUMBERING*");
    *substituted = false;
    const QString text = caption.trimmed();
    // The import marker is looked for first, so it decides when a caption holds both.
    if (const qsizetype at = text.indexOf(importMarker, 0, Qt::CaseInsensitive); at >= 0) {
        *substituted = true;
        return text.left(at) + substituteImportFields(text.mid(at + importMarker.size()), fields);
    }
    if (const qsizetype at = text.indexOf(numberMarker, 0, Qt::CaseInsensitive); at >= 0) {
        *substituted = true;
        return text.left(at)
               + formatSerialNumber(text.mid(at + numberMarker.size() + 1), serialOffset(labelCounter),
                                    numberFailed);
    }
    // Without a marker the caption comes back untrimmed, unlike the text in the two cases above.
    return caption;
}

void printShapeObject(PrinterDevice &printer, const RunState &state, int index, int position)
{
    // The label holds the tag and the box, the shape at the same index holds fill and border; both
    // are needed.
    const TextObject *label = state.design.text(index);
    const DrawnShape *shape = state.design.shape(index);
    if (!label || !shape || !isShapeTag(label->tag))
        return;
    const QPointF origin = state.sheet.labelOrigin(position);
    const QColor foreColor = printer.foreColor;
    printer.fillStyle = shape->fillStyle;
    printer.fillColor = toQColor(shape->fillColor);
    printer.drawStyle = printedDrawStyle(shape->borderStyle);
    printer.drawWidth = printedDrawWidth(shape->borderWidth, state.pixelWidthTwips);
    printer.foreColor = toQColor(shape->borderColor);
    // The negated corner makes coordinate 0 fall on the object's own corner: a label at 1000 with
    // left 200 gives -1200.
    printer.scaleLeft = -(origin.x() + label->left);
    printer.scaleTop = -(origin.y() + label->top);
    printer.currentX = 0;
    printer.currentY = 0;

    const double width = label->width;
    const double height = label->height;
    if (label->tag == u"square") {
        // Only "square" draws a box; the other shape tags draw the ellipse below.
        printer.box(0, 0, width, height);
    } else if (width > 0 && height > 0) {
        // The radius follows the longer side and the last argument gives the ratio of height to
        // width. A box of 2000 by 1000 has radius 1000 and ratio 0.5. A box without width or
        // height draws nothing, which also avoids dividing by zero.
        const double radius = (width >= height ? width : height) / 2;
        printer.circle(width / 2, height / 2, radius, height / width);
    }
    printer.foreColor = foreColor;
    resetDrawingState(printer);
}

void printLineObject(PrinterDevice &printer, const RunState &state, int index, int position)
{
    const TextObject *label = state.design.text(index);
    const DrawnLine *line = state.design.line(index);
    if (!label || !line || !isLineTag(label->tag))
        return;
    const QPointF origin = state.sheet.labelOrigin(position);
    const QColor foreColor = printer.foreColor;
    printer.drawStyle = printedDrawStyle(line->borderStyle);
    printer.drawWidth = printedDrawWidth(line->borderWidth, state.pixelWidthTwips);
    printer.foreColor = toQColor(line->borderColor);
    // A line's end points are measured from the label's corner, so the origin is the label's and
    // not the object's.
    printer.scaleLeft = -origin.x();
    printer.scaleTop = -origin.y();
    printer.currentX = 0;
    printer.currentY = 0;
    printer.line(line->x1, line->y1, line->x2, line->y2);
    printer.foreColor = foreColor;
    printer.currentX = 0;
    printer.currentY = 0;
    printer.drawStyle = 0;
    printer.drawWidth = 1;
}

void printTextObject(PrinterDevice &printer, const RunState &state, int index, int position)
{
    const TextObject *object = state.design.text(index);
    if (!object || state.design.labelKind(index) != ObjectKind::Text)
        return;
    printer.fontSize = object->fontSize;
    printer.fontName = object->fontName;
    printer.fontBold = object->fontBold;
    printer.fontUnderline = object->fontUnderline;
    printer.fontItalic = object->fontItalic;
    printer.foreColor = toQColor(object->foreColor);
    printer.fillStyle = 1;

    const QPointF origin = state.sheet.labelOrigin(position);
    printer.scaleLeft = -(origin.x() + object->left);
    printer.scaleTop = -(origin.y() + object->top);
    printer.currentX = 0;
    printer.currentY = 0;

    bool numberFailed = false;
    // Made before the position check below, so a serial number that fails beeps even when the
    // object is then skipped.
    const QString text =
        textObjectText(object->caption, state.importFields, state.labelCounter, &numberFailed);
    if (numberFailed)
        prompts().beep();

    // Only the top edge counts: on a page 15840 twips high, an object starting below 15120 is left
    // out, while one starting above it prints even if it runs past that mark.
    if (origin.y() + object->top > printer.pageHeight() - kPageBottomReserve)
        return;

    const bool code = object->tag == u"barcode" || object->tag == u"postnet" || barcodeSpecOf(object->tag);
    // The font has to be set by now, because fittedTextSize measures with the printer's current
    // one. Bar codes are never shrunk this way.
    if (!code && object->shrinkToFit)
        printer.fontSize = fittedTextSize(printer, *object, text);
    if (object->tag == u"barcode") {
        // The bar geometry counts on a solid one-dot outline, whatever drew last.
        printer.fillStyle = 0;
        printer.fillColor = Qt::black;
        printer.drawStyle = 0;
        printer.drawWidth = 1;
        // Bars that start past the paper's right edge would not be seen.
        const double room = printer.pageWidth() - PrinterDevice::kOriginInset + printer.scaleLeft;
        // The bar table holds capitals only, hence the conversion first. When the object starts
        // right of the paper the room is negative and no bars come back.
        drawBars(printer, code39Bars(code39UpperCase(text), room));
    } else if (object->tag == u"postnet") {
        printer.drawStyle = 6;
        printer.fillStyle = 0;
        printer.fillColor = Qt::black;
        drawBars(printer, postnetBars(text));
    } else if (const std::optional<BarcodeSpec> spec = barcodeSpecOf(object->tag)) {
        drawBarcodeSymbol(printer, *sharedBarcode(*spec, text, QSizeF(object->width, object->height)));
    } else if (object->alignment == 1) {
        // A width of 0 tells printAlignedLines to align within the widest line instead of the
        // object's box.
        printAlignedLines(printer, text, LineAlignment::Right, object->fixedWidth ? object->width : 0);
    } else if (object->alignment == 2) {
        printAlignedLines(printer, text, LineAlignment::Centre, object->fixedWidth ? object->width : 0);
    } else {
        qsizetype first = 0;
        const QStringList lines = linesOnPaper(printer, text, &first);
        const double lineHeight = printer.textHeight();
        // Lines left out above the paper still take up their height, so the rest print where they
        // would stand in the full text.
        printer.currentY += double(first) * lineHeight;
        for (const QString &line : lines) {
            printer.printInline(line);
            printer.currentX = 0;
            printer.currentY += lineHeight;
        }
    }
}

void printAlignedLines(PrinterDevice &printer, const QString &text, LineAlignment mode, double boxWidth)
{
    if (text.isEmpty())
        return;
    qsizetype first = 0;
    const QStringList lines = linesOnPaper(printer, text, &first);
    // The block is as wide as its widest line that was kept (a line cut short is wider
    // than the paper already), or as the box that keeps its width.
    double blockWidth = boxWidth;
    if (boxWidth <= 0) {
        for (const QString &line : lines)
            blockWidth = std::max(blockWidth, printer.textWidth(line));
    }
    const double lineHeight = printer.textHeight();
    printer.currentY += double(first) * lineHeight;
    for (const QString &line : lines) {
        const double room = blockWidth - printer.textWidth(line);
        // In a block of 2000, a line of 1200 starts at 800 when set right and at 400 when centred.
        // A line wider than its box gets a negative start and sticks out to the left.
        printer.currentX = mode == LineAlignment::Right ? room : room / 2;
        printer.printInline(line);
        printer.currentX = 0;
        printer.currentY += lineHeight;
    }
}

double fittedTextSize(PrinterDevice &printer, const TextObject &object, const QString &text)
{
    // A text of thousands of characters cannot fit a label at any size worth printing.
    constexpr qsizetype kLongestFitted = 4096;
    // Such a text gets the smallest size allowed without being measured, but never more than the
    // object's own size.
    if (text.size() > kLongestFitted)
        return std::min(object.fontSize, object.shrinkFloor);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const double kept = printer.fontSize;
    // The callback tries sizes on the printer itself, since textWidth and textHeight depend on its
    // font. It reports the widest line and the height of all lines together.
    const double size = fittedFontSize(object.fontSize, object.shrinkFloor, QSizeF(object.width, object.height),
                                       [&](double points) {
                                           printer.fontSize = points;
                                           double width = 0;
                                           for (const QString &line : lines)
                                               width = std::max(width, printer.textWidth(line));
                                           return QSizeF(width, printer.textHeight() * double(lines.size()));
                                       });
    // The trial sizes must not stay behind; the caller decides whether to use the result.
    printer.fontSize = kept;
    return size;
}

void printRotatedTextObject(PrinterDevice &printer, const RunState &state, int index,
                            int position)
{
    const RotatedTextObject *object = state.design.rotated(index);
    if (!object)
        return;
    bool substituted = false;
    bool numberFailed = false;
    const QString text = rotatedObjectText(object->caption, state.importFields,
                                           state.labelCounter, &substituted, &numberFailed);
    if (numberFailed)
        prompts().beep();
    // A blank text, as from an empty merged field, returns before the printer's state is touched.
    if (text.trimmed().isEmpty())
        return;

    // The object is fitted to a substituted text for this print only.
    RotatedTextObject fitted = *object;
    if (substituted) {
        // The text's length is measured in the object's own font. An unsubstituted text skips this
        // and keeps the box as designed.
        fitted = fitRotatedText(*object, measureTextTwips(text, rotatedTextFont(*object)).width(), state.sheet).object;
        fitted.caption = text;
    }

    // The target below already includes the label's place on the sheet, so the printer's origin
    // goes back to zero.
    printer.scaleLeft = 0;
    printer.scaleTop = 0;
    printer.fontName = object->fontName;
    printer.fontSize = object->fontSize;
    printer.fontBold = object->fontBold;
    printer.fontUnderline = object->fontUnderline;
    printer.fontItalic = object->fontItalic;
    printer.foreColor = toQColor(object->foreColor);

    const QPointF origin = state.sheet.labelOrigin(position);
    // fitRotatedText can return a negative length when the object starts beyond the label's pitch;
    // such a side is drawn as 0.
    const QRectF target(origin.x() + fitted.left, origin.y() + fitted.top,
                        std::max(0.0, fitted.width), std::max(0.0, fitted.height));
    printer.drawInDevice(target, [&](QPainter &painter, const QRectF &device) {
        drawRotatedText(painter, fitted, text, device);
    });
    printer.recordRotatedText(target, text);
}

// Sets the box's length along the reading direction to the text plus padding, at most the room
// there is, and keeps the edge where reading starts. The other dimension stays. The room is
// returned too, whatever the text needs, and can be zero or negative.
FittedRotatedText fitRotatedText(const RotatedTextObject &object, double textLength, const SheetFormat &sheet)
{
    constexpr double kPadding = 60;
    FittedRotatedText fitted{object, 0};
    RotatedTextObject &box = fitted.object;
    const double wanted = textLength + kPadding;
    // As the drawing turns it: a stored -90 reads as 270 does.
    int angle = object.angle % 360;
    // The remainder keeps its sign, so -450 leaves -90 and a single addition is enough.
    if (angle < 0)
        angle += 360;
    switch (angle) {
    case 270:   // reads down from the top: the top stays
        fitted.room = sheet.verticalPitch() - object.top - kPadding;
        box.height = std::min(wanted, fitted.room);
        break;
    case 90: {  // reads up from the bottom: the bottom stays
        const double bottom = object.top + object.height;
        fitted.room = bottom;
        // With top 1000, height 500 and a text of 800, the bottom is 1500 and the height becomes
        // 860, so the top moves up to 640.
        box.height = std::min(wanted, fitted.room);
        box.top = bottom - box.height;
        break;
    }
    case 180: { // reads leftwards from the right: the right edge stays
        const double right = object.left + object.width;
        fitted.room = right;
        box.width = std::min(wanted, fitted.room);
        box.left = right - box.width;
        break;
    }
    // Angles that are no quarter turn, such as 45, are fitted here as well.
    default:    // reads rightwards from the left: the left edge stays
        fitted.room = sheet.horizontalPitch() - object.left - kPadding;
        box.width = std::min(wanted, fitted.room);
        break;
    }
    return fitted;
}

void printGraphicsObject(PrinterDevice &printer, const RunState &state,
                         const GraphicsObject &object, const ImageComponent &image, int position)
{
    printer.touchPage();
    printer.scaleLeft = 0;
    printer.scaleTop = 0;
    printer.currentX = 0;
    printer.currentY = 0;
    const QPointF origin = state.sheet.labelOrigin(position);
    const QRectF target(origin.x() + object.left, origin.y() + object.top, object.width,
                        object.height);
    printer.drawInDevice(target, [&](QPainter &painter, const QRectF &device) {
        image.draw(painter, device);
    });
    printer.recordImage(target, image.fileName());
}

// Gives a field number from 1 to 60, or 0 for a picture without the marker or with a number out of
// range. One character after the marker is skipped: "*IMPORT* 7" gives 7.
int GraphicsImages::importFieldOf(const QString &picture)
{
    if (!startsWithMarker(picture, QLatin1StringView("*IMPORT*")))
        return 0;
    const double number = leadingNumber(picture.mid(9));
    return number >= 1 && number <= 60 ? int(number) : 0;
}

// The pointer leads into m_images and stays the property of this object; a later call for the same
// index may put another picture in its place. A null result with failure untouched means that
// there is no picture to print, not that loading failed.
const ImageComponent *GraphicsImages::imageFor(int index, const GraphicsObject &object,
                                               const ImportFields &fields, QString *failure)
{
    QString name = object.picture;
    if (startsWithMarker(name, QLatin1StringView("*IMPORT*"))) {
        const int field = importFieldOf(name);
        // A field number out of range leaves the name empty, so the object prints no picture.
        name = field > 0 ? fields[size_t(field)] : QString();
    }
    if (name.trimmed().isEmpty())
        return nullptr;
    name = resolveImageFile(name, m_designFileName);
    const QSizeF box(object.width, object.height);
    auto found = m_images.find(index);
    // A picture is loaded again only when its file changes or the loaded one does not cover the
    // box, so labels that share a picture reuse it.
    if (found == m_images.end() || found->second.fileName() != name || !found->second.covers(box)) {
        ImageComponent image;
        // Loading comes before turning, so an odd number of quarter turns swaps the sides: a box
        // of 3000 by 1000 needs a picture loaded for 1000 by 3000.
        image.load(name, (object.quarterTurns % 2 ? box.transposed() : box));
        found = m_images.insert_or_assign(index, std::move(image)).first;
    }
    // Done for a kept picture too, since the test above does not look at the turn.
    found->second.turnTo(object.quarterTurns);
    if (found->second.errCode() == 0)
        return &found->second;
    if (failure)
        *failure = imageFailureText(found->second);
    return nullptr;
}

QString imageFailureText(const ImageComponent &image)
{
    // A picture refused for the work it would take says what it holds.
    QString why = image.refusal();
    if (why.isEmpty()) {
        switch (image.errCode()) {
        case ImageComponent::FileMissing: why = QStringLiteral("it does not exist"); break;
        case ImageComponent::FileUnreadable: why = QStringLiteral("it cannot be opened"); break;
        case ImageComponent::BadImage: why = QStringLiteral("it is damaged or no picture this program reads"); break;
        case ImageComponent::TooLarge: why = QStringLiteral("it is larger than this program decodes"); break;
        default: why = QStringLiteral("error %1").arg(image.errCode()); break;
        }
    }
    // Both values go in with one call, so a "%2" inside a file name is not taken for the second
    // placeholder.
    return QStringLiteral("the picture %1 cannot be loaded (%2)")
        .arg(QDir::toNativeSeparators(image.fileName()), why);
}

} // namespace quillet
