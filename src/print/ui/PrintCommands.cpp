#include "print/ui/PrintCommands.h"

namespace quillet {

void installPrintCommands(MainFrame &, FormEditor &) {}

} // namespace quillet
