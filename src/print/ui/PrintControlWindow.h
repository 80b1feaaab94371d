#pragma once

#include "app/Prompts.h"
#include "print/PrintOutput.h"
#include "print/RunPart.h"
#include "ui/ChildWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <optional>

class QGridLayout;

namespace quillet {

class ParallelPrint;

struct AppState;
class MergeFileControls;
class PreviewWindow;
class PrintRun;
class RunCheck;
class RunCheckWindow;

// What the window says after a print: "Printed 3 sheets, 25 labels to cards.pdf."
QString printedSummary(qint64 sheets, qint64 labels, const QString &target);

// The Print Control window (Printing): the import file, the number of sheets, crop
// marks, the printer, and the Print, STOP and Close buttons.
class PrintControlWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit PrintControlWindow(AppState &state, QWidget *parent = nullptr);

    QList<QMenu *> menus() const override { return m_menus; }
    void activated() override;
    bool mayClose() override;

    // The printer that Print uses: a system printer, or a PDF file (asked for at
    // Print when no name is set).
    const PrinterChoice &printerChoice() const { return m_choice; }
    void setPrinterChoice(const PrinterChoice &choice) { m_choice = choice; }
    // The paper Print uses: Printer Setup's choice, else the one the sheet layout fits.
    QPageLayout paper() const;

    void browse();
    MergeFileControls *mergeControls() const { return m_mergeControls; }
    void printerSetup();
    void runPrint();
    bool printOnEveryProcessor(const QString &targetName, const QString &importName,
                               const QString &sheetsText, const RunPart &part);
    // Print Preview of the run the window's inputs ask for: refused as Print would be,
    // else a preview window opens (previewOpened hands it over to be shown).
    PreviewWindow *preview();
    void stopPrint();
    // Check...: the run the window's inputs ask for, walked without printing; the
    // problems in a list. The window shows it (checkOpened hands it over when connected).
    void checkRun();
    // Print runs the check first while this box is ticked (kept in the user's settings).
    QCheckBox *checkFirstBox() const { return m_checkFirst; }
    // The calibration of the printer Print uses (or of PDF files), and its page to measure.
    void calibrate();
    void printSheet();

signals:
    void helpRequested();
    void previewOpened(PreviewWindow *window);
    void checkOpened(RunCheckWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void addPartOfRunControls(QGridLayout *grid, int row);
    void startFromDesign();
    void addCalibrationControls(QGridLayout *grid, int row);
    void showCalibration();
    // The printer, or else the PDF file (asked for when none is chosen) that a print goes
    // to; nothing when the user cancels or it cannot be written (which is said).
    // printerName gets the printer's name, empty for a PDF file.
    std::unique_ptr<PrintOutput> openOutput(const QString &startName, const QString &importName,
                                            QString &targetName, QString &printerName);
    std::optional<RunPart> partOfRun();
    void buildControls();
    void buildMenus();
    void setRunning(bool running);
    // The check of the run the inputs ask for, with progress and STOP; false when it was
    // refused or stopped.
    bool walkCheck(RunCheck &check);
    std::unique_ptr<RunCheck> checkOf(const RunPart &part);
    void showCheck(const RunCheck &check);
    void previewAt(qint64 sheet);
    void closeWindow();

    AppState &m_state;
    PrintRun *m_activeRun = nullptr;   // the print under way, which STOP ends
    ParallelPrint *m_activeShared = nullptr;   // or the print shared out among the processors
    RunCheck *m_activeCheck = nullptr;         // or the check
    PrinterChoice m_choice;
    QList<QMenu *> m_menus;
    QLabel *m_filePanel = nullptr;
    MergeFileControls *m_mergeControls = nullptr;
    QLineEdit *m_sheets = nullptr;
    QLineEdit *m_startPosition = nullptr;
    QLineEdit *m_recordsFrom = nullptr;
    QLineEdit *m_recordsTo = nullptr;
    QCheckBox *m_cropMarks = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_checkButton = nullptr;
    QCheckBox *m_checkFirst = nullptr;
    QPushButton *m_setupButton = nullptr;
    QPushButton *m_previewButton = nullptr;
    QPushButton *m_stopButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_calibration = nullptr;
    QAction *m_printAction = nullptr;
    QAction *m_stopAction = nullptr;
    QAction *m_setupAction = nullptr;
    QAction *m_previewAction = nullptr;
    QAction *m_calibrateAction = nullptr;
    QAction *m_sheetAction = nullptr;
    QPushButton *m_calibrateButton = nullptr;
    QPushButton *m_sheetButton = nullptr;
};

} // namespace quillet
