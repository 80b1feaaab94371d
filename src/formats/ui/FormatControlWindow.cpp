/*
 * Lets the user edit the sheet layout as eight numbers, a unit and a crop-marks box. Layout values
 * are kept in twips in the shared AppState; fillFormatFields divides them into the chosen unit,
 * and applyFormatFields multiplies them back on OK or Save As. Opening a template fills only the
 * controls, so the layout changes when the fields are next applied. Field numbers 0 to 7 mean the
 * same thing in each table and method here, and the event filter gives the fields their keys,
 * focus colours and sketch markers.
 */
#include "formats/ui/FormatControlWindow.h"

#include "app/DialogFolder.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "app/Workspace.h"
#include "editor/DesignEdits.h"
#include "formats/FormatTemplateFile.h"
#include "formats/ui/FormatFields.h"
#include "formats/ui/FormatLayout.h"
#include "formats/ui/SheetSketch.h"
#include "model/NumberText.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <limits>

namespace quillet {

QPointer<FormatControlWindow> FormatControlWindow::s_instance;

namespace {

const QString kTemplateFilter = QStringLiteral("Form Templates (*.fmt)|*.fmt");

// Ties the table that tells lengths from counts to the number of fields, since both are indexed by
// the same field number.
static_assert(kFieldIsLength.size() == FormatControlWindow::kFieldCount);

// The order is the field numbering itself: 4 and 5 are the counts and the rest are lengths. Moving
// a caption means moving its index wherever fields are read or written.
const std::array<const char *, FormatControlWindow::kFieldCount> kFieldCaptions = {
    "Sheet Left Margin", "Sheet Top Margin", "Form/Label Width", "Form/Label Height",
    "Number of  Rows", "Number of Columns", "Column Gap", "Row Gap"};

} // namespace

FormatControlWindow::FormatControlWindow(AppState &state, OpenDesign &design, QWidget *parent)
    : ChildWindow(parent), m_state(state), m_design(design)
{
    setObjectName(QStringLiteral("Formats"));
    setWindowTitle(QStringLiteral("Format Control"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    setWindowColour(this, kFormatGrey);

    // The controls and the sketch come before the loading below, which writes to the fields and
    // hides the sketch's marker.
    buildControls();
    buildSketch();
    buildMenus();
    setFixedSize(twipsToPixelsX(6735), twipsToPixelsY(4980));

    // Load: the crop-marks box starts from the layout, every activation from the user's last choice.
    setUnitOptions(m_state.sheetFormat.inches());
    fillFormatFields();
    // Ticking the box fires its toggled handler, which stores 1 as the user's choice, so activated
    // keeps it ticked. A layout without crop marks leaves the new box unticked and fires nothing,
    // so activated then goes by the choice already stored.
    m_markerBox->setChecked(m_state.sheetFormat.cropMarks != 0);
    activated();

    // The older window is closed before this one is registered, so its closing clears its own
    // entry and not the new one.
    if (s_instance && s_instance != this)
        s_instance->closeWindow();
    s_instance = this;
}

FormatControlWindow::~FormatControlWindow() = default;

FormatControlWindow *FormatControlWindow::instance()
{
    return s_instance;
}

void FormatControlWindow::closeIfOpen()
{
    if (s_instance)
        s_instance->closeWindow();
}

void FormatControlWindow::buildControls()
{
    for (int i = 0; i < kFieldCount; ++i) {
        // Rows are 405 twips apart: field 0 sits at 240 and field 7 at 240 + 7 × 405 = 3075, just
        // above the unit frame at 3540.
        const double top = 240 + i * 405;
        auto *caption = new QLabel(QString::fromLatin1(kFieldCaptions[i]), this);
        caption->setObjectName(QStringLiteral("Fieldlabel%1").arg(i));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setGeometry(twipRect(60, top, 1995, 315));

        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Field%1").arg(i));
        edit->setGeometry(twipRect(2130, top, 1095, 315));
        edit->installEventFilter(this);
        setFieldFocusLook(edit, false);
        // Rows and columns take two characters, typed or pasted (the program itself may
        // show more: a template of 100 rows).
        if (!kFieldIsLength[size_t(i)]) {
            // setText does not emit textEdited, so the correction cannot call this handler again.
            // Text that needs no change is left alone, which also keeps the cursor where it was.
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
                const QString kept = countFieldText(text);
                if (kept != text)
                    edit->setText(kept);
            });
        }
        // The buddy link needs the edit to exist, which is why it is made here and not where the
        // caption is set up.
        caption->setBuddy(edit);
        m_fields[i] = edit;
    }

    auto *unitFrame = new QGroupBox(QStringLiteral("Standard"), this);
    unitFrame->setObjectName(QStringLiteral("Unitframe"));
    unitFrame->setGeometry(twipRect(120, 3540, 3105, 690));
    m_measure[0] = new QRadioButton(QStringLiteral("Inches"), unitFrame);
    m_measure[1] = new QRadioButton(QStringLiteral("Millimeters"), unitFrame);
    m_measure[0]->setGeometry(twipRect(150, 300, 1300, 300));
    m_measure[1]->setGeometry(twipRect(1500, 300, 1500, 300));
    m_measure[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        m_measure[i]->setObjectName(QStringLiteral("Measurebox%1").arg(i));
        const bool inches = i == 0;
        // clicked is the user's choice; the program sets the options without converting.
        connect(m_measure[i], &QRadioButton::clicked, this, [this, inches] {
            // A click on the option that is already on also emits clicked; without this test the
            // numbers would be converted a second time.
            if (inches != m_fieldsInInches)
                switchUnit(inches);
        });
    }

    m_markerBox = new QCheckBox(QStringLiteral("Crop Marks"), this);
    m_markerBox->setObjectName(QStringLiteral("Markerbox"));
    m_markerBox->setGeometry(twipRect(3600, 3780, 2000, 300));
    // toggled also fires when the program changes the box, so New and Open update the stored
    // choice too. The value comes from the signal's argument, not from the box after other events
    // have run.
    connect(m_markerBox, &QCheckBox::toggled, this, [this](bool checked) {
        prompts().letEventsRun();
        m_state.cropMarksChoice = checked ? 1 : 0;
    });

    // Pairs a button with the member function it runs, so that one loop can build and connect the
    // row.
    struct ButtonSpec {
        const char *name;
        const char *caption;
        void (FormatControlWindow::*command)();
    };
    const std::array<ButtonSpec, 4> buttons = {{
        {"OKButton", "&OK", &FormatControlWindow::ok},
        {"Restorebutton", "&Restore", &FormatControlWindow::restore},
        {"Clearbutton", "C&lear", &FormatControlWindow::clearFields},
        {"Closebutton", "&Close", &FormatControlWindow::closeWindow},
    }};
    for (int i = 0; i < int(buttons.size()); ++i) {
        auto *button = new QPushButton(QString::fromLatin1(buttons[i].caption), this);
        button->setObjectName(QString::fromLatin1(buttons[i].name));
        // The left edges fall at 120, 1743, 3366 and 4989 twips; the last button ends at 6444,
        // inside the window's 6735.
        button->setGeometry(twipRect(120 + i * 1623, 4440, 1455, 375));
        connect(button, &QPushButton::clicked, this, buttons[i].command);
        if (buttons[i].command == &FormatControlWindow::closeWindow)
            setEscapeButton(button);
    }
}

void FormatControlWindow::buildSketch()
{
    m_sketch = new SheetSketch(this);
    m_sketch->setGeometry(twipRect(3420, 120, 3195, 3480));
}

void FormatControlWindow::buildMenus()
{
    auto *file = new QMenu(QStringLiteral("&File"), this);
    file->setObjectName(QStringLiteral("mnuFile"));
    // Returns the action so that it can be connected in the same statement. An empty key sequence
    // means no shortcut, and the event filter passes over such actions.
    auto addItem = [](QMenu *menu, const char *name, const char *caption, QKeySequence shortcut) {
        QAction *action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        return action;
    };
    connect(addItem(file, "mnuNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered,
            this, &FormatControlWindow::newTemplate);
    connect(addItem(file, "mnuOpen", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O)), &QAction::triggered,
            this, &FormatControlWindow::openTemplate);
    connect(addItem(file, "mnuSaveAs", "Save &As", QKeySequence(Qt::CTRL | Qt::Key_A)),
            &QAction::triggered, this, &FormatControlWindow::saveTemplateAs);
    file->addSeparator();
    connect(addItem(file, "mnuExit", "E&xit", {}), &QAction::triggered, this,
            &FormatControlWindow::closeWindow);

    auto *help = new QMenu(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(addItem(help, "mnuOnlineHelp", "Online &Help", {}), &QAction::triggered, this,
            &FormatControlWindow::helpRequested);
    // Besides being returned by menus(), this list is what the event filter searches for
    // shortcuts, so a menu left out of it would lose its keys to the fields.
    m_menus = {file, help};
}

// Reloads the fields from the layout each time, so numbers typed but not applied are replaced when
// the window is activated again.
void FormatControlWindow::activated()
{
    setUnitOptions(m_state.sheetFormat.inches());
    fillFormatFields();
    m_markerBox->setChecked(m_state.cropMarksChoice != 0);
    m_sketch->hideDimensionMarker();
}

// setChecked emits toggled but not clicked, so no conversion runs. This sets the unit alone; a
// caller that also needs the numbers in that unit has to fill the fields afterwards.
void FormatControlWindow::setUnitOptions(bool inches)
{
    m_measure[inches ? 0 : 1]->setChecked(true);
    m_fieldsInInches = inches;
}

bool FormatControlWindow::inchesSelected() const
{
    return m_measure[0]->isChecked();
}

// Works in the layout's own unit, not the selected option, so callers first pass the same unit to
// setUnitOptions. A width of 3780 twips shows as 3780 / 1440 = 2.625 inches, and 3600 twips as
// 63.5 millimetres.
void FormatControlWindow::fillFormatFields()
{
    const SheetFormat &sheet = m_state.sheetFormat;
    const double divisor = sheet.inches() ? kTwipsPerInch : kTwipsPerMillimetre;
    const std::array<double, kFieldCount> values = {
        sheet.sheetLeftMargin, sheet.sheetTopMargin, sheet.labelWidth, sheet.labelHeight,
        double(sheet.rowCount), double(sheet.columnCount), sheet.columnGap, sheet.rowGap};
    for (int i = 0; i < kFieldCount; ++i)
        m_fields[i]->setText(kFieldIsLength[i] ? standardText(values[i] / divisor)
                                          : QString::number(int(values[i])));
}

// Converts the numbers on show after the user picks the other unit, working from the text so that
// edits not yet applied are kept.
void FormatControlWindow::switchUnit(bool toInches)
{
    // Recorded before the early return below, so the flag follows the chosen option even when the
    // numbers stay as they are.
    m_fieldsInInches = toInches;
    const auto width = fieldNumber(m_fields[2]->text());
    const auto height = fieldNumber(m_fields[3]->text());
    // Sizes over 12 are taken to be millimetres already, up to 12 to be inches.
    if (width && height) {
        // Going to millimetres, 2.625 × 1 is converted but 63.5 × 38.1 is left alone, since
        // neither side is 12 or less. Going to inches, 63.5 × 10 is converted because one side is
        // over 12. If either size is blank or unreadable the test is skipped and the readable
        // lengths are converted.
        const bool looksMetric = *width > 12 || *height > 12;
        const bool looksInch = *width <= 12 || *height <= 12;
        if (toInches ? !looksMetric : !looksInch)
            return;
    }
    for (int i = 0; i < kFieldCount; ++i) {
        if (!kFieldIsLength[i])
            continue;
        const auto value = fieldNumber(m_fields[i]->text());
        if (!value)
            continue;
        // Goes by way of twips: 63.5 mm becomes 63.5 × 56.69 / 1440 = 2.5 inches, and 2.5 inches
        // becomes 63.5 mm again.
        const double converted = toInches ? *value * kTwipsPerMillimetre / kTwipsPerInch
                                          : *value / kTwipsPerMillimetre * kTwipsPerInch;
        m_fields[i]->setText(standardText(converted));
    }
}

// Text made of spaces counts as blank. Gives the lowest field number, or -1 when each field holds
// something.
int FormatControlWindow::firstBlankField() const
{
    for (int i = 0; i < kFieldCount; ++i)
        if (m_fields[i]->text().trimmed().isEmpty())
            return i;
    return -1;
}

// True means that something was missing and the user has been told, so callers stop on true. Focus
// goes to the first blank field.
bool FormatControlWindow::reportMissingData()
{
    const int blank = firstBlankField();
    if (blank < 0)
        return false;
    prompts().message(QStringLiteral("Missing data"), QString(), PromptIcon::None, PromptButtons::Ok);
    m_fields[blank]->setFocus(Qt::OtherFocusReason);
    return true;
}

bool FormatControlWindow::applyFormatFields()
{
    if (reportMissingData())
        return false;
    SheetFormat &sheet = m_state.sheetFormat;
    // A true copy, needed because sheet refers to the live layout that is about to change; it
    // becomes the before side of the recorded edit.
    const SheetFormat before = sheet;
    const double factor = inchesSelected() ? kTwipsPerInch : kTwipsPerMillimetre;
    // Presets for values that may not read as numbers: an unreadable margin becomes 0 and an
    // unreadable count 1. Label size and gaps have no preset, so they keep the values they had.
    sheet.sheetLeftMargin = 0;
    sheet.sheetTopMargin = 0;
    sheet.rowCount = 1;
    sheet.columnCount = 1;
    sheet.inchFormat = truthText(m_measure[0]->isChecked());
    sheet.metricFormat = truthText(m_measure[1]->isChecked());

    // A field that does not read as a number leaves its value as preset or as it was.
    auto length = [&](int index, float &target) {
        if (const auto value = fieldNumber(m_fields[index]->text())) {
            // A length too large for a float would make the card infinite; the field is skipped.
            const double twips = *value * factor;
            // Kept as the files write it (seven digits), so that a saved design or template
            // reads back the very same layout.
            if (std::isfinite(twips) && std::fabs(twips) <= double(std::numeric_limits<float>::max()))
                target = float(strictNumber(formatFloat(float(twips))).value_or(twips));
        }
    };
    // A number that toInt16 cannot turn into a whole value leaves the count at its preset of 1.
    auto count = [&](int index, qint16 &target) {
        if (const auto value = fieldNumber(m_fields[index]->text()))
            if (const auto whole = toInt16(*value))
                target = *whole;
    };
    length(0, sheet.sheetLeftMargin);
    length(1, sheet.sheetTopMargin);
    length(2, sheet.labelWidth);
    length(3, sheet.labelHeight);
    count(4, sheet.rowCount);
    count(5, sheet.columnCount);
    length(6, sheet.columnGap);
    length(7, sheet.rowGap);
    sheet.cropMarks = m_markerBox->isChecked() ? 1 : 0;
    // Called once the sheet is complete, so the card is sized from the new values and not from a
    // mixture.
    m_design.applyCardSize();
    // Applying fields leaves the caption and the private format's name alone, so both sides of the
    // recorded edit carry the same ones and differ in the sheet.
    const QString caption = m_design.caption();
    m_design.edits().layoutChosen(QStringLiteral("Custom Layout"), {before, m_state.privateFormatName, caption},
                                  {sheet, m_state.privateFormatName, caption});
    return true;
}

void FormatControlWindow::ok()
{
    // Checked here first, so the same check inside applyFormatFields finds nothing left to report
    // and the user sees one message. The design is returned to only after the fields have been
    // applied.
    if (reportMissingData())
        return;
    if (applyFormatFields())
        emit returnToDesign();
}

// Discards edits to the fields and goes back to the layout's unit and numbers. The crop-marks box
// is not touched.
void FormatControlWindow::restore()
{
    setUnitOptions(m_state.sheetFormat.inches());
    fillFormatFields();
}

// Empties the text alone; the layout keeps its values, and applying now would report missing data.
void FormatControlWindow::clearFields()
{
    for (QLineEdit *edit : m_fields)
        edit->clear();
}

// Clears the window for a fresh template. The layout stays as it is until the fields are applied,
// but unticking a ticked box does store the new crop-marks choice.
void FormatControlWindow::newTemplate()
{
    clearFields();
    m_markerBox->setChecked(false);
    m_design.setCaption(QStringLiteral("Form Editor "));
}

void FormatControlWindow::openTemplate()
{
    const auto path = prompts().openFile({QString(), kTemplateFilter, 1, dialogStartFolder(m_state), QString()});
    if (!path)
        return;
    // Remembered before reading, so the choice is kept even if the file cannot be read.
    rememberDialogChoice(m_state, *path);
    const FormatTemplateRead file = readFormatTemplate(*path);
    if (!file.ok) {
        prompts().message(QStringLiteral("%1 could not be opened: %2. Nothing was changed.")
                              .arg(*path, file.error),
                          QStringLiteral("Open"), PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    const FormatTemplateLines read = parseTemplateLines(file.lines);
    // The unit has to be settled before the divisor is worked out. If the file sets both flags the
    // metric one wins because it is handled last; if it sets neither, the current option stays.
    if (read.inchFormat.value_or(false))
        setUnitOptions(true);
    if (read.metricFormat.value_or(false))
        setUnitOptions(false);
    const double divisor = inchesSelected() ? kTwipsPerInch : kTwipsPerMillimetre;
    // A value absent from the file leaves its field showing what it showed before.
    auto showLength = [&](int index, const std::optional<double> &twips) {
        if (twips)
            m_fields[index]->setText(standardText(*twips / divisor));
    };
    auto showCount = [&](int index, const std::optional<double> &value) {
        if (value)
            m_fields[index]->setText(formatFloat(*value));
    };
    showLength(0, read.sheetLeftMargin);
    showLength(1, read.sheetTopMargin);
    showLength(2, read.labelWidth);
    showLength(3, read.labelHeight);
    showCount(4, read.rowCount);
    showCount(5, read.columnCount);
    // Any value other than 0 ticks the box; a file without the entry leaves it alone.
    if (read.cropMarks)
        m_markerBox->setChecked(*read.cropMarks != 0);
    showLength(6, read.columnGap);
    showLength(7, read.rowGap);
    m_design.setCaption(QStringLiteral("Form Editor ") + *path);
}

void FormatControlWindow::saveTemplateAs()
{
    // The fields are applied first; a blank field is reported but the save goes on.
    applyFormatFields();
    const auto chosen = prompts().saveFile({QString(), kTemplateFilter, 1, dialogStartFolder(m_state), QString()});
    if (!chosen)
        return;
    rememberDialogChoice(m_state, *chosen);
    QString path = *chosen;
    // Only the file name is tested, so a dot in a folder name does not count: "labels" becomes
    // "labels.fmt", while "labels.txt" keeps its ending.
    if (!QFileInfo(path).fileName().contains(u'.'))
        path += QStringLiteral(".fmt");
    // Tested on the completed name, since adding the ending may have turned it into that of
    // another file. The answer is also used for the failure message below.
    const bool exists = QFileInfo::exists(path);
    if (exists
        && prompts().message(QStringLiteral("File already exists.  OK to overwrite?"), QStringLiteral("Save As"),
                             PromptIcon::Question, PromptButtons::YesNo)
               != PromptAnswer::Yes)
        return;

    const double factor = inchesSelected() ? kTwipsPerInch : kTwipsPerMillimetre;
    // The template is written from the text on show, not from the layout, so it can be saved even
    // when a blank field kept the layout from being applied.
    auto number = [&](int index) { return fieldLeadingNumber(m_fields[index]->text()); };
    FormatTemplateValues values;
    values.inchFormat = m_measure[0]->isChecked();
    values.metricFormat = m_measure[1]->isChecked();
    // Lengths are stored in twips, so 2.625 with inches selected is written as 3780. The row and
    // column counts below take no factor.
    values.sheetLeftMargin = number(0) * factor;
    values.sheetTopMargin = number(1) * factor;
    values.labelWidth = number(2) * factor;
    values.labelHeight = number(3) * factor;
    values.rowCount = number(4);
    values.columnCount = number(5);
    values.cropMarks = m_markerBox->isChecked() ? 1 : 0;
    values.columnGap = number(6) * factor;
    values.rowGap = number(7) * factor;

    const QString error = writeFormatTemplate(path, values);
    // An empty string means success. The caption takes the new path only after that, so a failed
    // save leaves it as it was.
    if (!error.isEmpty()) {
        QString text = QStringLiteral("%1 was not saved: %2.").arg(path, error);
        if (exists)
            text += QStringLiteral(" The file on disk is unchanged.");
        prompts().message(text, QStringLiteral("Save As"), PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    m_design.setCaption(QStringLiteral("Form Editor (") + path + QStringLiteral(")"));
}

// Inside the workspace the window sits in an MDI frame, and that frame is what has to be closed;
// standing alone, it closes itself.
void FormatControlWindow::closeWindow()
{
    if (auto *window = qobject_cast<QMdiSubWindow *>(parentWidget()))
        window->close();
    else
        close();
    // Cleared at once so that instance() does not hand out a window waiting to be deleted. The
    // test keeps a window that is no longer the registered one from clearing another's entry.
    if (s_instance == this)
        s_instance = nullptr;
}

// However the window is closed (its own buttons, a standard format, the Form Editor's Open),
// it stops being the open one at once, not only when it is deleted later.
void FormatControlWindow::closeEvent(QCloseEvent *event)
{
    // The base class runs first because it may refuse the close; a refused close leaves the window
    // registered.
    ChildWindow::closeEvent(event);
    if (event->isAccepted() && s_instance == this)
        s_instance = nullptr;
}

void FormatControlWindow::showDimensionMarker(int index)
{
    m_sketch->showDimensionMarker(index);
}

// Finds the field by comparing pointers. The answer -1 tells the event filter that the object is
// not one of the fields.
int FormatControlWindow::fieldIndex(QObject *object) const
{
    for (int i = 0; i < kFieldCount; ++i)
        if (m_fields[i] == object)
            return i;
    return -1;
}

void FormatControlWindow::setFieldFocusLook(QLineEdit *field, bool focused)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, focused ? QColor(Qt::white) : kFormatGrey);
    field->setPalette(palette);
}

// Returning true keeps an event from the field; returning false lets the line edit handle it as
// usual.
bool FormatControlWindow::eventFilter(QObject *watched, QEvent *event)
{
    const int index = fieldIndex(watched);
    if (index < 0)
        return ChildWindow::eventFilter(watched, event);
    QLineEdit *edit = m_fields[index];
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The File menu's keys win over the field's own (Ctrl+A is Save As, not select all).
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QMenu *menu : m_menus)
            for (QAction *action : menu->actions())
                if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
                    // Qt asks with ShortcutOverride before it tries shortcuts, and a line edit
                    // would accept keys such as Ctrl+A for itself. Ignoring the event and stopping
                    // it here lets the menu action run.
                    event->ignore();
                    return true;
                }
        return false;
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves on to the next control as Tab does, and it is consumed so that it goes
            // no further.
            focusNextChild();
            return true;
        }
        // True swallows the key. The length passed leaves out the selected text, which typing
        // would replace: "12" with both digits selected counts as 0, so a new digit can still be
        // typed into a full count field.
        return fieldRejectsKey(key->text(), kFieldIsLength[index],
                               edit->text().size() - edit->selectedText().size());
    }
    case QEvent::FocusIn:
        setFieldFocusLook(edit, true);
        edit->selectAll();
        // A click would put the cursor where it lands; the release selects all again.
        m_selectOnRelease = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason ? edit : nullptr;
        showDimensionMarker(index);
        break;
    case QEvent::FocusOut:
        setFieldFocusLook(edit, false);
        m_sketch->hideDimensionMarker();
        // A click interrupted by losing focus must not select the text on some later release.
        m_selectOnRelease = nullptr;
        break;
    case QEvent::MouseButtonRelease:
        if (m_selectOnRelease == edit) {
            m_selectOnRelease = nullptr;
            // A selection made by dragging is kept; only a plain click, which leaves nothing
            // selected, selects the whole text.
            if (!edit->hasSelectedText())
                edit->selectAll();
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace quillet
