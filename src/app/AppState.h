#pragma once

#include "formats/SheetFormat.h"
#include "merge/MergeOptions.h"
#include "model/FormDesign.h"

#include <QSizeF>
#include <QString>

namespace quillet {

// The program-wide state shared by all windows. A print run or preview works on its
// own copy (print/RunState), never on this.
struct AppState {
    QString programFolder;     // the executable's folder (installed: the user's), ending in a separator
    QString productVersionText = QStringLiteral("Velmora 4.1");
    QString buildDateText = QStringLiteral(" (12-Apr-97)");
    QString helpFile;
    QString sharedFolder;      // an installed program's <prefix>/share/quillet/; else empty
    QString lastDialogFolder;  // where a file was last chosen in a file dialog; empty: none yet

    FormDesign design;
    int modified = 0;
    QString designFileName;
    // The name came with a recovered copy: Save asks for the name, proposing this one.
    bool designNameOffered = false;

    SheetFormat sheetFormat;
    QString privateFormatName;
    // The paper of the label stock chosen last (twips; empty: none), its name and the
    // layout it gave: the paper and the name hold while the layout is still that one.
    QSizeF stockPaper;
    QString stockName;
    SheetFormat stockLayout;
    int cropMarksChoice = 0;
    // The merge file Print Control last chose, how it is read, and the design it was
    // chosen for (the Import lists show its field names).
    QString mergeFile;
    MergeOptions mergeOptions;
    QString mergeFileDesign;

    qint16 gridSize = 360;
    double aspectRatio = 0;
    bool panelLoading = false;

    // Screen metrics, read when the Form Editor is activated.
    double pixelWidthTwips = 15;
    double pixelHeightTwips = 15;
};

// The one instance of the running program.
AppState &appState();

} // namespace quillet
