#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace quillet {

// The texts the Import and Numbering buttons write into a panel's text box. The print
// run reads them back: the import prefix followed by field references, or the numbering
// prefix followed by the start value.

// "*Import*" then "[n]" for each field, one a line, lines separated by CR LF.
QString importText(const QList<int> &fields);

// "*Numbering* " then the answer exactly as typed; empty when the answer holds blanks only.
QString numberingText(const QString &answer);

// Asks for the first serial number ("Automatic Numbering") and gives the text to write,
// or nothing when the box was cancelled or answered with blanks.
std::optional<QString> askNumberingText();

// The title and prompt of the input box that asks for the first serial number.
QString numberingTitle();
QString numberingPrompt();

// What a bar code or PostNet object says when more than one field was chosen.
QString oneFieldOnlyMessage();
// Bar codes and PostNet codes encode one value, so they take one field.
bool takesOneFieldOnly(const QString &tag);

} // namespace quillet
