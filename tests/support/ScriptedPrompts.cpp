/*
 * Stands in for the program's prompts during a test: constructing the object registers it through
 * setPrompts, and each prompt call then returns at once with a scripted reply. A call first
 * appends a record to the shared list of shown prompts, then takes the front of the queue for its
 * kind of answer. Tests fill the queues before the code under test runs and read the records
 * afterwards.
 */
#include "ScriptedPrompts.h"

namespace quillet::test {

namespace {

// An exhausted queue and a queued nullopt give the same result, a cancelled dialog. Queuing
// {nullopt, 5} therefore cancels the first dialog, answers the second with 5 and cancels the
// third.
template <typename T> std::optional<T> take(std::deque<std::optional<T>> &queue)
{
    if (queue.empty())
        return std::nullopt;
    auto value = queue.front();
    queue.pop_front();
    return value;
}

} // namespace

ScriptedPrompts::ScriptedPrompts()
{
    setPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    // Sets null, not whatever was registered before construction, so the lifetimes of two
    // instances should not overlap.
    setPrompts(nullptr);
}

QStringList ScriptedPrompts::messageTexts() const
{
    QStringList texts;
    for (const PromptRecord &record : shown)
        if (record.kind == u"message")
            texts << record.text;
    return texts;
}

PromptAnswer ScriptedPrompts::message(const QString &text, const QString &title, PromptIcon icon,
                                      PromptButtons buttons)
{
    shown.append({QStringLiteral("message"), text, title, icon, buttons, {}});
    if (!answers.empty()) {
        // A queued answer is returned as it is, without a check that the buttons offer it.
        const PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // OkCancel falls to the last branch and so is accepted with Ok, not cancelled.
    return buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel
                       || buttons == PromptButtons::RecoverDiscard
               ? PromptAnswer::Yes
               : PromptAnswer::Ok;
}

std::optional<QString> ScriptedPrompts::input(const QString &prompt, const QString &title,
                                              const QString &)
{
    shown.append({QStringLiteral("input"), prompt, title, PromptIcon::None, PromptButtons::OkCancel, {}});
    return take(inputs);
}

std::optional<int> ScriptedPrompts::chooseItem(const QString &prompt, const QString &title,
                                               const QStringList &items, int)
{
    shown.append({QStringLiteral("choice"), prompt, title, PromptIcon::None, PromptButtons::OkCancel, {}});
    lastChoiceItems = items;
    // The index is not checked against the items.
    return take(choices);
}

std::optional<QString> ScriptedPrompts::openFile(const FileDialogRequest &request)
{
    shown.append({QStringLiteral("open"), request.filter, request.title, PromptIcon::None,
                  PromptButtons::OkCancel, request});
    // Shares its queue with saveFile, so paths must be queued in the order the two kinds of dialog
    // appear.
    return take(files);
}

std::optional<QString> ScriptedPrompts::saveFile(const FileDialogRequest &request)
{
    shown.append({QStringLiteral("save"), request.filter, request.title, PromptIcon::None,
                  PromptButtons::OkCancel, request});
    return take(files);
}

std::optional<ColorValue> ScriptedPrompts::chooseColor(ColorValue initial)
{
    // Kept in a list of its own because PromptRecord has no field for a colour.
    colorsAsked.append(initial);
    shown.append({QStringLiteral("color"), {}, {}, PromptIcon::None, PromptButtons::OkCancel, {}});
    return take(colors);
}

std::optional<FontChoice> ScriptedPrompts::chooseFont(const FontChoice &initial)
{
    fontsAsked.append(initial);
    shown.append({QStringLiteral("font"), {}, {}, PromptIcon::None, PromptButtons::OkCancel, {}});
    return take(fonts);
}

std::optional<PrinterChoice> ScriptedPrompts::choosePrinter(const PrinterChoice &)
{
    shown.append({QStringLiteral("printer"), {}, {}, PromptIcon::None, PromptButtons::OkCancel, {}});
    return take(printers);
}

} // namespace quillet::test
