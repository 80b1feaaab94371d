#pragma once

namespace quillet {

class Workspace;

// Connects the Form Editor's menu items for the Print Control window.
void installPrintCommands(Workspace &workspace);

} // namespace quillet
