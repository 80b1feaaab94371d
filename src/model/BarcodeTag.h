#pragma once

#include <QString>
#include <optional>
#include <vector>

// The bar-code symbologies beyond Code 39 and POSTNET, and how a text object's tag names
// one: "barcode:" + the symbology's file name + options, for example "barcode:qr;ecc=M"
// or "barcode:ean13;hrt=0". A plain "barcode" tag stays Code 39 and "postnet" stays
// POSTNET, so older files read and write exactly as before; a tag naming a symbology
// this program does not know is an ordinary text object's tag.
namespace quillet {

enum class Symbology {
    Code128,
    Gs1_128,
    Ean13,
    Ean8,
    UpcA,
    UpcE,
    Itf14,
    Interleaved2of5,
    Code93,
    Codabar,
    QrCode,
    DataMatrix,
    Pdf417,
    Aztec,
    IntelligentMail,
};

// How a symbol is laid out in its object's box.
enum class SymbolShape {
    Linear,   // one row of bars: fills the box's height, modules as wide as the box allows
    Matrix,   // a fixed-aspect grid (also PDF417): the largest whole-dot module that fits
    Postal,   // fixed geometry of the postal specification, whatever the box
};

// QR Code error-correction levels, recovering about 7, 15, 25 and 30 % of the symbol.
enum class QrErrorCorrection { L, M, Q, H };

struct SymbologyInfo {
    Symbology symbology;
    const char *fileName;     // the name in the tag, "qr"
    const char *displayName;  // the name the user reads, "QR Code"
    SymbolShape shape;
    bool offersText;          // a human-readable line can be printed under the bars
    const char *sampleData;   // valid data a new object starts with
};

const std::vector<SymbologyInfo> &symbologies();
const SymbologyInfo &symbologyInfo(Symbology symbology);

struct BarcodeSpec {
    Symbology symbology = Symbology::Code128;
    QrErrorCorrection errorCorrection = QrErrorCorrection::M;  // QR Code only
    bool humanReadable = true;  // only where the symbology offers the text line
    bool operator==(const BarcodeSpec &) const = default;
};

// The symbology a tag names, with its options; nothing for every other tag (also the
// plain "barcode" of Code 39, "postnet", and names from a newer program). Unknown
// options are ignored; an option with a value it cannot take keeps its default.
std::optional<BarcodeSpec> barcodeSpecOf(const QString &tag);

// The tag a bar-code object of this symbology carries, options written only where the
// symbology has them: "barcode:qr;ecc=M", "barcode:ean13", "barcode:ean13;hrt=0".
QString barcodeTag(const BarcodeSpec &spec);

QString errorCorrectionName(QrErrorCorrection level);

} // namespace quillet
