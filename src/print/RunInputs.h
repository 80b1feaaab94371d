#pragma once

#include "merge/MergeOptions.h"
#include "print/RunPart.h"

#include <QString>

namespace quillet {

// What Print Control's controls give a run: the import file and how it is read, the
// number of sheets ("..." = until the import data ends), the crop-mark box and the part
// of the run. A print, its preview, its check and a print shared out among processors
// take the same inputs, and pass them on as one.
struct RunInputs {
    QString importFileName;
    // How the import file is read (a CSV's delimiter, its header line); what is left
    // open is decided from the file.
    MergeOptions importOptions;
    QString sheetCountText = QStringLiteral("1");
    bool cropMarks = false;
    // Start at a later label position, or print only a range of the import records
    // (the range prints on as many sheets as it needs; the sheet count is not used).
    RunPart part;

    // These inputs given to another run (a PrintRun, or one made from these).
    void giveTo(RunInputs &run) const { run = *this; }
};

} // namespace quillet
