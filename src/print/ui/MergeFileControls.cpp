/*
 * Lets the user say how a merge file is read and shows what that reading gives. The path lives in
 * the m_filePanel label and the choices in m_options; a user's change updates m_options, then
 * refresh() resolves and checks the file and updates the widgets, then remember() copies path and
 * options to the shared state and the settings. startFromDesign() goes the other way, filling path
 * and options from what was remembered for the design.
 */
#include "print/ui/MergeFileControls.h"

#include "app/AppState.h"
#include "formats/RecentStocks.h"
#include "merge/MergeCheck.h"
#include "merge/MergeDetect.h"
#include "merge/MergeFileMemory.h"
#include "merge/WorkbookCache.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace quillet {

namespace {

// The delimiter list: what each entry asks of the reader.
struct DelimiterEntry {
    const char *caption;
    MergeFormat format;
    // 0 means no delimiter is named; delimiterChosen() turns it into a null QChar.
    char16_t delimiter;
};

// A row's position is its index in the combo box, both when filling it and when reading a choice.
// The first row must stay the detecting one, since showOptions() falls back to index 0.
constexpr DelimiterEntry kEntries[] = {
    {"Found from the file", MergeFormat::Detect, 0},
    {"Comma", MergeFormat::Delimited, u','},
    {"Semicolon", MergeFormat::Delimited, u';'},
    {"Tab", MergeFormat::Delimited, u'\t'},
    {"Colon", MergeFormat::Delimited, u':'},
    {"Text import file (quoted)", MergeFormat::ImportFile, 0},
};

} // namespace

MergeFileControls::MergeFileControls(AppState &state, QLabel *filePanel, QWidget *parent)
    : QWidget(parent), m_state(state), m_filePanel(filePanel)
{
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("Mergeinfo"));
    m_info->setWordWrap(true);
    m_delimiter = new QComboBox(this);
    m_delimiter->setObjectName(QStringLiteral("Delimiterlist"));
    for (const DelimiterEntry &entry : kEntries)
        m_delimiter->addItem(QString::fromLatin1(entry.caption));
    auto *caption = new QLabel(QStringLiteral("Fields separate&d by"), this);
    caption->setBuddy(m_delimiter);
    m_header = new QCheckBox(QStringLiteral("First line &names the fields"), this);
    m_header->setObjectName(QStringLiteral("Headercheck"));

    m_sheet = new QComboBox(this);
    m_sheet->setObjectName(QStringLiteral("Sheetlist"));
    m_sheet->setEnabled(false);
    auto *sheetCaption = new QLabel(QStringLiteral("Sh&eet"), this);
    sheetCaption->setBuddy(m_sheet);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_info, 0, 0, 1, 3);
    grid->addWidget(caption, 1, 0);
    grid->addWidget(m_delimiter, 1, 1);
    grid->addWidget(m_header, 1, 2);
    grid->addWidget(sheetCaption, 2, 0);
    grid->addWidget(m_sheet, 2, 1);
    // activated comes only from the user, but toggled also fires on setChecked(), which is why
    // showOptions() blocks signals.
    connect(m_delimiter, &QComboBox::activated, this, &MergeFileControls::delimiterChosen);
    connect(m_header, &QCheckBox::toggled, this, &MergeFileControls::headerToggled);
    connect(m_sheet, &QComboBox::activated, this, &MergeFileControls::sheetChosen);
    refresh();
}

// The new path must already be in m_filePanel. The previous file's options are dropped first, so
// they do not colour how this one is read.
void MergeFileControls::fileChosen()
{
    m_options = {};
    refresh();
    remember();
}

// Returns true only when a remembered file was put in the panel. m_designLooked tells "never
// looked" from a design whose name is empty.
bool MergeFileControls::startFromDesign()
{
    if (m_designLooked && m_designShown == m_state.designFileName)
        return false;
    // Marked before the lookup, so a design with nothing remembered, or whose file is gone, is not
    // looked up again until the design name changes.
    m_designLooked = true;
    m_designShown = m_state.designFileName;
    const std::optional<RememberedMerge> remembered = rememberedMergeFile(*userSettings(), m_designShown);
    if (!remembered)
        return false;
    if (!remembered->exists) {
        m_info->setText(missingMergeFileText(*remembered));
        return false;
    }
    m_filePanel->setText(remembered->path);
    m_options = remembered->options;
    refresh();
    return true;
}

