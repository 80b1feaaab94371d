/*
 * Asks the program's questions through modal Qt dialogs. Each method translates its request into
 * Qt's terms, runs the dialog to its end and translates the result back; the methods that return
 * an optional give nullopt when the user cancels. The file dialogs share startPath and
 * nameFilters, while message, input and chooseItem share titleOrDefault. No answer is kept between
 * calls: the only state is the parent widget.
 */
#include "ui/WidgetPrompts.h"

#include "app/AppState.h"
#include "components/RotatedText.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace quillet {

namespace {

QMessageBox::Icon toIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::None: return QMessageBox::NoIcon;
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::Exclamation: return QMessageBox::Warning;
    case PromptIcon::Critical: return QMessageBox::Critical;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can still warn about an enumerator added later.
    return QMessageBox::NoIcon;
}

// Keeps a widget hidden that its dialog shows again each time it opens.
class KeepHidden : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends ShowToParent to a child widget that is being shown. Hiding it at that moment
        // undoes the show, and returning false lets the event go on as usual.
        if (event->type() == QEvent::ShowToParent)
            static_cast<QWidget *>(watched)->hide();
        return false;
    }
};

QString titleOrDefault(const QString &title)
{
    return title.isEmpty() ? appState().productVersionText : title;
}

// Qt's file dialog takes one path that may be a folder or a folder with a file name to preselect.
// A pattern such as "*.frm" is no file name, so only the folder is passed. "card.frm" in "/home/a"
// gives "/home/a/card.frm", and an absolute name ignores the initial folder.
QString startPath(const FileDialogRequest &request)
{
    if (request.startName.isEmpty() || request.startName.contains(u'*'))
        return request.initialFolder;
    if (QFileInfo(request.startName).isAbsolute())
        return request.startName;
    return request.initialFolder + QLatin1Char('/') + request.startName;
}

} // namespace

QStringList WidgetPrompts::nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Labels and patterns alternate, so the loop goes by pairs, and a last label without a pattern
    // is dropped. An empty filter splits into one empty part and gives no filters.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // The dialog takes its patterns from the label's parentheses, separated by blanks,
        // so a label written "Images (*.bmp;*.png)" would match no file at all.
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ').simplified();
        // The label is cut at its first parenthesis and the real patterns are put there instead:
        // "Images (*.bmp;*.png)|*.bmp;*.png" becomes "Images (*.bmp *.png)".
        const QString caption = parts[i].section(u'(', 0, 0).trimmed();
        filters << caption + QStringLiteral(" (") + patterns + u')';
    }
    return filters;
}

PromptAnswer WidgetPrompts::message(const QString &text, const QString &title, PromptIcon icon,
                                    PromptButtons buttons)
{
    QMessageBox box(toIcon(icon), titleOrDefault(title), text, QMessageBox::NoButton, m_parent);
    switch (buttons) {
    case PromptButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case PromptButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case PromptButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case PromptButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    // These two buttons have no StandardButton value for the switch below to match, so this case
    // runs the box itself and compares the clicked button. Recover is reported as Yes and Discard
    // as No, and it returns here so that the box is not run a second time.
    case PromptButtons::RecoverDiscard: {
        QPushButton *recover = box.addButton(QStringLiteral("Recover"), QMessageBox::YesRole);
        QPushButton *discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
        box.setDefaultButton(recover);
        box.exec();
        if (box.clickedButton() == recover)
            return PromptAnswer::Yes;
        return box.clickedButton() == discard ? PromptAnswer::No : PromptAnswer::Cancel;
    }
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    default: return PromptAnswer::Cancel;
    }
}

