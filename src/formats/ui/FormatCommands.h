#pragma once

#include <QString>

namespace quillet {

struct AppState;
class OpenDesign;
class Workspace;
class FormatControlWindow;

// Connects the Form Editor's menu items for the Format Control window and Private Formats.
void installFormatCommands(Workspace &workspace);

// Customize: shows the one Format Control window, creating it when it is not open.
FormatControlWindow *showFormatControl(Workspace &workspace, AppState &state);

// Private Formats: reads a chosen template straight into the layout and applies it.
void choosePrivateFormat(OpenDesign &design, AppState &state);

// Reads the template at path into the layout and applies it, as Private Formats does once
// a file is chosen (also for a template named on the command line).
void applyPrivateFormatFile(OpenDesign &design, AppState &state, const QString &path);

} // namespace quillet
