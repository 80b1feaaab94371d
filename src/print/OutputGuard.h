#pragma once

#include "model/FormDesign.h"

#include <QString>

namespace quillet {

// Why writing the printout to outputFile would destroy one of the run's own inputs: the
// design file, the import file or an image the design names. Files are compared by
// their canonical paths and by identity (device and inode), so links and hard links
// count. Empty when the output is none of them.
QString outputOverwritesInput(const QString &outputFile, const FormDesign &design,
                              const QString &designFileName, const QString &importFile);

} // namespace quillet
