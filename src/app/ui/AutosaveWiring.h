#pragma once

namespace quillet {

class Autosave;
class FormEditor;

// Every change the editor makes to its design asks for a copy once the changes rest; a
// design saved or discarded loses its copy at once.
void connectAutosave(FormEditor &editor, Autosave &autosave);
// Offers the copies that programs which did not end cleanly left behind; a recovered one
// opens in the editor with unsaved changes. True when one was recovered.
bool recoverAtStart(FormEditor &editor, Autosave &autosave);

} // namespace quillet
