#pragma once

namespace quillet {

class MainFrame;
class FormEditor;

// Connects the Form Editor's menu items for the Format Control window and Private Formats.
void installFormatCommands(MainFrame &frame, FormEditor &editor);

} // namespace quillet
