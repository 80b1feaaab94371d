#pragma once

#include <QString>
#include <QStringList>

// What the command line asks the program to do, decided before any window exists so that
// a wrong option is refused even where no screen is available.
namespace quillet {

enum class CommandLineMode {
    Window,    // the design window, opening any file named
    Batch,     // printing with no window (the batch print reads its own options)
    Version,   // print the name and version and exit
    Refused,   // an option the program does not know
};

struct CommandLine {
    CommandLineMode mode = CommandLineMode::Window;
    QString refusal;   // the message when refused, without the usage lines
};

// The arguments come without the program name.
CommandLine readCommandLine(const QStringList &arguments);

// "Velmora 4.1": the program's name and version, as the frame caption shows it.
QString programNameAndVersion();

// The few lines shown under a refusal.
QString shortUsage();

} // namespace quillet
