#include "app/CommandLine.h"

#include "app/BatchPrint.h"

#include <array>

namespace quillet {

namespace {

// Options the window library reads itself (it removes them before the program sees its
// arguments); the first group takes a value. Both one and two leading dashes work there.
constexpr std::array kWindowValueOptions = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "display", "geometry", "style", "stylesheet", "session",
    "title"};
constexpr std::array kWindowFlagOptions = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

template <std::size_t N>
bool listed(const std::array<const char *, N> &names, const QString &argument)
{
    QString name = argument;
    name.remove(0, name.startsWith(u"--") ? 2 : 1);
    for (const char *known : names) {
        if (name == QLatin1String(known))
            return true;
    }
    return false;
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    CommandLine line;
    bool version = false;
    bool batch = false;
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString &argument = arguments.at(at);
        if (!argument.startsWith(u'-') || argument == u"-")
            continue;   // a file name
        if (argument == u"--version") {
            version = true;
        } else if (argument == u"--help" || argument == u"-h") {
            batch = true;   // the batch print shows the usage text
        } else if (const BatchOptionKind kind = batchOptionKind(argument);
                   kind != BatchOptionKind::Unknown) {
            batch = true;
            // A value may itself begin with a dash (a negative offset); the batch print
            // checks that the value is there.
            if (kind == BatchOptionKind::Value && at + 1 < arguments.size()
                && !arguments.at(at + 1).startsWith(u"--"))
                ++at;
        } else if (listed(kWindowValueOptions, argument)) {
            ++at;
        } else if (!listed(kWindowFlagOptions, argument)) {
            line.mode = CommandLineMode::Refused;
            line.refusal = QStringLiteral("unknown option ") + argument;
            return line;
        }
    }
    line.mode = version ? CommandLineMode::Version
                : batch ? CommandLineMode::Batch
                        : CommandLineMode::Window;
    return line;
}

QString programNameAndVersion()
{
    return QStringLiteral("Velmora 4.1");
}

QString shortUsage()
{
    return QStringLiteral("Usage: quillet [FILE.frm]\n"
                          "       quillet --print DESIGN.frm --output OUT.pdf [options]\n"
                          "       quillet --check DESIGN.frm [options]\n"
                          "       quillet --help | --version\n");
}

} // namespace quillet
