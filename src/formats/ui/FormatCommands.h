#pragma once

#include <QString>

namespace quillet {

struct AppState;
class MainFrame;
class FormEditor;
class FormatControlWindow;

// Connects the Form Editor's menu items for the Format Control window and Private Formats.
void installFormatCommands(MainFrame &frame, FormEditor &editor);

// Customize: shows the one Format Control window, creating it when it is not open.
FormatControlWindow *showFormatControl(MainFrame &frame, FormEditor &editor, AppState &state);

// Private Formats: reads a chosen template straight into the layout and applies it.
void choosePrivateFormat(FormEditor &editor, AppState &state);

// Reads the template at path into the layout and applies it, as Private Formats does once
// a file is chosen (also for a template named on the command line).
void applyPrivateFormatFile(FormEditor &editor, AppState &state, const QString &path);

} // namespace quillet
