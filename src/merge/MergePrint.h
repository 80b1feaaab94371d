#pragma once

#include "merge/MergeFileCodec.h"

#include <vector>

namespace quillet {

class PrinterDevice;

// Prints a merge file's rows as a listing: each non-empty field on a line of its own (a
// field with hard returns on several), one empty line after each row, every copy after
// the previous one on the same page. Text starts one inch from the left edge of the paper
// and half an inch from its top edge, and keeps half an inch from its bottom edge; a page
// that is full continues on the next. Blank rows
// after the last filled one print nothing. Ends the document.
void printMergeRows(PrinterDevice &device, const std::vector<MergeRow> &rows, int copies);

} // namespace quillet
