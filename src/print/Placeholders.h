#pragma once

#include "merge/ImportFields.h"

#include <QString>

namespace quillet {

// Replaces every "[n]" by field n of the record. Field values are inserted literally
// and never scanned again; a bracket pair that is not a field number is kept as it stands.
QString substituteImportFields(const QString &text, const ImportFields &fields);

// The longest text substituteImportFields returns; a text that would grow past it is cut there.
inline constexpr qsizetype kMaxFilledTextLength = 16 * 1024 * 1024;

// The serial number of a pattern for a label offset (0 for the first label of a run).
// On failure returns an empty text and sets *failed (the caller beeps).
QString formatSerialNumber(const QString &pattern, qint64 offset, bool *failed = nullptr);

} // namespace quillet
