#pragma once

#include <QString>

namespace quillet {

// Opens the program's help file (HTML, named after the executable with ".hlp").
void showHelp(const QString &helpFile);

} // namespace quillet
