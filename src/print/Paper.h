#pragma once

#include "formats/SheetFormat.h"

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <optional>

// Which paper a sheet prints on: a page layout with no margins (the print run places
// everything from the paper's corner).
namespace quillet {

// The paper that holds the sheet's labels: the smallest of Executive, Letter, A4 and
// Legal (upright before turned), with a layout in millimetres taking A4 over Letter when
// both hold it; a layout larger than all of them gets a page of its own size, its left
// and top margins repeated on the far sides (up to the 200 inches a PDF page can have;
// beyond, the locale's paper).
QPageLayout paperForSheet(const SheetFormat &sheet);

// The size of the paper in twips, as the printer device counts it.
QSizeF paperSizeTwips(const QPageLayout &paper);

// The paper a layout prints on: a catalogue stock's own paper (twips; empty: none) while
// the layout is still the one the stock gave (stockLayout), otherwise paperForSheet.
QPageLayout paperForLayout(const SheetFormat &sheet, QSizeF stockPaper, const SheetFormat &stockLayout);

// The paper a command line names: a standard name ("Legal", "a4", "Executive") or a
// size "WxH" in millimetres, or in inches with "in" ("100x150", "8.5x14in").
std::optional<QPageLayout> paperFromText(const QString &text);

// Letter where the locale measures in inches, A4 elsewhere (for pages that have no
// sheet layout, such as a printed merge file).
QPageLayout localPaper();

// A page layout of the given size, upright, without margins.
QPageLayout uprightPaper(const QPageSize &size);

// The same paper: size and orientation.
bool samePaper(const QPageLayout &a, const QPageLayout &b);

// "Legal (8.5 x 14 in)": for messages.
QString paperDescription(const QPageLayout &paper);

} // namespace quillet
