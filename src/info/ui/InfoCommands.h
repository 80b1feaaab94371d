#pragma once

namespace quillet {

class MainFrame;
class FormEditor;
class SupportWindow;

// Connects the Form Editor's Help menu items Technical Support and Tech Info.
void installInfoCommands(MainFrame &frame, FormEditor &editor);

// Shows the one Technical Support window, centred in the frame's workspace.
SupportWindow *showSupportWindow(MainFrame &frame);

// The Tech Info box: the program's version and build date.
void showTechInfo();

} // namespace quillet
