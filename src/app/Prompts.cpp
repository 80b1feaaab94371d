#include "app/Prompts.h"

#include <QTextStream>

namespace quillet {

namespace {

// Used where no window is up (batch printing): messages go to standard error and
// every question is answered with its cautious choice.
class ConsolePrompts final : public Prompts {
public:
    PromptAnswer message(const QString &text, const QString &title, PromptIcon,
                         PromptButtons buttons) override
    {
        QTextStream err(stderr);
        err << (title.isEmpty() ? QString() : title + QStringLiteral(": ")) << text << Qt::endl;
        switch (buttons) {
        case PromptButtons::Ok: return PromptAnswer::Ok;
        case PromptButtons::OkCancel: return PromptAnswer::Cancel;
        case PromptButtons::YesNo:
        case PromptButtons::YesNoCancel: return PromptAnswer::No;
        }
        return PromptAnswer::Cancel;
    }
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
};

Prompts *&current()
{
    static ConsolePrompts console;
    static Prompts *installed = &console;
    return installed;
}

} // namespace

Prompts &prompts()
{
    return *current();
}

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
