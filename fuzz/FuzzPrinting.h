#pragma once

#include "app/AppState.h"

#include <QString>

// Printing what the readers accepted, for the printing fuzz targets.
namespace quillet::fuzz {

// Prints one sheet of the state's design on a recording device (letter paper), merging
// from importFile when the design has import fields; every question is answered OK so
// the run gets as far as it can. Aborts when the run prints more than one sheet or more
// labels than a sheet may hold. Designs whose labels times objects exceed a work bound
// are skipped: they are slow by their nature, not by a fault.
void printOneSheet(AppState &state, const QString &importFile);

// Every text and rotated-text caption of the design repeated to at least this many
// characters (fewer when the sheet's labels would fill more than a bound of characters
// between them), so that a print sees captions far longer than any box shows.
void lengthenCaptions(AppState &state, qsizetype atLeast);

// A picture of more elements than is drawn as vectors, with the given text in it (made
// safe for XML), written to this process's scratch file; returns its path.
QString writeDenseSvg(const QByteArray &text);

} // namespace quillet::fuzz
