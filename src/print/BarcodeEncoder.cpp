/*
 * Turns a bar-code spec, its data and a box size in twips into a BarcodeSymbol that is ready to
 * draw. The data is checked and rewritten for libzint, encoded, and laid out either from libzint's
 * vector output or straight from its module grid; the boxes are then counted in modules as well. A
 * per-thread cache sits in front of this path, and encodeBarcodeAfresh goes around it. Bad data
 * and boxes that are too small come back as a message in the symbol's error, which the cache keeps
 * like any other result.
 */
#include "print/BarcodeEncoder.h"

#include "components/RotatedText.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>
#include <zint.h>

namespace quillet {

namespace {

// A module narrower than two printer dots is refused, and the symbol is reported as not fitting
// its box.
constexpr double kMinimumModule = 2 * kSymbolDotTwips;
constexpr double kMinimumBarHeight = 144;   // a tenth of an inch of bars under any text
// The Intelligent Mail barcode's own geometry: bars of 7 dots at a pitch of 14 dots
// (21.4 bars an inch, 3.01 inches long); a full bar of 0.16 inch, a tracker of 0.04.
constexpr double kPostalBarTwips = 7 * kSymbolDotTwips;
// Height of one vertical unit: at about 300 dots an inch the 0.04 inch tracker is 12 dots, or two
// units, and the 0.16 inch full bar is 48 dots, or eight.
constexpr double kPostalRowUnitTwips = 6 * kSymbolDotTwips;

// Lets the unique_ptr release the symbol through libzint itself, on each early return of
// encodeSymbol too.
struct ZintDeleter {
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};
using ZintSymbol = std::unique_ptr<zint_symbol, ZintDeleter>;

// What libzint is asked to encode, after our own checks of the data.
struct ZintInput {
    int symbology = BARCODE_CODE128;
    // In this mode libzint reads the bytes as UTF-8. The toLatin1 conversions below therefore rely
    // on the text being plain ASCII, and an error is set where it is not.
    int inputMode = UNICODE_MODE;
    int option1 = -1;
    int option3 = 0;
    QByteArray bytes;
    QString error;
};

QString displayName(const BarcodeSpec &spec)
{
    return QLatin1StringView(symbologyInfo(spec.symbology).displayName);
}

// Compares with '0' to '9' instead of asking QChar, which also accepts the digits of other
// scripts; those would break the Latin-1 conversion and the digit arithmetic. Empty text passes,
// so callers that need a length test it themselves.
bool allDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Works on UTF-16 units. A character beyond the 16-bit range arrives as two surrogates, which lie
// far above both limits used here and so fail as well.
bool fitsCharacters(const QString &text, char16_t highest)
{
    for (const QChar c : text) {
        if (c.unicode() > highest)
            return false;
    }
    return true;
}

// The retail and carton codes: digits only, in one of the lengths the symbology takes;
// the longer length carries its own check digit.
ZintInput digitsInput(const QString &name, const QString &text, int shortLength, int longLength,
                      int withoutCheck, int withCheck, const QString &lengths)
{
    ZintInput input;
    if (!allDigits(text)) {
        input.error = name + QStringLiteral(" takes digits only.");
    } else if (text.size() != shortLength && text.size() != longLength) {
        // The lengths argument is only wording for the message; the two numbers decide, so they
        // must be changed together.
        input.error = name + QStringLiteral(" needs ") + lengths + QStringLiteral(" digits.");
    } else {
        // For EAN-13, 12 digits choose BARCODE_EANX and libzint adds the check digit, while 13
        // choose BARCODE_EANX_CHK and libzint verifies the last one.
        input.symbology = text.size() == longLength ? withCheck : withoutCheck;
        input.bytes = text.toLatin1();
    }
    return input;
}

// The GS1 check digit of a string of digits (weights 3, 1, 3, ... from the right).
int gs1CheckDigit(QStringView digits)
{
    // For 1234567890123 the digits at even distance from the right sum to 29 and count three
    // times, 87; the others add 22. The total of 109 gives the check digit 1.
    int sum = 0;
    for (qsizetype at = 0; at < digits.size(); ++at) {
        const int digit = digits.at(digits.size() - 1 - at).unicode() - u'0';
        sum += at % 2 == 0 ? 3 * digit : digit;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return (10 - sum % 10) % 10;
}

// Checks the data as far as our own messages need and sets the libzint options. The bytes may be
// filled even when an error is set, so the caller must look at the error first. Code 93, Code 128
// and the two-dimensional codes get the data untrimmed, because outer spaces there are content;
// the other symbologies use the trimmed text.
ZintInput prepareInput(const BarcodeSpec &spec, const QString &data, const QSizeF &box)
{
    const QString name = displayName(spec);
    const QString trimmed = data.trimmed();
    ZintInput input;
    switch (spec.symbology) {
    case Symbology::Ean13:
        return digitsInput(name, trimmed, 12, 13, BARCODE_EANX, BARCODE_EANX_CHK,
                           QStringLiteral("12 or 13"));
    case Symbology::Ean8:
        return digitsInput(name, trimmed, 7, 8, BARCODE_EANX, BARCODE_EANX_CHK,
                           QStringLiteral("7 or 8"));
    case Symbology::UpcA:
        return digitsInput(name, trimmed, 11, 12, BARCODE_UPCA, BARCODE_UPCA_CHK,
                           QStringLiteral("11 or 12"));
    case Symbology::UpcE:
        // Six digits, or the number system (0 or 1) and six digits, then the check digit.
        if (trimmed.size() == 6)
            return digitsInput(name, trimmed, 6, 8, BARCODE_UPCE, BARCODE_UPCE_CHK,
                               QStringLiteral("6, 7 or 8"));
        // Lengths other than 6 end here: 7 digits go without a check digit, 8 with one, and the
        // rest fail with the wording that names all three lengths.
        return digitsInput(name, trimmed, 7, 8, BARCODE_UPCE, BARCODE_UPCE_CHK,
                           QStringLiteral("6, 7 or 8"));
    case Symbology::Itf14:
        input = digitsInput(name, trimmed, 13, 14, BARCODE_ITF14, BARCODE_ITF14,
                            QStringLiteral("13 or 14"));
        // libzint adds the check digit itself and takes 13 digits only.
        if (input.error.isEmpty() && trimmed.size() == 14) {
            // The check digit is compared here because it is cut off below: libzint would print
            // its own digit and a wrong one in the data would go unnoticed. 12345678901231 passes,
            // and its first 13 digits are sent.
            const int check = gs1CheckDigit(QStringView(trimmed).left(13));
            if (trimmed.at(13).unicode() - u'0' != check)
                input.error = name + QStringLiteral(" check digit should be %1.").arg(check);
            input.bytes.chop(1);
        }
        return input;
    // An odd number of digits is accepted here; libzint puts a zero in front, since the code
    // stores digits in pairs.
    case Symbology::Interleaved2of5:
        if (!allDigits(trimmed))
            input.error = name + QStringLiteral(" takes digits only.");
        input.symbology = BARCODE_C25INTER;
        input.bytes = trimmed.toLatin1();
        return input;
    case Symbology::IntelligentMail: {
        QString digits = trimmed;
        digits.remove(u' ');
        // Spaces are gone by now. Without a dash the first 20 digits are the tracking code and the
        // rest is routing, so 31 digits split into 20 and 11. A second dash stays in the routing
        // part and fails the digit test.
        const qsizetype dash = digits.indexOf(u'-');
        const QString tracking = dash < 0 ? digits.left(20) : digits.left(dash);
        const QString routing = dash < 0 ? digits.mid(20) : digits.mid(dash + 1);
        const qsizetype routingLength = routing.size();
        if (!allDigits(tracking) || !allDigits(routing) || tracking.size() != 20
            || (routingLength != 0 && routingLength != 5 && routingLength != 9
                && routingLength != 11)) {
            input.error = name + QStringLiteral(
                " needs a 20-digit tracking code and a routing code of 0, 5, 9 or 11 digits.");
        } else if (tracking.at(1) > u'4') {
            input.error = name + QStringLiteral(" needs 0 to 4 as the second digit.");
        }
        input.symbology = BARCODE_USPS_IMAIL;
        // The dash goes back in even if the data had none, as libzint uses it to tell the two
        // parts apart.
        input.bytes = (tracking + u'-' + routing).toLatin1();
        return input;
    }
    case Symbology::Codabar: {
        // Start and stop characters A to D; data without them is framed by A ... A.
        QString text = trimmed.toUpper();
        const auto isGuard = [](QChar c) { return c >= u'A' && c <= u'D'; };
        // Frames the data only when neither end is a guard: 123 becomes A123A, while A123 stays as
        // it is and is left for libzint to judge.
        if (!text.isEmpty() && !isGuard(text.front()) && !isGuard(text.back()))
            text = u'A' + text + u'A';
        input.symbology = BARCODE_CODABAR;
        input.bytes = text.toLatin1();
        // Only characters beyond ASCII are caught here. Other characters that do not belong, such
        // as E, come back as an error of libzint.
        if (!fitsCharacters(text, 127))
            input.error = name + QStringLiteral(" takes digits, - $ : / . + and A to D only.");
        return input;
    }
    case Symbology::Code93:
        if (!fitsCharacters(data, 127))
            input.error = name + QStringLiteral(" takes ASCII characters only.");
        input.symbology = BARCODE_CODE93;
        input.bytes = data.toLatin1();
        return input;
    case Symbology::Code128:
        if (!fitsCharacters(data, 255))
            input.error = name + QStringLiteral(" takes Latin-1 characters only.");
        input.symbology = BARCODE_CODE128;
        // Sent as UTF-8 to match the input mode, although the characters are limited to Latin-1.
        input.bytes = data.toUtf8();
        return input;
    case Symbology::Gs1_128:
        // Application identifiers in square brackets, or in parentheses as printed.
        input.symbology = BARCODE_GS1_128;
        // Parentheses mark the identifiers only if the data starts with one and holds no square
        // bracket; otherwise brackets do, and parentheses are ordinary content.
        input.inputMode = GS1_MODE;
        if (trimmed.startsWith(u'(') && !trimmed.contains(u'['))
            input.inputMode |= GS1PARENS_MODE;
        input.bytes = trimmed.toUtf8();
        return input;
    case Symbology::QrCode:
        input.symbology = BARCODE_QRCODE;
        // libzint numbers its QR levels from 1 to 4, hence the shift by one.
        input.option1 = int(spec.errorCorrection) + 1;
        input.bytes = data.toUtf8();
        return input;
    case Symbology::DataMatrix:
        // A box of 2000 by 1000 twips leaves the shape open, one of 1999 by 1000 forces a square.
        // The same data can thus encode differently in another box, one reason why the box belongs
        // to the cache key.
        input.symbology = BARCODE_DATAMATRIX;
        // Rectangular sizes only where the box is a band at least twice as wide as tall.
        if (box.width() < 2 * box.height())
            input.option3 = DM_SQUARE;
        input.bytes = data.toUtf8();
        return input;
    case Symbology::Pdf417:
        input.symbology = BARCODE_PDF417;
        input.bytes = data.toUtf8();
        return input;
    case Symbology::Aztec:
        input.symbology = BARCODE_AZTEC;
        input.bytes = data.toUtf8();
        return input;
    }
    return input;
}

// libzint's own words without its error number: "Invalid check digit '0', expecting '7'".
QString zintReason(const zint_symbol &symbol)
{
    static const QRegularExpression number(QStringLiteral("^(Error|Warning) \\d+: "));
    return QString::fromUtf8(symbol.errtxt).remove(number);
}

// Picks the most specific message first: the expected check digit if libzint names one, then too
// much data, then the hint on GS1 notation, and last libzint's own reason.
QString encodingError(const BarcodeSpec &spec, int status, const zint_symbol &symbol)
{
    const QString name = displayName(spec);
    const QString reason = zintReason(symbol);
    if (status == ZINT_ERROR_INVALID_CHECK) {
        static const QRegularExpression expecting(QStringLiteral("expecting '(\\d)'"));
        const QRegularExpressionMatch match = expecting.match(reason);
        if (match.hasMatch())
            return name + QStringLiteral(" check digit should be ") + match.captured(1)
                   + QStringLiteral(".");
        return name + QStringLiteral(" check digit is wrong.");
    }
    if (status == ZINT_ERROR_TOO_LONG)
        return name + QStringLiteral(" cannot hold this much data.");
    if (spec.symbology == Symbology::Gs1_128)
        return name + QStringLiteral(" needs GS1 data such as [01]09501101530003 (")
               + reason + QStringLiteral(").");
    return name + QStringLiteral(" cannot hold this data (") + reason + QStringLiteral(").");
}

// Rounds down to whole printer dots, so that equal modules print equally wide and the result does
// not outgrow the space: room for 5.7 dots gives 5. The small addend keeps an exact multiple from
// losing a dot to floating-point error.
double wholeDots(double twips)
{
    return std::floor(twips / kSymbolDotTwips + 1e-9) * kSymbolDotTwips;
}

// Vertical placement: a linear symbol's bars are stretched to fill the box; what lies
// above them (a bearer) keeps its size and what lies below (guard bars, the text line)
// moves down with the bars' lower edge.
struct VerticalMap {
    // All values are in libzint's vertical units, not twips. With a band from 0 to 50 and a
    // stretch of 2, y = 50 maps to 100 and y = 55 to 105, so the 5 units below the bars keep their
    // size. The defaults leave every y unchanged, which the postal and matrix shapes rely on.
    double bandTop = 0;
    double bandHeight = 0;
    double stretch = 1;
    double operator()(double y) const
    {
        if (y <= bandTop)
            return y;
        if (y <= bandTop + bandHeight)
            return bandTop + (y - bandTop) * stretch;
        return y + bandHeight * (stretch - 1);
    }
};

// Scales libzint's vector output to twips. The divisions need a vector with positive width and
// height, which encodeSymbol checks before the call.
BarcodeSymbol layOut(const BarcodeSpec &spec, const zint_symbol &symbol, const QSizeF &box)
{
    BarcodeSymbol result;
    const zint_vector &vector = *symbol.vector;
    const SymbolShape shape = symbologyInfo(spec.symbology).shape;
    const QString name = displayName(spec);
    const QString tooBig = name + QStringLiteral(" does not fit in its box.");

    double moduleX = 0;
    double moduleY = 0;
    VerticalMap map;
    if (shape == SymbolShape::Postal) {
        // The postal size is fixed by its constants; the box plays no part in it.
        moduleX = kPostalBarTwips;
        moduleY = kPostalRowUnitTwips;
    } else if (shape == SymbolShape::Matrix) {
        // The tighter of the two directions sets the module, since matrix modules keep their
        // proportions.
        moduleX = moduleY =
            wholeDots(std::min(box.width() / vector.width, box.height() / vector.height));
    } else {
        // The text line grows with the module: a short text in a wide box would otherwise
        // take the whole height, so the module also leaves at least half the box to bars.
        const double rest = vector.height - symbol.height;
        double widest = box.width() / vector.width;
        // The part that is not bars may take at most half the height: with 10 such units in a box
        // of 1440 twips the module is held to 72 twips. The lower bound stops this limit alone
        // from pushing the module under the minimum; the bar height test below then decides.
        if (rest > 0)
            widest = std::min(widest, std::max(kMinimumModule, box.height() / (2 * rest)));
        moduleX = moduleY = wholeDots(widest);
        if (moduleX >= kMinimumModule) {
            // The bars start below the white space, and below the top border too if the symbol has
            // bearers.
            map.bandTop = (symbol.output_options & (BARCODE_BOX | BARCODE_BIND))
                              ? symbol.border_width + symbol.whitespace_height
                              : symbol.whitespace_height;
            map.bandHeight = symbol.height;
            // The height left for bars, in modules: a box of 1440 twips at a module of 24 has 60,
            // and with 10 taken by the rest 50 remain. Bars that libzint made 40 high are then
            // stretched by 1.25.
            const double bars = box.height() / moduleY - rest;
            if (bars * moduleY < kMinimumBarHeight)
                moduleX = 0;
            else
                map.stretch = bars / symbol.height;
        }
    }
    // Also catches the zero set above for bars that would be too short, and a box without any
    // width.
    if (moduleX < kMinimumModule) {
        result.error = tooBig;
        return result;
    }

    for (const zint_vector_rect *rect = vector.rectangles; rect; rect = rect->next) {
        if (rect->colour != -1 && rect->colour != 7)   // foreground or black; not white
            continue;
        // Both edges are mapped, not the height, so a guard bar that reaches below the band is
        // stretched only in the part inside it.
        const double top = map(rect->y);
        const double bottom = map(rect->y + rect->height);
        result.marks.push_back({SymbolMark::Kind::Box,
                                QRectF(rect->x * moduleX, top * moduleY, rect->width * moduleX,
                                       (bottom - top) * moduleY),
                                {}, 0});
    }
    for (const zint_vector_string *string = vector.strings; string; string = string->next) {
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(string->text));
        // The font size is in modules; times the module it is in twips, and 20 twips make a point.
        // A size of 8 at a module of 20 twips is 8 points.
        const double points = string->fsize * moduleY / 20;
        const QFontMetricsF metrics =
            twipsFontMetrics(objectFont(QStringLiteral("Arial"), points, false, false, false));
        // Measured in the same plain Arial that drawBarcodeSymbol prints with; another font there
        // would shift centred and right-aligned text.
        const double width = metrics.horizontalAdvance(text);
        const double anchor = string->x * moduleX;
        const double left = string->halign == 1   ? anchor
                            : string->halign == 2 ? anchor - width
                                                  : anchor - width / 2;
        // libzint gives the baseline, while the printer starts at the top-left corner, so the
        // ascent is taken off.
        const double baseline = map(string->y) * moduleY;
        result.marks.push_back({SymbolMark::Kind::Text,
                                QRectF(left, baseline - metrics.ascent(), width, metrics.ascent()),
                                text, points});
    }
    result.module = moduleX;
    // For a linear symbol the mapped height comes out as the full box height. The width can stay
    // below the box because the module was rounded down or limited by the text.
    result.size = QSizeF(vector.width * moduleX, map(vector.height) * moduleY);
    return result;
}

// QR Code, Data Matrix and Aztec are square modules in rows of equal height: their
// shapes come straight from libzint's module grid (without its vector output, which
// costs more than the rest of the work), each run of dark modules in a row one box,
// runs of the same columns in the rows below it joined into one taller box.
bool drawnFromModuleGrid(Symbology symbology)
{
    return symbology == Symbology::QrCode || symbology == Symbology::DataMatrix
           || symbology == Symbology::Aztec;
}

bool moduleIsDark(const zint_symbol &symbol, int row, int column)
{
    // Eight modules share a byte, the leftmost in the lowest bit: column 10 is bit 2 of byte 1.
    return (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

// Sweeps the grid row by row and joins equal runs downwards, which leaves far fewer boxes than one
// per module. The caller has made sure that rows and columns are above zero.
BarcodeSymbol layOutModuleGrid(const BarcodeSpec &spec, const zint_symbol &symbol, const QSizeF &box)
{
    BarcodeSymbol result;
    const int columns = symbol.width;
    const int rows = symbol.rows;
    const double module = wholeDots(std::min(box.width() / columns, box.height() / rows));
    if (module < kMinimumModule) {
        result.error = displayName(spec) + QStringLiteral(" does not fit in its box.");
        return result;
    }
    struct Run {
        int first, last, top;   // columns first..last, from row top down to the current row
    };
    std::vector<Run> open;      // the runs that reached the row above, left to right
    std::vector<Run> next;
    // The end row is not included: a run from row 2 that closes at row 5 covers rows 2 to 4 and is
    // three modules tall.
    const auto close = [&](const Run &run, int endRow) {
        result.marks.push_back({SymbolMark::Kind::Box,
                                QRectF(run.first * module, run.top * module,
                                       (run.last - run.first + 1) * module,
                                       (endRow - run.top) * module),
                                {}, 0});
    };
    // The extra pass after the last row finds no dark modules, so it closes everything still open;
    // the row test keeps it from reading past the grid.
    for (int row = 0; row <= rows; ++row) {
        next.clear();
        // Index of the first run above that is not dealt with yet. Both lists run from left to
        // right, so one walk through them is enough.
        size_t above = 0;
        for (int column = 0; row < rows && column < columns; ++column) {
            if (!moduleIsDark(symbol, row, column))
                continue;
            const int first = column;
            while (column + 1 < columns && moduleIsDark(symbol, row, column + 1))
                ++column;
            // Runs above that end before this one are finished.
            while (above < open.size() && open[above].last < first)
                close(open[above++], row);
            // Same columns as above: the run carries on with its old top. Otherwise a new one
            // starts here, and an overlapping run above stays until a later run or the loop below
            // closes it. With 0 to 4 above and 0 to 2 here, the old box ends at this row.
            if (above < open.size() && open[above].first == first && open[above].last == column) {
                next.push_back(open[above++]);
            } else {
                next.push_back({first, column, row});
            }
        }
        for (; above < open.size(); ++above)
            close(open[above], row);
        open.swap(next);
    }
    result.module = module;
    result.size = QSizeF(columns * module, rows * module);
    return result;
}

// Adds the boxes as multiples of the module, the form that drawBarcodeSymbol hands to the printer.
// It must run after the layout, which sets the module; failed symbols and those without a positive
// module are left alone, which also avoids a division by zero.
void countInModules(BarcodeSymbol &symbol)
{
    if (!symbol.ok() || !(symbol.module > 0))
        return;
    const double module = symbol.module;
    // Rounding to thousandths removes the noise of the division, so whole modules come out as
    // whole numbers.
    const auto inModules = [module](double twips) { return std::round(twips / module * 1000) / 1000; };
    symbol.cells.reserve(symbol.marks.size());
    for (const SymbolMark &mark : symbol.marks) {
        if (mark.kind != SymbolMark::Kind::Box)
            continue;
        const QRectF twips = mark.rect.normalized();
        const double left = inModules(twips.left());
        const double top = inModules(twips.top());
        // The size is the difference of two rounded edges, so boxes that touch in twips still
        // touch in modules.
        symbol.cells.emplace_back(left, top, inModules(twips.right()) - left,
                                  inModules(twips.bottom()) - top);
    }
}

// Blank data gives a symbol with neither marks nor an error, so an empty field does not count as a
// fault.
BarcodeSymbol encodeSymbol(const BarcodeSpec &spec, const QString &data, const QSizeF &box)
{
    BarcodeSymbol result;
    if (data.trimmed().isEmpty())
        return result;
    const ZintInput input = prepareInput(spec, data, box);
    if (!input.error.isEmpty()) {
        result.error = input.error;
        return result;
    }
    ZintSymbol symbol(ZBarcode_Create());
    if (!symbol) {
        result.error = displayName(spec) + QStringLiteral(" could not be made (out of memory).");
        return result;
    }
    symbol->symbology = input.symbology;
    symbol->input_mode = input.inputMode;
    symbol->option_1 = input.option1;
    symbol->option_3 = input.option3;
    symbol->show_hrt = symbolHasTextLine(spec) ? 1 : 0;
    symbol->scale = 0.5f;   // one unit of the vector output is one module
    // The length is passed along, so a zero byte within the data does not end it.
    const int status = ZBarcode_Encode(symbol.get(),
                                       reinterpret_cast<const unsigned char *>(input.bytes.constData()),
                                       int(input.bytes.size()));
    // Lower values are only warnings: the symbol was made and is used.
    if (status >= ZINT_ERROR) {
        result.error = encodingError(spec, status, *symbol);
        return result;
    }
    // The grid path needs nothing but the encoded modules, so it leaves before the vector output
    // is built.
    if (drawnFromModuleGrid(spec.symbology)) {
        if (symbol->rows <= 0 || symbol->width <= 0) {
            result.error = encodingError(spec, ZINT_ERROR_ENCODING_PROBLEM, *symbol);
            return result;
        }
        return layOutModuleGrid(spec, *symbol, box);
    }
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector
        || symbol->vector->width <= 0 || symbol->vector->height <= 0) {
        result.error = encodingError(spec, ZINT_ERROR_ENCODING_PROBLEM, *symbol);
        return result;
    }
    return layOut(spec, *symbol, box);
}

BarcodeSymbol encodeUncached(const BarcodeSpec &spec, const QString &data, const QSizeF &box)
{
    BarcodeSymbol symbol = encodeSymbol(spec, data, box);
    countInModules(symbol);
    return symbol;
}

// Labels without merged data repeat the same symbol: the encoder keeps the symbols used
// last. Eight cover most designs; a print run makes room for all of its bar-code objects.
struct CachedSymbol {
    // Spec, data and box together are the key. A null symbol marks a slot that has not been filled
    // yet.
    BarcodeSpec spec;
    QString data;
    QSizeF box;
    std::shared_ptr<const BarcodeSymbol> symbol;
    quint64 lastUse = 0;
};

// A short list searched from the front. The use counter rises with each hit and each addition, so
// the smallest lastUse marks the symbol left unused the longest.
struct SymbolCache {
    std::vector<CachedSymbol> entries = std::vector<CachedSymbol>(8);
    quint64 uses = 0;
    qint64 encoded = 0;

    std::shared_ptr<const BarcodeSymbol> find(const BarcodeSpec &spec, const QString &data,
                                              const QSizeF &box)
    {
        for (CachedSymbol &entry : entries) {
            if (entry.symbol && entry.spec == spec && entry.box == box && entry.data == data) {
                entry.lastUse = ++uses;
                return entry.symbol;
            }
        }
        return nullptr;
    }
    // Takes the place of the symbol used longest ago.
    std::shared_ptr<const BarcodeSymbol> add(const BarcodeSpec &spec, const QString &data,
                                             const QSizeF &box,
                                             std::shared_ptr<const BarcodeSymbol> symbol)
    {
        // Unfilled slots hold 0 while used ones start at 1, so they are taken before any symbol is
        // pushed out. A symbol that is pushed out lives on for as long as a caller holds its
        // pointer.
        auto slot = std::min_element(entries.begin(), entries.end(),
                                     [](const CachedSymbol &a, const CachedSymbol &b) {
                                         return a.lastUse < b.lastUse;
                                     });
        *slot = {spec, data, box, std::move(symbol), ++uses};
        return slot->symbol;
    }
};

// One cache per thread needs no lock, but a symbol made on one thread is unknown to the others
// until rememberBarcode is called there.
SymbolCache &symbolCache()
{
    thread_local SymbolCache cache;
    return cache;
}

} // namespace

// Counts the misses of sharedBarcode on this thread; encodeBarcodeAfresh and rememberBarcode leave
// the number as it is.
qint64 barcodesEncodedOnThisThread()
{
    return symbolCache().encoded;
}

// The cache only grows. With fewer slots than objects, symbols drawn in turn would push each other
// out: nine in eight slots would miss every time.
void keepRecentBarcodes(size_t count)
{
    SymbolCache &cache = symbolCache();
    if (count > cache.entries.size())
        cache.entries.resize(count);
}

// Neither reads nor fills the cache; a caller who wants the result kept passes it to
// rememberBarcode.
BarcodeSymbol encodeBarcodeAfresh(const BarcodeSpec &spec, const QString &data, const QSizeF &box)
{
    return encodeUncached(spec, data, box);
}

// The text line needs both the object's wish for it and a symbology that offers one.
bool symbolHasTextLine(const BarcodeSpec &spec)
{
    return spec.humanReadable && symbologyInfo(spec.symbology).offersText;
}

std::shared_ptr<const BarcodeSymbol> sharedBarcode(const BarcodeSpec &spec, const QString &data,
                                                   const QSizeF &box)
{
    SymbolCache &cache = symbolCache();
    if (std::shared_ptr<const BarcodeSymbol> known = cache.find(spec, data, box))
        return known;
    ++cache.encoded;
    // Failed symbols are stored with their message too, so bad data is not encoded again at each
    // request.
    return cache.add(spec, data, box,
                     std::make_shared<const BarcodeSymbol>(encodeUncached(spec, data, box)));
}

// Returns a copy of the cached symbol with all its marks; sharedBarcode hands out the symbol
// itself.
BarcodeSymbol encodeBarcode(const BarcodeSpec &spec, const QString &data, const QSizeF &box)
{
    return *sharedBarcode(spec, data, box);
}

// Takes in a symbol made elsewhere. It must belong to exactly this spec, data and box, since later
// requests for them get it unchecked. The search first prevents a second entry for the same key,
// and a null symbol is ignored.
void rememberBarcode(const BarcodeSpec &spec, const QString &data, const QSizeF &box,
                     std::shared_ptr<const BarcodeSymbol> symbol)
{
    SymbolCache &cache = symbolCache();
    if (symbol && !cache.find(spec, data, box))
        cache.add(spec, data, box, std::move(symbol));
}

} // namespace quillet