void MergeFileControls::remember()
{
    const QString file = m_filePanel->text().trimmed();
    m_state.mergeFile = file;
    m_state.mergeOptions = m_options;
    m_state.mergeFileDesign = m_state.designFileName;
    // An empty path clears the shared state's file but writes nothing to the settings.
    if (!file.isEmpty())
        rememberMergeFile(*userSettings(), m_state.designFileName, file, m_options);
}

void MergeFileControls::refresh()
{
    const QString file = m_filePanel->text().trimmed();
    const bool named = !file.isEmpty();
    m_delimiter->setEnabled(named);
    // Only showOptions() enables the sheet list again, so the early returns below leave it
    // disabled.
    m_sheet->setEnabled(false);
    if (!named) {
        m_info->clear();
        m_header->setEnabled(false);
        return;
    }
    if (!QFileInfo(file).isFile()) {
        m_info->setText(QStringLiteral("%1 is not there.").arg(QFileInfo(file).fileName()));
        return;
    }
    // The description and the widgets use this one resolved reading, so they cannot disagree.
    const ResolvedMerge how = resolveMerge(file, m_options);
    const MergeFileReport report = checkMergeFile(file, how);
    QString text = mergeFileDescription(how, report);
    if (!report.warnings.isEmpty())
        text += QStringLiteral("\r\n") + report.warnings.join(QStringLiteral("\r\n"));
    m_info->setText(text);
    showOptions(how);
}

// The delimiter list shows what was asked for (m_options), the header box what was decided (how).
// Without the blockers, setChecked() would reach headerToggled() and record a detected header as
// the user's choice.
void MergeFileControls::showOptions(const ResolvedMerge &how)
{
    const QSignalBlocker blockList(m_delimiter);
    const QSignalBlocker blockBox(m_header);
    // Delimited with a semicolon gives index 2. Detect, or a delimiter not in the list, stays at
    // 0, whatever the file resolved to.
    int index = 0;
    for (int at = 1; at < int(std::size(kEntries)); ++at) {
        if (kEntries[at].format == m_options.format
            && (m_options.format != MergeFormat::Delimited || QChar(kEntries[at].delimiter) == m_options.delimiter))
            index = at;
    }
    m_delimiter->setCurrentIndex(index);
    m_header->setEnabled(how.format != MergeFormat::ImportFile);
    m_header->setChecked(how.header);
    // A workbook's sheets by name; the list stays empty for other files.
    const QSignalBlocker blockSheets(m_sheet);
    m_sheet->clear();
    if (how.format == MergeFormat::Workbook) {
        // The sheet was just read for the description: its table holds every name.
        m_sheet->addItems(cachedWorkbook(m_filePanel->text().trimmed(), how.sheet).sheetNames);
        m_sheet->setCurrentIndex(how.sheet);
        // A single sheet leaves nothing to choose, so its name is shown but the list stays
        // disabled.
        m_sheet->setEnabled(m_sheet->count() > 1);
    }
}

// Only format and delimiter change; a header or sheet chosen earlier stays in m_options.
void MergeFileControls::delimiterChosen(int index)
{
    if (index < 0 || index >= int(std::size(kEntries)))
        return;
    m_options.format = kEntries[index].format;
    m_options.delimiter = kEntries[index].delimiter ? QChar(kEntries[index].delimiter) : QChar();
    refresh();
    remember();
}

void MergeFileControls::sheetChosen(int index)
{
    if (index < 0)
        return;
    m_options.sheet = index;
    refresh();
    remember();
}

// From here the header is a stated Yes or No, until fileChosen() or startFromDesign() replaces
// m_options.
void MergeFileControls::headerToggled(bool on)
{
    m_options.header = on ? HeaderChoice::Yes : HeaderChoice::No;
    refresh();
    remember();
}

} // namespace quillet
