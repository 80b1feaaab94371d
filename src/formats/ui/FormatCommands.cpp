#include "formats/ui/FormatCommands.h"

namespace quillet {

void installFormatCommands(MainFrame &, FormEditor &) {}

} // namespace quillet
