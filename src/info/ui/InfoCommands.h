#pragma once

namespace quillet {

class SupportWindow;
class Workspace;

// Connects the Form Editor's Help menu items Technical Support and Tech Info.
void installInfoCommands(Workspace &workspace);

// Shows the one Technical Support window, centred in the frame's workspace.
SupportWindow *showSupportWindow(Workspace &workspace);

// The Tech Info box: the program's version and build date.
void showTechInfo();

} // namespace quillet
