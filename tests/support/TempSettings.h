#pragma once

#include "support/TempFolder.h"

#include <QSettings>

namespace quillet::test {

// The user's settings (userSettings()) go to an empty folder of the test's own while
// this lives in the test object, so that nothing a test stores reaches another test.
class TempSettings {
public:
    TempSettings() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.folder()); }

private:
    TempFolder m_folder;
};

} // namespace quillet::test
