#pragma once

#include "formats/SheetFormat.h"
#include "model/FormDesign.h"

#include <QSizeF>
#include <QString>
#include <array>

namespace quillet {

// Fields of the current import record: index n holds field n (1 to 60); 0 is unused.
using ImportFields = std::array<QString, 61>;

// The program-wide state shared by all windows.
struct AppState {
    QString programFolder;     // the executable's folder (installed: the user's), ending in a separator
    QString productVersionText = QStringLiteral("Velmora 4.1");
    QString buildDateText = QStringLiteral(" (12-Apr-97)");
    QString helpFile;
    QString sharedFolder;      // an installed program's <prefix>/share/quillet/; else empty

    FormDesign design;
    int modified = 0;
    QString designFileName;

    SheetFormat sheetFormat;
    QString privateFormatName;
    // The paper of the label stock chosen last (twips; empty: none) and the layout it
    // gave: the paper holds while the layout is still that one.
    QSizeF stockPaper;
    SheetFormat stockLayout;
    int cropMarksChoice = 0;

    qint16 gridSize = 360;
    double aspectRatio = 0;
    bool panelLoading = false;

    // Print run.
    int stopRequested = 0;
    int endOfData = 0;
    double labelCounter = 0;
    ImportFields importFields;

    // Screen metrics, read when the Form Editor is activated.
    double pixelWidthTwips = 15;
    double pixelHeightTwips = 15;
};

// A layout command changed what the design file stores: the design has unsaved changes.
void markLayoutChange(AppState &state, const SheetFormat &before);

// The one instance of the running program.
AppState &appState();

} // namespace quillet
