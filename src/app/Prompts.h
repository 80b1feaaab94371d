#pragma once

#include "model/Colors.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <optional>

// Every message box, input box and common dialog of the program goes through this
// seam, so that tests can answer them and check their exact texts.
namespace quillet {

enum class PromptIcon { None, Information, Question, Exclamation, Critical };
// RecoverDiscard: "Recover" answers Yes, "Discard" No, closing the box Cancel.
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RecoverDiscard };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    QString title;          // empty: the platform's own title
    QString filter;         // "Forms (*.frm)|*.frm"
    int filterIndex = 1;
    QString initialFolder;
    QString startName;      // the name the dialog starts with
};

struct FontChoice {
    QString name = QStringLiteral("Arial");
    double size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    ColorValue color = 0;
};

// What the printer set-up dialog chooses: a system printer by name, or a PDF file
// when printerName is empty.
struct PrinterChoice {
    QString printerName;
    QString pdfFileName;
    int copies = 1;
    // The paper chosen in the printer dialog; nothing: the paper the sheet layout fits.
    std::optional<QPageLayout> paper;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    virtual PromptAnswer message(const QString &text, const QString &title, PromptIcon icon,
                                 PromptButtons buttons) = 0;
    // Nothing when cancelled.
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &defaultText) = 0;
    virtual std::optional<QString> openFile(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest &request) = 0;
    virtual std::optional<ColorValue> chooseColor(ColorValue initial) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice &initial) = 0;
    virtual std::optional<PrinterChoice> choosePrinter(const PrinterChoice &current) = 0;
    // A choice from a fixed list (an input box with a drop-down list): the chosen item's
    // index, nothing when cancelled. Where no window can ask, nothing is chosen.
    virtual std::optional<int> chooseItem(const QString &, const QString &, const QStringList &, int)
    {
        return std::nullopt;
    }
    virtual void beep() = 0;
    // Lets pending window events run (keeps STOP and the menus live in long loops).
    virtual void letEventsRun() = 0;
};

// Prompts where no window is up (batch printing): messages go to standard error,
// dialogs and input boxes are cancelled and every question gets its cautious answer.
class ConsolePrompts : public Prompts {
public:
    PromptAnswer message(const QString &text, const QString &title, PromptIcon icon,
                         PromptButtons buttons) override;
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<QString> openFile(const FileDialogRequest &) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileDialogRequest &) override { return std::nullopt; }
    std::optional<ColorValue> chooseColor(ColorValue) override { return std::nullopt; }
    std::optional<FontChoice> chooseFont(const FontChoice &) override { return std::nullopt; }
    std::optional<PrinterChoice> choosePrinter(const PrinterChoice &) override
    {
        return std::nullopt;
    }
    void beep() override {}
    void letEventsRun() override {}

protected:
    // Writes "title: text" to standard error.
    static void writeMessage(const QString &text, const QString &title, const QString &suffix = {});
};

// The prompts in force; the windows install theirs at start, tests their own.
Prompts &prompts();
void setPrompts(Prompts *prompts);

// A plain message box with an OK button.
void showMessage(const QString &text, const QString &title = {},
                 PromptIcon icon = PromptIcon::None);

} // namespace quillet
