#pragma once

namespace quillet {

class MainFrame;
class FormEditor;

// Connects the Form Editor's menu items for the Print Control window.
void installPrintCommands(MainFrame &frame, FormEditor &editor);

} // namespace quillet
