#pragma once

#include "formats/SheetFormat.h"
#include "model/FormDesign.h"

#include <QString>

// Design files (.frm): "FORMAT2", a twelve-line header with the sheet layout, then one
// record a value line at a time for every graphics object, drawn shape, drawn line,
// label and rotated-text object, in that order and by ascending index.
namespace quillet {

// The whole text of a design file, "FORMAT2" header to the final empty line, CR LF line ends.
QString designFileText(const FormDesign &design, const SheetFormat &sheet);

enum class DesignLoadStatus { Loaded, Incompatible };

// Replaces design (cleared first) and the sheet fields stored in design files with the text's content.
// Incompatible when line 1 upper-cased is not "FORMAT2" (also an empty text); the design is then empty.
// A record whose index is outside 1..32767 has no slot to go to and is left out; *unreadRecords
// counts them.
DesignLoadStatus readDesignText(const QString &text, FormDesign &design, SheetFormat &sheet,
                                int *unreadRecords = nullptr);

// Reads a file (8-bit text rules of model/TextFile.h); a file that cannot be opened (or is
// not a regular file) is Incompatible, with the reason in *readError.
DesignLoadStatus readDesignFile(const QString &path, FormDesign &design, SheetFormat &sheet,
                                QString *readError = nullptr, int *unreadRecords = nullptr);

// ".frm" appended unless the fourth character from the end is a period (card -> card.frm, card.txt stays, a.b -> a.b.frm).
QString designFileNameWithExtension(const QString &name);

// Writes designFileText encoded by encodeText through writeFileSafely; returns the platform's error text, empty on success.
QString writeDesignFile(const QString &path, const FormDesign &design, const SheetFormat &sheet);

// A caption stops growing once it holds this many characters; later caption lines of
// its record are dropped so that a damaged or hostile file cannot balloon one label.
inline constexpr qsizetype kDesignCaptionLimit = 1024 * 1024;

} // namespace quillet
