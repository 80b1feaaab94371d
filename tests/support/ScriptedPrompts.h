#pragma once

#include "app/Prompts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

namespace quillet::test {

// A record of one prompt the program showed.
struct PromptRecord {
    QString kind;   // "message", "input", "choice", "open", "save", "color", "font", "printer"
    QString text;   // message text, input prompt, or the dialog's filter
    QString title;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    FileDialogRequest file;
};

// Answers prompts from queues and records every prompt shown. Unqueued messages are
// answered with OK (or Yes), unqueued dialogs are cancelled.
class ScriptedPrompts final : public Prompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    std::deque<PromptAnswer> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<std::optional<QString>> files;
    std::deque<std::optional<ColorValue>> colors;
    std::deque<std::optional<FontChoice>> fonts;
    std::deque<std::optional<PrinterChoice>> printers;
    std::deque<std::optional<int>> choices;   // answers to chooseItem, by index
    QStringList lastChoiceItems;
    QList<PromptRecord> shown;
    // What the colour and font dialogs were opened with, in order.
    QList<ColorValue> colorsAsked;
    QList<FontChoice> fontsAsked;
    int beeps = 0;
    int eventsRun = 0;
    std::function<void()> duringEvents; // runs each time a long task lets events run

    QStringList messageTexts() const;

    PromptAnswer message(const QString &text, const QString &title, PromptIcon icon,
                         PromptButtons buttons) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;
    std::optional<ColorValue> chooseColor(ColorValue initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice &initial) override;
    std::optional<PrinterChoice> choosePrinter(const PrinterChoice &current) override;
    std::optional<int> chooseItem(const QString &prompt, const QString &title, const QStringList &items,
                                  int current) override;
    void beep() override { ++beeps; }
    void letEventsRun() override
    {
        ++eventsRun;
        if (duringEvents)
            duringEvents();
    }
};

} // namespace quillet::test
