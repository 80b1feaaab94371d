#pragma once

#include <QString>

namespace quillet {

// Makes a folder that only the user can change, or says why it cannot be one. The last
// ownLevels folders of the path (the program's own: the recovery folder and the one
// inside it) are made where missing (mode 0700) and must be the user's, real folders,
// writable by nobody else. Every folder above them must belong to the user or to root
// and be writable by no other user, unless it is sticky (as /tmp is): a folder another
// user can change would let them swap the program's folder for one of theirs. A link
// on the way must have been made by the user or by root.
// Empty when the folder can be used; else the reason ("/tmp/x/quillet is a link that
// another user made").
QString makePrivateFolder(const QString &folder, int ownLevels);

} // namespace quillet
