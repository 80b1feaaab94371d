#pragma once

#include "merge/MergeOptions.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;

namespace quillet {

struct AppState;

// The merge file's row of Print Control: what the file was read as ("CSV, comma, 30
// records, first line names the fields"), the delimiter and the header choice, and the
// merge file the design remembers from its last print.
class MergeFileControls : public QWidget {
    Q_OBJECT
public:
    MergeFileControls(AppState &state, QLabel *filePanel, QWidget *parent = nullptr);

    const MergeOptions &options() const { return m_options; }
    // A file chosen with Browse: read as found, and remembered for the design.
    void fileChosen();
    // The design's remembered file, when the design is not the one shown already; true
    // when a file was put into the file panel.
    bool startFromDesign();
    // After a print: the file and its options are the design's from now on.
    void remember();
    // Reads the file again and says what it holds.
    void refresh();

    QLabel *infoBox() const { return m_info; }
    QComboBox *delimiterList() const { return m_delimiter; }
    QCheckBox *headerBox() const { return m_header; }
    QComboBox *sheetList() const { return m_sheet; }

private:
    void delimiterChosen(int index);
    void headerToggled(bool on);
    void sheetChosen(int index);
    void showOptions(const ResolvedMerge &how);

    AppState &m_state;
    QLabel *m_filePanel;
    QLabel *m_info = nullptr;
    QComboBox *m_delimiter = nullptr;
    QCheckBox *m_header = nullptr;
    QComboBox *m_sheet = nullptr;   // a workbook's sheets
    MergeOptions m_options;
    QString m_designShown;   // the design whose remembered file was looked up
    bool m_designLooked = false;
};

} // namespace quillet
