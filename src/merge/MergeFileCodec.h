#pragma once

#include <QString>

#include <array>
#include <vector>

namespace quillet {

// One grid row of the Merge File Editor: fields 1 to 9 of a record.
using MergeRow = std::array<QString, 9>;

// The grid rows for the text of a merge file: one row per record (every field quoted,
// the record ended by a double quote and a line break), then five blank rows.
std::vector<MergeRow> loadMergeGrid(const QString &fileText);

// The file text for the grid's data rows: each non-empty row as nine quoted fields
// joined by commas and ended by CR LF, then one more CR LF.
QString mergeGridText(const std::vector<MergeRow> &rows);

// The name Save As writes: ".txt" is added when the whole path, folder names included,
// holds no dot.
QString mergeFileNameWithExtension(const QString &path);

} // namespace quillet
