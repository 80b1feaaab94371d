#pragma once

namespace quillet {

class MainFrame;
class FormEditor;
class MergeFileEditor;

// Connects the Form Editor's File menu item for the Merge File Editor.
void installMergeCommands(MainFrame &frame, FormEditor &editor);

// Shows the one Merge File Editor, creating it at the frame's top left when it is not open.
MergeFileEditor *showMergeFileEditor(MainFrame &frame);

} // namespace quillet
