#include "app/BatchPrint.h"

#include "app/AppState.h"
#include "app/CommandLine.h"
#include "app/Prompts.h"
#include "app/Startup.h"
#include "formats/RecentStocks.h"
#include "formats/StockCatalogue.h"
#include "model/DesignFile.h"
#include "print/CalibrationSheet.h"
#include "print/OutputGuard.h"
#include "print/Paper.h"
#include "print/PrintRun.h"

#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace quillet {

namespace {

// Messages to standard error; a fit warning is answered OK only with --force.
class BatchPrompts final : public ConsolePrompts {
public:
    explicit BatchPrompts(bool force) : m_force(force) {}

    PromptAnswer message(const QString &text, const QString &title, PromptIcon,
                         PromptButtons buttons) override
    {
        const bool question = buttons == PromptButtons::OkCancel;
        writeMessage(text, title,
                     question && !m_force ? QStringLiteral(" (not printed; --force prints anyway)")
                                          : QString());
        if (buttons == PromptButtons::Ok)
            return PromptAnswer::Ok;
        return m_force ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }

private:
    bool m_force;
};

// Puts the previous prompts back when the batch ends.
class PromptsScope {
public:
    explicit PromptsScope(Prompts *installed) : m_previous(&prompts()) { setPrompts(installed); }
    ~PromptsScope() { setPrompts(m_previous); }

private:
    Prompts *m_previous;
};

void complain(const QString &text)
{
    QTextStream(stderr) << "quillet: " << text << Qt::endl;
}

struct Options {
    QString design, output, merge, sheets, printer, paper, stock, startPosition, records;
    QString offset, scale;
    bool cropMarks = false;
    bool calibrationSheet = false;
    bool force = false;
    bool help = false;
};

// Every batch option: the ones with a value fill a text field, the others a flag.
struct BatchOption {
    const char *name;
    QString Options::*value;
    bool Options::*flag;
};

constexpr BatchOption kOptions[] = {
    {"--print", &Options::design, nullptr},     {"--output", &Options::output, nullptr},
    {"--merge", &Options::merge, nullptr},      {"--sheets", &Options::sheets, nullptr},
    {"--printer", &Options::printer, nullptr},  {"--paper", &Options::paper, nullptr},
    {"--stock", &Options::stock, nullptr},      {"--crop-marks", nullptr, &Options::cropMarks},
    {"--force", nullptr, &Options::force},
    {"--start-position", &Options::startPosition, nullptr},
    {"--records", &Options::records, nullptr},
    {"--offset", &Options::offset, nullptr},    {"--scale", &Options::scale, nullptr},
    {"--calibration-sheet", nullptr, &Options::calibrationSheet},
};

const BatchOption *findOption(const QString &argument)
{
    for (const BatchOption &option : kOptions) {
        if (argument == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

bool parse(const QStringList &arguments, Options &options)
{
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString &argument = arguments.at(at);
        if (argument == u"--help" || argument == u"-h") {
            options.help = true;
            continue;
        }
        const BatchOption *option = findOption(argument);
        if (!option) {
            complain(QStringLiteral("unknown option ") + argument);
            QTextStream(stderr) << shortUsage();
            return false;
        }
        if (option->flag) {
            options.*(option->flag) = true;
            continue;
        }
        if (at + 1 >= arguments.size() || arguments.at(at + 1).startsWith(u"--")) {
            complain(argument + QStringLiteral(" needs a value"));
            return false;
        }
        options.*(option->value) = arguments.at(++at);
    }
    return true;
}

// The calibration a batch print uses: the one stored for the printer (or for PDF files),
// each half replaced by --offset or --scale when given.
struct BatchCalibration {
    Calibration calibration;
    bool fromSettings = false;   // some of it is the stored one
};

std::optional<BatchCalibration> readCalibration(const Options &options)
{
    BatchCalibration result;
    result.calibration = storedCalibration(*userSettings(), options.printer);
    result.fromSettings = !result.calibration.isNone() && (options.offset.isEmpty() || options.scale.isEmpty());
    Calibration &calibration = result.calibration;
    if (!options.offset.isEmpty()) {
        const std::optional<QPointF> offset = readOffsetPair(options.offset);
        if (!offset) {
            complain(QStringLiteral("--offset takes X,Y in millimetres, or in inches with \"in\" "
                                    "(0.5,-0.3 or 0.02,-0.01in); not ")
                     + options.offset);
            return std::nullopt;
        }
        calibration.offsetX = offset->x();
        calibration.offsetY = offset->y();
    }
    if (!options.scale.isEmpty()) {
        const std::optional<QPointF> scale = readScalePair(options.scale);
        if (!scale) {
            complain(QStringLiteral("--scale takes SX,SY in percent (100.4,99.8); not ") + options.scale);
            return std::nullopt;
        }
        calibration.scaleX = scale->x();
        calibration.scaleY = scale->y();
    }
    if (const QString problem = calibrationProblem(calibration, false); !problem.isEmpty()) {
        complain(problem);
        return std::nullopt;
    }
    return result;
}

// Puts the calibration on the device, saying so when it comes from the settings (a print
// that moves for no reason on the command line would puzzle).
void useCalibration(PrinterDevice &device, const Options &options, const BatchCalibration &calibration,
                    bool inches)
{
    device.setCalibration(calibration.calibration);
    if (calibration.fromSettings)
        complain(QStringLiteral("the calibration stored for %1 is used (%2)")
                     .arg(calibrationTargetName(options.printer),
                          calibrationSummary(calibration.calibration, inches)));
}

// The printer or the PDF file of the command line; nothing (and said why) when it
// cannot be opened.
std::unique_ptr<PrintOutput> openOutput(const Options &options, const QPageLayout &paper,
                                        const PrinterOpener &openPrinter)
{
    std::unique_ptr<PrintOutput> output;
    if (!options.printer.isEmpty()) {
        output = openPrinter ? openPrinter(options.printer, paper) : nullptr;
        if (!output)
            complain(QStringLiteral("no printer named ") + options.printer + QStringLiteral("; nothing printed"));
        return output;
    }
    output = openPdfOutput(options.output, paper);
    if (!output->writeError().isEmpty()) {
        complain(nothingPrintedMessage(options.output, output->writeError()));
        return nullptr;
    }
    return output;
}

// --calibration-sheet: the measuring page on the paper asked for, in the locale's units.
int printSheet(const Options &options, const QPageLayout &paper, const BatchCalibration &calibration,
               const PrinterOpener &openPrinter)
{
    if (!options.design.isEmpty() || !options.merge.isEmpty() || !options.sheets.isEmpty()
        || !options.stock.isEmpty() || !options.startPosition.isEmpty() || !options.records.isEmpty()
        || options.cropMarks) {
        complain(QStringLiteral("--calibration-sheet prints no design: it takes only --output or "
                                "--printer, --paper, --offset and --scale"));
        return 2;
    }
    std::unique_ptr<PrintOutput> output = openOutput(options, paper, openPrinter);
    if (!output)
        return 1;
    const bool inches = localeUsesInches(QLocale::system().measurementSystem());
    useCalibration(output->device(), options, calibration, inches);
    printCalibrationSheet(output->device(),
                          {calibrationTargetName(options.printer), paperDescription(paper), inches});
    const bool failed = output->device().beginFailed();
    const QString unwritten = output->finish();
    const QString target = options.output.isEmpty() ? options.printer : options.output;
    if (failed) {
        complain(target + QStringLiteral(" could not be opened for printing; nothing printed"));
        return 1;
    }
    if (!unwritten.isEmpty()) {
        complain(nothingPrintedMessage(target, unwritten));
        return 1;
    }
    return 0;
}

} // namespace

QStringList batchOptionNames()
{
    QStringList names;
    for (const BatchOption &option : kOptions)
        names.append(QLatin1String(option.name));
    return names;
}

BatchOptionKind batchOptionKind(const QString &argument)
{
    const BatchOption *option = findOption(argument);
    return !option         ? BatchOptionKind::Unknown
           : option->flag ? BatchOptionKind::Flag
                          : BatchOptionKind::Value;
}

QString batchUsage()
{
    return QStringLiteral(
        "Usage: quillet [FILE.frm]\n"
        "       quillet --print DESIGN.frm --output OUT.pdf [options]\n"
        "       quillet --print DESIGN.frm --printer NAME [options]\n"
        "       quillet --calibration-sheet --output OUT.pdf|--printer NAME\n"
        "\n"
        "Prints a design with no window, as the Print Control window would.\n"
        "\n"
        "  --print DESIGN.frm  the design to print\n"
        "  --output OUT.pdf    write the pages to a PDF file\n"
        "  --printer NAME      send the pages to a system printer instead\n"
        "  --merge DATA.txt    text import file whose records fill the import fields\n"
        "  --sheets N|all      number of sheets; all = until the merge data ends\n"
        "                      (default: all with --merge, else 1)\n"
        "  --paper NAME|WxH    the paper: Letter, Legal, A4, Executive or another\n"
        "                      standard name, or a size in mm (100x150) or inches\n"
        "                      (4x6in); default: the paper the sheet layout fits\n"
        "  --stock \"BRAND PART\" print on a label product of the catalogue, for\n"
        "                      example --stock \"Avery 5160\" (its layout and paper)\n"
        "  --crop-marks        draw crop marks at every label position\n"
        "  --start-position N  start the first sheet at label position N (a partly\n"
        "                      used sheet); positions count across each row first\n"
        "  --records A-B       print only records A to B of the --merge file, on as\n"
        "                      many sheets as they need (--sheets is not used); each\n"
        "                      label keeps the serial number it has in a run from\n"
        "                      record 1, so a reprint matches the labels it replaces\n"
        "  --offset X,Y        move everything on the page X right and Y down (negative:\n"
        "                      left, up), in millimetres, or in inches with \"in\"\n"
        "                      (0.5,-0.3 or 0.02,-0.01in); at most an inch either way\n"
        "  --scale SX,SY       stretch the page across and down, in percent of its\n"
        "                      size (100.4,99.8), from the paper's top left corner;\n"
        "                      80 to 120\n"
        "                      Without these, the calibration stored for the printer\n"
        "                      (Print Control, Calibration) is used, and with --output\n"
        "                      the one stored for PDF files; --offset 0,0 --scale\n"
        "                      100,100 prints without any\n"
        "  --calibration-sheet print the page to measure a printer's calibration by\n"
        "                      (crosshairs and rulers) instead of a design, with\n"
        "                      --output or --printer, and optionally --paper,\n"
        "                      --offset and --scale\n"
        "  --force             print even when the labels may not fit on the page,\n"
        "                      and exit with 0 when labels were left blank or\n"
        "                      pictures left out\n"
        "  --help              show this text\n"
        "  --version           show the program's name and version\n"
        "\n"
        "A label whose bar code cannot hold its data is left blank and named on\n"
        "standard error (\"Record 17: EAN-13 needs 12 or 13 digits.\"), as is one\n"
        "whose record was cut at 16 MB; a picture that cannot be loaded is named\n"
        "and left out.\n"
        "\n"
        "Messages go to standard error. Exit status: 0 printed, 1 not printed\n"
        "or labels left blank or pictures left out (the message says why), 2 wrong\n"
        "command line (an unknown option is refused in every mode, with or without\n"
        "--print).\n");
}

int runBatchPrint(const QStringList &arguments, const QString &executablePath,
                  const PrinterOpener &openPrinter)
{
    Options options;
    if (!parse(arguments, options))
        return 2;
    if (options.help) {
        QTextStream(stdout) << batchUsage();
        return 0;
    }
    if (options.design.isEmpty() && !options.calibrationSheet) {
        complain(QStringLiteral("--print DESIGN.frm is missing (see --help)"));
        return 2;
    }
    if (options.output.isEmpty() == options.printer.isEmpty()) {
        complain(QStringLiteral("give either --output OUT.pdf or --printer NAME"));
        return 2;
    }
    const std::optional<QPageLayout> namedPaper = paperFromText(options.paper);
    if (!options.paper.isEmpty() && !namedPaper) {
        complain(QStringLiteral("--paper takes a paper name (Letter, Legal, A4, Executive ...) "
                                "or a size such as 100x150 (mm) or 4x6in; not ")
                 + options.paper);
        return 2;
    }
    const std::optional<BatchCalibration> calibration = readCalibration(options);
    if (!calibration)
        return 2;
    if (options.calibrationSheet)
        return printSheet(options, namedPaper.value_or(localPaper()), *calibration, openPrinter);
    QString sheets = options.sheets.isEmpty()
                         ? (options.merge.isEmpty() ? QStringLiteral("1") : QStringLiteral("..."))
                         : options.sheets;
    if (sheets == u"all") {
        if (options.merge.isEmpty()) {
            complain(QStringLiteral("--sheets all needs --merge DATA.txt"));
            return 2;
        }
        sheets = QStringLiteral("...");
    } else if (sheets != u"...") {
        bool ok = false;
        const qint64 count = sheets.toLongLong(&ok);
        if (!ok || count < 1) {
            complain(QStringLiteral("--sheets takes a number of 1 or more, or all"));
            return 2;
        }
    }
    RunPart part;
    if (const QString problem = readStartPosition(options.startPosition, part); !problem.isEmpty()) {
        complain(QStringLiteral("--start-position: ") + problem);
        return 2;
    }
    if (const QString problem = readRecordRange(options.records, part); !problem.isEmpty()) {
        complain(QStringLiteral("--records: ") + problem);
        return 2;
    }
    if (part.isRecordRange() && options.merge.isEmpty()) {
        complain(QStringLiteral("--records needs --merge DATA.txt"));
        return 2;
    }

    AppState &state = appState();
    initialiseAppState(state, executablePath, QLocale::system().measurementSystem());
    QString readError;
    if (readDesignFile(options.design, state.design, state.sheetFormat, &readError)
        != DesignLoadStatus::Loaded) {
        complain(!readError.isEmpty()
                     ? options.design + QStringLiteral(" cannot be read: ") + readError
                           + QStringLiteral("; nothing printed")
                     : options.design
                           + QStringLiteral(" is not a design file or cannot be read; nothing printed"));
        return 1;
    }
    state.designFileName = QFileInfo(options.design).absoluteFilePath();

    // A catalogue product brings its layout and its paper.
    state.stockPaper = QSizeF();
    if (!options.stock.isEmpty()) {
        const StockProduct *product = StockCatalogue::installed().find(options.stock);
        if (!product) {
            complain(QStringLiteral("no label stock named \"%1\" in the catalogue; nothing printed").arg(options.stock));
            return 1;
        }
        product->applyTo(state.sheetFormat);
        if (!product->exact())
            complain(product->name() + QStringLiteral(": ") + product->approximation());
        state.stockPaper = product->paper;
        state.stockLayout = state.sheetFormat;
    }
    if (!options.output.isEmpty()) {
        const QString clash = outputOverwritesInput(options.output, state, options.merge);
        if (!clash.isEmpty()) {
            complain(clash);
            return 1;
        }
    }

    const QPageLayout paper = options.paper.isEmpty() ? paperForLayout(state) : *namedPaper;
    std::unique_ptr<PrintOutput> output = openOutput(options, paper, openPrinter);
    if (!output)
        return 1;
    useCalibration(output->device(), options, *calibration, state.sheetFormat.inches());

    BatchPrompts batchPrompts(options.force);
    PromptsScope scope(&batchPrompts);
    PrintRun run(state, output->device());
    run.importFileName = options.merge;
    run.sheetCountText = sheets;
    run.cropMarks = options.cropMarks;
    run.part = part;
    const bool terminal = isatty(fileno(stderr)) == 1;
    run.onLabelSkipped = [terminal](const QString &message) {
        if (terminal)
            std::fputs("\n", stderr);   // off the progress line
        complain(message);
    };
    if (terminal) {
        run.onLabel = [&run](qint64 sheet, int position) {
            if (position == 1)
                std::fprintf(stderr, "\rsheet %lld, %lld labels done", qint64(sheet),
                             qint64(run.labelsPrinted()));
        };
    }
    const PrintOutcome outcome = run.run();
    const bool failed = output->device().beginFailed();
    // Only a run that printed puts its file in place; a refused one leaves the old file.
    const QString unwritten = outcome == PrintOutcome::Printed ? output->finish() : QString();
    output.reset();
    if (terminal && unwritten.isEmpty())
        std::fprintf(stderr, "\r%lld sheets, %lld labels printed\n", qint64(run.sheetsPrinted()),
                     qint64(run.labelsPrinted()));
    if (outcome != PrintOutcome::Printed)
        return 1;
    if (!unwritten.isEmpty() && !failed) {
        complain(nothingPrintedMessage(options.output.isEmpty() ? options.printer : options.output,
                                       unwritten));
        return 1;
    }
    if (failed) {
        complain((options.output.isEmpty() ? options.printer : options.output)
                 + QStringLiteral(" could not be opened for printing; nothing printed"));
        return 1;
    }
    const qsizetype blank = run.skippedLabels().size();
    const qsizetype leftOut = run.leftOutPictures().size();
    if (blank > 0 || leftOut > 0) {
        QStringList parts;
        if (blank > 0)
            parts << QStringLiteral("%1 label(s) left blank").arg(blank);
        if (leftOut > 0)
            parts << QStringLiteral("%1 picture(s) left out").arg(leftOut);
        complain(parts.join(QStringLiteral(", "))
                 + (options.force ? QStringLiteral(" (--force: exit status 0)") : QString()));
        return options.force ? 0 : 1;
    }
    return 0;
}

} // namespace quillet
