/*
 * Declares the Prompts implementation that puts each question to the user as a dialog over one
 * parent widget and returns when it has been answered.
 */
#pragma once

#include "app/Prompts.h"

class QWidget;

namespace quillet {

// The prompts of the running program: Qt's message boxes and common dialogs.
class WidgetPrompts final : public Prompts {
public:
    explicit WidgetPrompts(QWidget *parent = nullptr) : m_parent(parent) {}

    PromptAnswer message(const QString &text, const QString &title, PromptIcon icon,
                         PromptButtons buttons) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    // Both file methods return the chosen path with the platform's own separators, or nullopt when
    // the user cancels.
    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;
    std::optional<ColorValue> chooseColor(ColorValue initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice &initial) override;
    std::optional<PrinterChoice> choosePrinter(const PrinterChoice &current) override;
    // The answer is the item's index counted from 0, or nullopt when the user cancels.
    std::optional<int> chooseItem(const QString &prompt, const QString &title, const QStringList &items,
                                  int current) override;
    void beep() override;
    void letEventsRun() override;

    // "Forms (*.frm)|*.frm|All (*.*)|*.*" as Qt name filters.
    static QStringList nameFilters(const QString &filter);

private:
    // Not owned: the widget must outlive every prompt shown through this object. Null gives
    // dialogs without a parent.
    QWidget *m_parent;
};

} // namespace quillet
