/*
 * Translates between a text object's tag string and a BarcodeSpec, with one static table supplying
 * the names, shapes and text capability for both directions. Parsing cuts the tag at its
 * semicolons, finds the first piece in the table, then lets the remaining pieces override defaults
 * taken from that entry. Writing looks the symbology up in the same table and emits only the
 * options it has, so a parsed tag comes back in one normalized spelling.
 */
#include "model/BarcodeTag.h"

#include <QStringList>

namespace quillet {

namespace {

// The colon is part of the match, so a plain "barcode" tag fails it. The comparison is
// case-sensitive, unlike that of the names and options after it.
constexpr QLatin1StringView kPrefix("barcode:");

std::optional<QrErrorCorrection> errorCorrectionFrom(const QString &value)
{
    const QString upper = value.trimmed().toUpper();
    if (upper == u"L")
        return QrErrorCorrection::L;
    if (upper == u"M")
        return QrErrorCorrection::M;
    if (upper == u"Q")
        return QrErrorCorrection::Q;
    if (upper == u"H")
        return QrErrorCorrection::H;
    return std::nullopt;
}

// Accepts only "1" and "0"; words such as "true" give nothing, and the caller then keeps its
// current setting.
std::optional<bool> switchFrom(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed == u"1")
        return true;
    if (trimmed == u"0")
        return false;
    return std::nullopt;
}

} // namespace

const std::vector<SymbologyInfo> &symbologies()
{
    using S = Symbology;
    using L = SymbolShape;
    // Built once and never changed, so references and pointers to entries stay valid. File names
    // must be lower case because the parser lowers the tag's name before comparing. The first
    // entry doubles as symbologyInfo's fallback.
    static const std::vector<SymbologyInfo> table = {
        {S::Code128, "code128", "Code 128", L::Linear, true, "QUILLET-128"},
        {S::Gs1_128, "gs1-128", "GS1-128", L::Linear, true, "[01]09501101530003"},
        {S::Ean13, "ean13", "EAN-13", L::Linear, true, "590123412345"},
        {S::Ean8, "ean8", "EAN-8", L::Linear, true, "9638507"},
        {S::UpcA, "upca", "UPC-A", L::Linear, true, "03600029145"},
        {S::UpcE, "upce", "UPC-E", L::Linear, true, "0123456"},
        {S::Itf14, "itf14", "ITF-14", L::Linear, true, "0950110153000"},
        {S::Interleaved2of5, "i2of5", "Interleaved 2 of 5", L::Linear, true, "1234567890"},
        {S::Code93, "code93", "Code 93", L::Linear, true, "CODE 93"},
        {S::Codabar, "codabar", "Codabar", L::Linear, true, "A40156B"},
        {S::QrCode, "qr", "QR Code", L::Matrix, false, "https://example.com"},
        {S::DataMatrix, "datamatrix", "Data Matrix", L::Matrix, false, "Quillet"},
        {S::Pdf417, "pdf417", "PDF417", L::Matrix, false, "Quillet"},
        {S::Aztec, "aztec", "Aztec", L::Matrix, false, "Quillet"},
        {S::IntelligentMail, "imb", "USPS Intelligent Mail", L::Postal, false,
         "01234567094987654321-01234567891"},
    };
    return table;
}

const SymbologyInfo &symbologyInfo(Symbology symbology)
{
    for (const SymbologyInfo &info : symbologies()) {
        if (info.symbology == symbology)
            return info;
    }
    return symbologies().front();
}

QString errorCorrectionName(QrErrorCorrection level)
{
    switch (level) {
    case QrErrorCorrection::L: return QStringLiteral("L");
    case QrErrorCorrection::Q: return QStringLiteral("Q");
    case QrErrorCorrection::H: return QStringLiteral("H");
    case QrErrorCorrection::M: break;
    }
    return QStringLiteral("M");
}

std::optional<BarcodeSpec> barcodeSpecOf(const QString &tag)
{
    if (!tag.startsWith(kPrefix))
        return std::nullopt;
    // The split yields at least one piece, even for "barcode:" alone, whose empty name matches no
    // entry.
    const QStringList parts = tag.mid(kPrefix.size()).split(u';');
    const QString name = parts.first().trimmed().toLower();
    const SymbologyInfo *found = nullptr;
    for (const SymbologyInfo &info : symbologies()) {
        if (name == QLatin1StringView(info.fileName))
            found = &info;
    }
    if (!found)
        return std::nullopt;

    BarcodeSpec spec;
    spec.symbology = found->symbology;
    // False for matrix and postal kinds, although a default BarcodeSpec holds true; operator==
    // sees that difference.
    spec.humanReadable = found->offersText;
    // Later options win: "qr;ecc=L;ecc=H" ends at H, while "qr;ecc=L;ecc=x" stays at L.
    for (qsizetype at = 1; at < parts.size(); ++at) {
        const QString key = parts.at(at).section(u'=', 0, 0).trimmed().toLower();
        // Takes everything after the first equals sign; without one the value is empty and is
        // refused.
        const QString value = parts.at(at).section(u'=', 1);
        if (key == u"ecc" && spec.symbology == Symbology::QrCode) {
            if (const auto level = errorCorrectionFrom(value))
                spec.errorCorrection = *level;
        } else if (key == u"hrt" && found->offersText) {
            if (const auto on = switchFrom(value))
                spec.humanReadable = *on;
        }
    }
    return spec;
}

QString barcodeTag(const BarcodeSpec &spec)
{
    const SymbologyInfo &info = symbologyInfo(spec.symbology);
    QString tag = kPrefix + QLatin1StringView(info.fileName);
    // The level is written even when it is the default M, whereas the text line is mentioned only
    // when switched off.
    if (spec.symbology == Symbology::QrCode)
        tag += QStringLiteral(";ecc=") + errorCorrectionName(spec.errorCorrection);
    if (info.offersText && !spec.humanReadable)
        tag += QStringLiteral(";hrt=0");
    return tag;
}

} // namespace quillet