std::optional<QString> WidgetPrompts::input(const QString &prompt, const QString &title,
                                            const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, titleOrDefault(title), prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<int> WidgetPrompts::chooseItem(const QString &prompt, const QString &title,
                                             const QStringList &items, int current)
{
    bool ok = false;
    // The false makes the list not editable, so the user can only pick one of the items. getItem
    // hands back the chosen text, not its row, which is why the row is looked up afterwards.
    const QString chosen = QInputDialog::getItem(m_parent, titleOrDefault(title), prompt, items,
                                                 std::clamp(current, 0, int(items.size()) - 1), false, &ok);
    if (!ok)
        return std::nullopt;
    const qsizetype index = items.indexOf(chosen);
    return index < 0 ? std::nullopt : std::optional<int>(int(index));
}

std::optional<QString> WidgetPrompts::openFile(const FileDialogRequest &request)
{
    QFileDialog dialog(m_parent, request.title, startPath(request));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // a typed name need not exist
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1, so 2 selects filters[1]. Zero or a number past the end leaves the
    // dialog on the filter it chose itself.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

std::optional<QString> WidgetPrompts::saveFile(const FileDialogRequest &request)
{
    QFileDialog dialog(m_parent, request.title, startPath(request));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Without this option Qt would ask about an existing file too, and the user would have to
    // answer the same question twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // the program asks itself
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    // startPath leaves a pattern out of the path, so it is put into the name field here. A plain
    // name has already been preselected through the path.
    if (request.startName.contains(u'*'))
        dialog.selectFile(request.startName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

std::optional<ColorValue> WidgetPrompts::chooseColor(ColorValue initial)
{
    const QColor color = QColorDialog::getColor(toQColor(initial), m_parent);
    // getColor reports a cancelled dialog as an invalid colour.
    if (!color.isValid())
        return std::nullopt;
    return fromQColor(color);
}

std::optional<FontChoice> WidgetPrompts::chooseFont(const FontChoice &initial)
{
    // The dialog lists installed families only. It opens on the face the card and the
    // page draw the stored name with (Liberation Sans for Arial), with the object's own
    // styles, and a family left as it opened keeps the stored name.
    const QString face = drawnFamily(initial.name);
    QFont font(face);
    // QFont takes only sizes above zero, so a stored size of 0 or less opens the dialog at 12
    // points.
    font.setPointSizeF(initial.size > 0 ? initial.size : 12);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setUnderline(initial.underline);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, m_parent);
    if (!ok)
        return std::nullopt;
    // Starting from the initial choice keeps whatever the lines below do not set.
    FontChoice choice = initial;
    choice.name = chosen.family() == face ? initial.name : chosen.family();
    choice.size = chosen.pointSizeF();
    choice.bold = chosen.bold();
    choice.italic = chosen.italic();
    choice.underline = chosen.underline();
    return choice;
}

std::optional<PrinterChoice> WidgetPrompts::choosePrinter(const PrinterChoice &current)
{
    QPrinter printer(QPrinter::HighResolution);
    // An empty printer name means printing to a PDF file. The answer follows the same rule: only
    // one of pdfFileName and printerName is filled in below, so the caller can tell the two apart.
    if (current.printerName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(current.pdfFileName);
    } else {
        printer.setPrinterName(current.printerName);
    }
    printer.setCopyCount(current.copies);
    if (current.paper)
        printer.setPageLayout(*current.paper);
    QPrintDialog dialog(&printer, m_parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Every print prints all its pages (the preview chooses its own), yet the dialog still
    // offers "Pages from" with the options off: its range group is kept out of sight.
    if (auto *range = dialog.findChild<QGroupBox *>(QStringLiteral("gbPrintRange"))) {
        // The group box owns its filter, so both go together when the dialog is destroyed. Hiding
        // alone would not last, because the dialog shows the group again when it opens. If the
        // dialog has no child of that name, nothing is hidden.
        range->installEventFilter(new KeepHidden(range));
        range->hide();
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrinterChoice choice;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        choice.pdfFileName = printer.outputFileName();
    } else {
        choice.printerName = printer.printerName();
    }
    choice.copies = printer.copyCount();
    QPageLayout paper = printer.pageLayout();
    paper.setMargins(QMarginsF(0, 0, 0, 0));
    choice.paper = paper;
    return choice;
}

void WidgetPrompts::beep()
{
    QApplication::beep();
}

// Handlers of waiting events run inside this call, so a caller must expect that a click or a
// repaint has changed its state by the time it returns.
void WidgetPrompts::letEventsRun()
{
    QApplication::processEvents();
}

} // namespace quillet
