#pragma once

namespace quillet {

class MergeFileEditor;
class Workspace;

// Connects the Form Editor's File menu item for the Merge File Editor.
void installMergeCommands(Workspace &workspace);

// Shows the one Merge File Editor, creating it at the frame's top left when it is not open.
MergeFileEditor *showMergeFileEditor(Workspace &workspace);

} // namespace quillet
