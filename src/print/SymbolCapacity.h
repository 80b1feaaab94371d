#pragma once

#include "model/BarcodeTag.h"

#include <QSizeF>
#include <QString>

// Whether a symbol's data is sure to encode in its box, told without encoding it: a
// check of thousands of labels encodes only the symbols that may not.
namespace quillet {

// True only when encodeBarcode of this data in this box certainly gives a symbol and no
// error: blank data, or a QR Code of ASCII data well inside what the largest version
// the box holds takes at the error-correction level, counted as if every character were
// a byte (the encoder's own choice of modes is never longer than that by more than a
// bit a segment). False says nothing: the data must be encoded to know.
bool symbolSurelyEncodes(const BarcodeSpec &spec, const QString &data, const QSizeF &box);

// The largest QR Code version (1 to 40) whose modules of at least two 300 dpi dots fit
// the box; 0 when not even version 1 does.
int largestQrVersionInBox(const QSizeF &box);

// The data codewords of a QR Code version (1 to 40) at an error-correction level.
int qrDataCodewords(int version, QrErrorCorrection level);

} // namespace quillet
