/*
 * Builds one fixed list of bar-code choices and translates between positions in that list and
 * object tags. A choice number is an index into the list, so its order matters to every function
 * here, with plain Code 39 at index 0. Tags are compared and rewritten as BarcodeSpec values,
 * which lets the human-readable setting be handled apart from the symbology.
 */
#include "panels/BarcodeChoices.h"

namespace quillet {

const std::vector<BarcodeChoice> &barcodeChoices()
{
    static const std::vector<BarcodeChoice> choices = [] {
        std::vector<BarcodeChoice> list = {{QStringLiteral("Code 39"), QStringLiteral("barcode")}};
        const std::pair<QrErrorCorrection, const char *> levels[] = {
            {QrErrorCorrection::L, "L (7 %)"}, {QrErrorCorrection::M, "M (15 %)"},
            {QrErrorCorrection::Q, "Q (25 %)"}, {QrErrorCorrection::H, "H (30 %)"}};
        for (const SymbologyInfo &info : symbologies()) {
            const QString name = QString::fromLatin1(info.displayName);
            BarcodeSpec spec{info.symbology, QrErrorCorrection::M, info.offersText};
            if (info.symbology != Symbology::QrCode) {
                list.push_back({name, barcodeTag(spec)});
                continue;
            }
            for (const auto &[level, caption] : levels) {
                spec.errorCorrection = level;
                list.push_back({name + QStringLiteral(", level ") + QString::fromLatin1(caption),
                                barcodeTag(spec)});
            }
        }
        return list;
    }();
    return choices;
}

QStringList barcodeChoiceLabels(bool withCode39)
{
    QStringList labels;
    // Without Code 39 the labels start at index 1, so label 0 then stands for choice 1 and the
    // caller has to add one.
    for (size_t at = withCode39 ? 0 : 1; at < barcodeChoices().size(); ++at)
        labels << barcodeChoices()[at].label;
    return labels;
}

std::optional<int> barcodeChoiceOf(const QString &tag)
{
    if (tag == u"barcode")
        return 0;
    const std::optional<BarcodeSpec> spec = barcodeSpecOf(tag);
    if (!spec)
        return std::nullopt;
    for (size_t at = 1; at < barcodeChoices().size(); ++at) {
        std::optional<BarcodeSpec> candidate = barcodeSpecOf(barcodeChoices()[at].tag);
        // Taking the flag from the tag leaves it out of the comparison: an object finds the same
        // choice with its text line on or off.
        candidate->humanReadable = spec->humanReadable;
        if (candidate == spec)
            return int(at);
    }
    return std::nullopt;
}

bool isBarcodeTag(const QString &tag)
{
    return barcodeChoiceOf(tag).has_value();
}

QString barcodeChoiceTag(int choice, bool humanReadable)
{
    if (choice <= 0 || size_t(choice) >= barcodeChoices().size())
        return QStringLiteral("barcode");
    std::optional<BarcodeSpec> spec = barcodeSpecOf(barcodeChoices()[size_t(choice)].tag);
    // A request for the text line is dropped for a symbology that offers none.
    spec->humanReadable = humanReadable && symbologyInfo(spec->symbology).offersText;
    return barcodeTag(*spec);
}

} // namespace quillet
