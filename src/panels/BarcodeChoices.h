#pragma once

#include "model/BarcodeTag.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The symbologies a user picks from, in the Objects menu's "Other Bar Code..." question
// and in the Text Panel: Code 39 (the plain "barcode" tag) first, then every symbology of
// libzint, QR Code once for each error-correction level.
namespace quillet {

struct BarcodeChoice {
    QString label;   // "QR Code, level M (15 %)"
    QString tag;     // "barcode:qr;ecc=M"; "barcode" for Code 39
};

const std::vector<BarcodeChoice> &barcodeChoices();
QStringList barcodeChoiceLabels(bool withCode39);

// The choice a bar-code object's tag stands for; nothing for other tags.
std::optional<int> barcodeChoiceOf(const QString &tag);

// True for the tags of bar-code objects the Text Panel offers a symbology for.
bool isBarcodeTag(const QString &tag);

// The tag for a choice, keeping whether the object prints its human-readable line.
QString barcodeChoiceTag(int choice, bool humanReadable);

} // namespace quillet
