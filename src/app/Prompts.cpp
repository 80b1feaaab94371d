/*
 * Keeps the one Prompts object that message boxes and dialogs go through, with a console version
 * in force until another is installed.
 */
#include "app/Prompts.h"

#include <QTextStream>

namespace quillet {

namespace {

// Returns the pointer by reference so that setPrompts can replace it. Being local statics, both
// objects exist from the first call, whatever the start-up order.
Prompts *&current()
{
    static ConsolePrompts console;
    static Prompts *installed = &console;
    return installed;
}

} // namespace

void ConsolePrompts::writeMessage(const QString &text, const QString &title, const QString &suffix)
{
    QTextStream err(stderr);
    err << (title.isEmpty() ? QString() : title + QStringLiteral(": ")) << text << suffix << Qt::endl;
}

PromptAnswer ConsolePrompts::message(const QString &text, const QString &title, PromptIcon,
                                     PromptButtons buttons)
{
    writeMessage(text, title);
    switch (buttons) {
    case PromptButtons::Ok: return PromptAnswer::Ok;
    case PromptButtons::OkCancel: return PromptAnswer::Cancel;
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel: return PromptAnswer::No;
    // No one to ask: the copy waits for a start with windows.
    case PromptButtons::RecoverDiscard: return PromptAnswer::Cancel;
    }
    return PromptAnswer::Cancel;
}

Prompts &prompts()
{
    return *current();
}

// The object is not owned and must outlive its use here. Null brings back console prompts.
void setPrompts(Prompts *prompts)
{
    static ConsolePrompts fallback;
    current() = prompts ? prompts : &fallback;
}

void showMessage(const QString &text, const QString &title, PromptIcon icon)
{
    prompts().message(text, title, icon, PromptButtons::Ok);
}

} // namespace quillet
