#pragma once

#include "formats/SheetFormat.h"
#include "merge/ImportFields.h"
#include "model/FormDesign.h"

#include <QString>

namespace quillet {

// The working state of one print run or preview: what the walk, the renderers and the
// placeholders read. Each run has its own, so a preview open beside a print (or two
// previews) never see each other's record, counter or STOP.
struct RunState {
    // The design and layout as the run found them; edits made while it runs do not
    // reach it. The run moves its own layout's margins to the page origin and keeps
    // only the rows and columns it visits.
    FormDesign design;
    SheetFormat sheet;
    QString designFileName;        // relative image names are looked for beside it
    double pixelWidthTwips = 15;   // border widths are counted in screen pixels

    ImportFields importFields;     // the current import record
    double labelCounter = 0;       // labels started, for serial numbers
    bool endOfData = false;
    bool stopRequested = false;
};

} // namespace quillet
