/*
 * Runs a print, a check of a print, a calibration page or a join of PDF parts from the command
 * line with no window, and turns the result into an exit status. The arguments are parsed through
 * one option table into plain texts and flags, which are converted and tested one by one; after
 * that the design is read into the program-wide state. A single description of the run's inputs is
 * handed to the check, the dry run, the parallel print and the single print, so that they walk the
 * same run. Messages meant for dialogs are caught by a console object installed for the length of
 * the batch. The order matters: wrong command lines end with 2 before the design is opened, the
 * check comes before the output is opened, and the calibration is set before anything is drawn.
 */
#include "app/BatchPrint.h"

#include "app/AppState.h"
#include "app/CommandLine.h"
#include "app/Prompts.h"
#include "app/RunFromState.h"
#include "app/Startup.h"
#include "formats/RecentStocks.h"
#include "formats/StockCatalogue.h"
#include "merge/MergeOptions.h"
#include "merge/WorkbookCache.h"
#include "merge/WorkbookReader.h"
#include "model/DesignFile.h"
#include "print/CalibrationSheet.h"
#include "print/OutputGuard.h"
#include "print/ParallelPrint.h"
#include "print/PdfJoin.h"
#include "print/Paper.h"
#include "print/PrintRun.h"
#include "print/RecordingDevice.h"
#include "print/RunCheck.h"
#include "print/RunIdentity.h"
#include "print/SheetBounds.h"
#include "model/AtomicFile.h"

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

    // Stands in for a dialog: the text is written out and the answer comes from --force alone, so
    // a batch run does not wait for a person. A plain Ok message is answered Ok either way; for
    // other button sets the answer is Ok with --force and Cancel without it.
    PromptAnswer message(const QString &text, const QString &title, PromptIcon,
                         PromptButtons buttons) override
    {
        // Chooses the wording only: the note that nothing was printed belongs to a question that
        // is about to be answered Cancel. The answer itself is picked below from the buttons and
        // m_force.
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
    // The initialiser runs before the body, so m_previous holds the old prompts when the new ones
    // are installed. The scope does not own the installed object: declare that object before the
    // scope, as the callers here do, so that it is destroyed after the old prompts are back.
    explicit PromptsScope(Prompts *installed) : m_previous(&prompts()) { setPrompts(installed); }
    ~PromptsScope() { setPrompts(m_previous); }

private:
    Prompts *m_previous;
};

// Each message is one line on standard error with the program's name in front. Qt::endl flushes
// it, which keeps it in order with the progress text that is written through stdio.
void complain(const QString &text)
{
    QTextStream(stderr) << "quillet: " << text << Qt::endl;
}

// The command line as typed. An empty text means the option was not given, and the tests further
// down rest on that, so an option given an empty value counts as absent too. Numbers and pairs
// stay text here and are converted by the function that needs them, which can then quote the
// user's own words in its complaint.
struct Options {
    QString design, check, output, merge, sheets, printer, paper, stock, startPosition, records;
    QString offset, scale, jobs;
    QString workbookSheet;  // of --sheet: a number from 1 or a sheet's name
    QStringList joinFiles;
    bool join = false;
    bool cropMarks = false;
    bool calibrationSheet = false;
    bool force = false;
    bool help = false;
    bool csv = false;
    QString csvDelimiter;   // of --csv=DELIM
    bool header = false;
    bool noHeader = false;
};

// Every batch option: the ones with a value fill a text field, the others a flag.
struct BatchOption {
    // Exactly one of value and flag is set in each row. parse() tests flag first and otherwise
    // dereferences value, so a row with neither would write through a null member pointer.
    const char *name;
    QString Options::*value;
    bool Options::*flag;
};

// Adding a row makes parse(), batchOptionNames() and batchOptionKind() know an option; the usage
// text has to be extended by hand. --help and -h are not rows, because parse() takes them before
// it looks here. Names are compared whole, so the order of the rows has no effect on a lookup.
constexpr BatchOption kOptions[] = {
    {"--print", &Options::design, nullptr},     {"--output", &Options::output, nullptr},
    {"--check", &Options::check, nullptr},
    {"--merge", &Options::merge, nullptr},      {"--sheets", &Options::sheets, nullptr},
    {"--printer", &Options::printer, nullptr},  {"--paper", &Options::paper, nullptr},
    {"--stock", &Options::stock, nullptr},      {"--crop-marks", nullptr, &Options::cropMarks},
    {"--force", nullptr, &Options::force},
    {"--start-position", &Options::startPosition, nullptr},
    {"--records", &Options::records, nullptr},
    {"--offset", &Options::offset, nullptr},    {"--scale", &Options::scale, nullptr},
    {"--calibration-sheet", nullptr, &Options::calibrationSheet},
    {"--csv", nullptr, &Options::csv},
    {"--header", nullptr, &Options::header},
    {"--no-header", nullptr, &Options::noHeader},
    {"--sheet", &Options::workbookSheet, nullptr},
    {"--jobs", &Options::jobs, nullptr},        {"--join", nullptr, &Options::join},
};

// --csv also takes its delimiter after an equals sign: --csv=; or --csv=tab.
const QLatin1StringView kCsvWithDelimiter("--csv=");

// Everything that begins with --csv= is looked up as --csv, so --csv=; and --csv=tab find the same
// row as the bare option. The caller still has the whole argument and cuts the delimiter from it.
// The result points into the static table, or is null for an unknown name.
const BatchOption *findOption(const QString &argument)
{
    const QString name = argument.startsWith(kCsvWithDelimiter) ? QStringLiteral("--csv") : argument;
    for (const BatchOption &option : kOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// One walk from left to right; false means the reason has been written already. When an option is
// repeated the later value replaces the earlier one. For --join a.pdf b.pdf --output run.pdf the
// flag is set first, the two bare names become parts, and run.pdf is taken as the value of
// --output, so it does not land among the parts.
bool parse(const QStringList &arguments, Options &options)
{
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString &argument = arguments.at(at);
        // Help does not end the walk, so an unknown option after it is still refused.
        if (argument == u"--help" || argument == u"-h") {
            options.help = true;
            continue;
        }
        // A bare name is accepted once --join has been seen; before that it falls through to the
        // table and is refused as unknown. Parts therefore have to follow --join on the command
        // line.
        if (options.join && !argument.startsWith(u"--")) {
            options.joinFiles.append(argument);   // the parts --join puts together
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
            // Plain --csv leaves csvDelimiter as it was, and --csv= with nothing after it gives an
            // empty text. readMergeOptions() treats an empty delimiter as one not given.
            if (argument.startsWith(kCsvWithDelimiter))
                options.csvDelimiter = argument.mid(kCsvWithDelimiter.size());
            continue;
        }
        // A following argument that starts with two dashes is taken as the next option, so a
        // forgotten value does not swallow it. A single dash is let through, which is what makes
        // --offset -0.5,0.3 work.
        if (at + 1 >= arguments.size() || arguments.at(at + 1).startsWith(u"--")) {
            complain(argument + QStringLiteral(" needs a value"));
            return false;
        }
        // The increment steps over the value, so the loop does not look at it again as an option.
        options.*(option->value) = arguments.at(++at);
    }
    return true;
}

// --csv[=DELIM], --header and --no-header: how the --merge file is read.
std::optional<MergeOptions> readMergeOptions(const Options &options)
{
    // Starts from the defaults of MergeOptions, and these stand when none of the options is given.
    // A combination that makes no sense gives nullopt with the reason written, which the caller
    // turns into exit status 2.
    MergeOptions merge;
    if (options.header && options.noHeader) {
        complain(QStringLiteral("give either --header or --no-header"));
        return std::nullopt;
    }
    // These options describe how a merge file is read, so without --merge they would have no
    // effect. They are refused rather than passed over in silence.
    if ((options.csv || options.header || options.noHeader) && options.merge.isEmpty()) {
        complain(QStringLiteral("--csv, --header and --no-header need --merge DATA.csv"));
        return std::nullopt;
    }
    if (options.csv) {
        merge.format = MergeFormat::Delimited;
        // Without a delimiter the format is still fixed as delimited, and merge.delimiter keeps
        // its default. A null character from delimiterFromText() marks a text that is neither a
        // single character nor one of the known words.
        if (!options.csvDelimiter.isEmpty()) {
            merge.delimiter = delimiterFromText(options.csvDelimiter);
            if (merge.delimiter.isNull()) {
                complain(QStringLiteral("--csv= takes one character or tab, comma, semicolon, colon; not ")
                         + options.csvDelimiter);
                return std::nullopt;
            }
        }
    }
    // Both flags cannot be set here, as that pair was refused above, so the order of the two tests
    // does not matter.
    merge.header = options.header ? HeaderChoice::Yes : options.noHeader ? HeaderChoice::No : HeaderChoice::Detect;
    if (!options.workbookSheet.isEmpty()) {
        // Sheets exist only in a workbook, so --sheet with a text merge file, or with no merge
        // file, is a wrong command line.
        if (options.merge.isEmpty() || !isWorkbookFile(options.merge)) {
            complain(QStringLiteral("--sheet needs --merge with a spreadsheet (.ods, .xlsx)"));
            return std::nullopt;
        }
        // A sheet's name or number can be resolved only against the workbook's own list, so the
        // file is read here for its names. A workbook that cannot be read is therefore told before
        // the design is opened.
        const WorkbookTable names = readWorkbook(options.merge, -1);
        if (!names.error.isEmpty()) {
            complain(names.error);
            return std::nullopt;
        }
        // A negative index means that no sheet fits the text. The complaint then lists the names
        // found, so that the user can pick one without opening the workbook.
        const int index = workbookSheetIndex(names.sheetNames, options.workbookSheet);
        if (index < 0) {
            complain(QStringLiteral("%1 has no sheet %2; its sheets: %3")
                         .arg(QFileInfo(options.merge).fileName(), options.workbookSheet,
                              names.sheetNames.join(QStringLiteral(", "))));
            return std::nullopt;
        }
        merge.sheet = index;
    }
    return merge;
}

// The calibration a batch print uses: the one stored for the printer (or for PDF files),
// each half replaced by --offset or --scale when given.
struct BatchCalibration {
    // The values that go to the output device, after the options have replaced their halves.
    Calibration calibration;
    bool fromSettings = false;   // some of it is the stored one
};

// Starts from the stored calibration and overwrites the offset, the scale or both. With only
// --offset 0.5,-0.3 given, the offset becomes that pair and the stored scale stays. An unreadable
// pair, or a result out of bounds, gives nullopt once the reason is written.
std::optional<BatchCalibration> readCalibration(const Options &options)
{
    BatchCalibration result;
    result.calibration = storedCalibration(*userSettings(), options.printer);
    // Worked out before the options are applied, because isNone() has to judge the stored values.
    // With both --offset and --scale given nothing stored is left, so the flag is false; with one
    // or neither it is true when a calibration was stored.
    result.fromSettings = !result.calibration.isNone() && (options.offset.isEmpty() || options.scale.isEmpty());
    Calibration &calibration = result.calibration;
    // Set by readOffsetPair() from the way the offset was typed. Without --offset it stays false.
    bool offsetInInches = false;
    if (!options.offset.isEmpty()) {
        const std::optional<QPointF> offset = readOffsetPair(options.offset, &offsetInInches);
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
    // Bounds are told in the unit the offset was typed in.
    if (const QString problem = calibrationProblem(calibration, offsetInInches); !problem.isEmpty()) {
        // The merged calibration was tested, not just the typed half, so a stored offset or scale
        // takes part in the check as well.
        complain(problem);
        return std::nullopt;
    }
    return result;
}

// Says so when the calibration comes from the settings (a print that moves for no
// reason on the command line would puzzle).
void sayCalibration(const Options &options, const BatchCalibration &calibration, bool inches)
{
    if (calibration.fromSettings)
        complain(QStringLiteral("the calibration stored for %1 is used (%2)")
                     .arg(calibrationTargetName(options.printer),
                          calibrationSummary(calibration.calibration, inches)));
}

// The printer or the PDF file of the command line; nothing (and said why) when it
// cannot be opened.
std::unique_ptr<PrintOutput> openOutput(const Options &options, const QPageLayout &paper,
                                        const PrinterOpener &openPrinter, const QByteArray &xmp = {})
{
    // The caller owns the result and has to test it for null, since the reason was written here.
    // The xmp bytes go into a PDF file only; on the printer path they are not used.
    std::unique_ptr<PrintOutput> output;
    if (!options.printer.isEmpty()) {
        // No opener at all and an opener that finds no such printer both end as a null output,
        // with the same message.
        output = openPrinter ? openPrinter(options.printer, paper) : nullptr;
        if (!output)
            complain(QStringLiteral("no printer named ") + options.printer + QStringLiteral("; nothing printed"));
        return output;
    }
    output = openPdfOutput(options.output, paper, xmp);
    // The PDF object comes back even when its file could not be opened, so the error has to be
    // asked for. Testing it now ends the run before any page is drawn.
    if (!output->writeError().isEmpty()) {
        complain(nothingPrintedMessage(options.output, output->writeError()));
        return nullptr;
    }
    return output;
}

// The exit status of a run that left labels blank: 1 unless --force.
int leftBlankStatus(const QStringList &skipped, const QStringList &leftOut, bool force)
{
    // With 2 blank labels and 1 missing picture the line reads "2 label(s) left blank, 1
    // picture(s) left out" and the status is 1. With --force the line is still written and the
    // status is 0.
    if (skipped.isEmpty() && leftOut.isEmpty())
        return 0;
    QStringList parts;
    if (!skipped.isEmpty())
        parts << QStringLiteral("%1 label(s) left blank").arg(skipped.size());
    if (!leftOut.isEmpty())
        parts << QStringLiteral("%1 picture(s) left out").arg(leftOut.size());
    complain(parts.join(QStringLiteral(", "))
             + (force ? QStringLiteral(" (--force: exit status 0)") : QString()));
    return force ? 0 : 1;
}

// The check of the run the command line would print.
// The command line's inputs of a run, as Print Control's controls give them.
RunInputs inputsOf(const Options &options, const MergeOptions &mergeOptions, const QString &sheets, const RunPart &part)
{
    // The one place where options become the inputs of a run. RunCheck, PrintRun and ParallelPrint
    // all get theirs from here, so a new option that affects the run belongs here; set on one of
    // them alone, it would let the check and the print differ.
    RunInputs inputs;
    inputs.importFileName = options.merge;
    inputs.importOptions = mergeOptions;
    // The text comes as a parameter and not from options.sheets, because the caller has already
    // filled in the default and turned "all" into "...".
    inputs.sheetCountText = sheets;
    inputs.cropMarks = options.cropMarks;
    inputs.part = part;
    return inputs;
}

// Builds the check without running it, so the caller decides where its problems are written. It
// needs no output device, just the paper's size in twips to judge what falls off the sheet.
std::unique_ptr<RunCheck> runCheckOf(const AppState &state, const QPageLayout &paper, const Options &options,
                                     const MergeOptions &mergeOptions, const QString &sheets, const RunPart &part)
{
    auto check = std::make_unique<RunCheck>(runStateFor(state), paperSizeTwips(paper));
    inputsOf(options, mergeOptions, sheets, part).giveTo(*check);
    return check;
}

// --check: the run walked as it would print, one line a problem on standard output.
int checkRun(const AppState &state, const QPageLayout &paper, const Options &options,
             const MergeOptions &mergeOptions, const QString &sheets, const RunPart &part)
{
    const std::unique_ptr<RunCheck> check = runCheckOf(state, paper, options, mergeOptions, sheets, part);
    // A run that was refused has no complete list of problems, so nothing is reported and the
    // status is 1.
    if (check->run() != PrintOutcome::Printed)
        return 1;
    QTextStream out(stdout);
    for (const QString &line : check->reportLines())
        out << line << '\n';
    // Flushed before the count goes to standard error, so that the lines and the count appear in
    // that order when both streams share a terminal.
    out.flush();
    if (check->problemCount() == 0)
        return 0;
    // The count goes to standard error, which leaves standard output with the problem lines alone
    // for a program that reads them.
    complain(QStringLiteral("%1 problem(s) in %2 label(s) checked")
                 .arg(check->problemCount())
                 .arg(check->labelsChecked()));
    return 1;
}

// Before a print without --force: the print's own refusals and questions (a fit warning,
// a merge file's warnings) as the print would ask them, then the check of every label.
// A problem stops the print before its output is opened; the problems go to standard
// error, as every message of a print does, so that nothing but the print's own output
// reaches standard output.
bool passesCheck(AppState &state, const QPageLayout &paper, const Options &options,
                 const MergeOptions &mergeOptions, const QString &sheets, const RunPart &part)
{
    {
        // The dry run needs a device of the paper's size, but its drawing is not wanted, so
        // recording is switched off. The device is declared before the run that uses it and both
        // end with this block, before the second walk starts.
        RecordingDevice dry(paperSizeTwips(paper));
        dry.setRecording(false);
        PrintRun questions = printRunOf(state, dry);
        inputsOf(options, mergeOptions, sheets, part).giveTo(questions);
        questions.checkOnly = true;
        // A refusal and a question answered Cancel both end here. BatchPrompts must be installed
        // by now, since without --force it is what gives that Cancel and writes the question out.
        if (questions.run() != PrintOutcome::Printed)
            return false;
    }
    // The second walk looks at the labels themselves. It comes after the questions, so a layout or
    // merge file that was turned down is not followed by a long list of label problems.
    const std::unique_ptr<RunCheck> check = runCheckOf(state, paper, options, mergeOptions, sheets, part);
    if (check->run() != PrintOutcome::Printed)
        return false;
    if (check->problemCount() == 0)
        return true;
    QTextStream err(stderr);
    for (const QString &line : check->reportLines())
        err << line << '\n';
    err.flush();
    complain(QStringLiteral("the check found %1 problem(s) in %2 label(s); nothing was printed "
                            "(--force prints anyway)")
                 .arg(check->problemCount())
                 .arg(check->labelsChecked()));
    return false;
}

// --calibration-sheet: the measuring page on the paper asked for, in the locale's units.
int printSheet(const Options &options, const QPageLayout &paper, const BatchCalibration &calibration,
               const PrinterOpener &openPrinter)
{
    // Options that describe a design or its run are refused, since the page has neither and they
    // would be dropped unnoticed. --check needs no test here, because runBatchPrint() refuses the
    // pair earlier.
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
    // There is no design whose sheet format could name a unit, so the system's locale decides it,
    // both for the page and for the message about a stored calibration.
    const bool inches = localeUsesInches(QLocale::system().measurementSystem());
    // Set before the page is drawn, so the measuring marks are printed through the same
    // calibration a design would get.
    output->device().setCalibration(calibration.calibration);
    sayCalibration(options, calibration, inches);
    printCalibrationSheet(output->device(),
                          {calibrationTargetName(options.printer), paperDescription(paper), inches});
    // Whether the device could be started is known only after the attempt to print. The failure is
    // noted before finish() and is told first below, so a device that did not start gets its own
    // message instead of the one about unwritten output.
    const bool failed = output->device().beginFailed();
    const QString unwritten = output->finish();
    // Exactly one of the two names is given, as runBatchPrint() has checked, so the other one is
    // the target.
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

// --join: parts printed with --records, in order, into one PDF, when they are one run.
int joinParts(const Options &options)
{
    // The tests run from cheap to costly: the options, the number of parts, each part's contents,
    // then whether the parts fit together. The output is opened after all of them, so a refused
    // join leaves an existing output file alone.
    if (!options.design.isEmpty() || !options.merge.isEmpty() || !options.printer.isEmpty()
        || !options.sheets.isEmpty() || !options.stock.isEmpty() || !options.records.isEmpty()) {
        complain(QStringLiteral("--join takes only the parts, in order, and --output RUN.pdf"));
        return 2;
    }
    if (options.output.isEmpty() || options.joinFiles.size() < 2) {
        complain(QStringLiteral("--join takes two PDF parts or more, in order, and --output RUN.pdf"));
        return 2;
    }
    // One entry a part, in the order of joinFiles; the messages below rely on the two lists having
    // the same index. An entry may be empty when a part's metadata holds no run identity.
    std::vector<std::optional<RunIdentity>> identities;
    const QFileInfo target(options.output);
    for (const QString &name : options.joinFiles) {
        QFile file(name);
        PdfPart part;
        if (!file.open(QIODevice::ReadOnly)) {
            complain(name + QStringLiteral(": ") + file.errorString() + QStringLiteral("; nothing joined"));
            return 1;
        }
        if (const QString problem = part.read(file.readAll()); !problem.isEmpty()) {
            complain(name + QStringLiteral(": ") + problem + QStringLiteral("; nothing joined"));
            return 1;
        }
        identities.push_back(runIdentityFromXmp(part.metadata()));
        // Canonical paths see through links and relative names, so ./a.pdf and a.pdf count as the
        // same file. The exists() test has to stay: a file that is not there has an empty
        // canonical path, which says nothing about a match.
        if (target.exists() && QFileInfo(name).canonicalFilePath() == target.canonicalFilePath()) {
            complain(QStringLiteral("--output %1 is one of the parts; nothing joined").arg(options.output));
            return 1;
        }
    }
    if (const QString problem = runPartsProblem(identities, options.joinFiles); !problem.isEmpty()) {
        complain(problem + QStringLiteral("; nothing joined"));
        return 1;
    }
    // The identities are dereferenced from here on without a test. That relies on
    // runPartsProblem() having reported a problem for any part that carries none.
    const RunIdentity &first = *identities.front();
    // The last part is left out, since a partly filled sheet at the end of the whole run is to be
    // expected.
    for (size_t at = 0; at + 1 < identities.size(); ++at) {
        const RunIdentity &part = *identities[at];
        // Both ends count, hence the 1. Records 1 to 45 at 30 labels a sheet are 45 records, and
        // 45 % 30 leaves 15, so the second sheet is half empty and is named; records 1 to 60 leave
        // 0. It is a notice and the join goes on. The test for more than 0 keeps the division from
        // a zero divisor.
        const qint64 records = part.lastRecord - part.firstRecord + 1;
        if (part.labelsPerSheet > 0 && records % part.labelsPerSheet != 0)
            complain(QStringLiteral("%1 ends part-way through a sheet (%2 records, %3 labels a sheet): its "
                                    "last sheet has empty positions")
                         .arg(options.joinFiles.value(qsizetype(at)))
                         .arg(records)
                         .arg(part.labelsPerSheet));
    }
    // The joined file is described as one run: parts with records 1 to 60 and 61 to 100 give 1 to
    // 100, with the other details taken from the first part.
    RunIdentity whole = first;
    whole.lastRecord = identities.back()->lastRecord;
    AtomicFile out(options.output);
    if (!out.open(QIODevice::WriteOnly)) {
        complain(nothingPrintedMessage(options.output, out.errorText()));
        return 1;
    }
    const QString problem = joinPdfFiles(options.joinFiles, out, runIdentityXmp(whole));
    // Two things can go wrong: a part that cannot be joined, told in problem, and a write that
    // failed, told by the file. Either way the new contents are discarded, and the file's own
    // error is preferred in the message.
    if (!problem.isEmpty() || out.failed()) {
        out.discard();
        complain(QStringLiteral("%1 was not written (%2); nothing joined")
                     .arg(options.output, out.failed() ? out.errorText() : problem));
        return 1;
    }
    // The commit can fail although every write went well, so success is reported only after it.
    if (!out.commit()) {
        complain(nothingPrintedMessage(options.output, out.errorText()));
        return 1;
    }
    return 0;
}

// --jobs: a whole number of 1 or more; without it, the machine's processors.
std::optional<int> readJobs(const QString &text)
{
    if (text.isEmpty())
        return ParallelPrint::defaultJobs();
    // toInt() refuses text with anything left over, so 4x is turned down as 0 and 257 are, while 8
    // gives 8. An empty result becomes exit status 2 in runBatchPrint().
    bool ok = false;
    const int jobs = text.toInt(&ok);
    if (!ok || jobs < 1 || jobs > 256)
        return std::nullopt;
    return jobs;
}

} // namespace

// Names as the table has them, so --csv appears without its =DELIM form, and --help and -h do not
// appear.
QStringList batchOptionNames()
{
    QStringList names;
    for (const BatchOption &option : kOptions)
        names.append(QLatin1String(option.name));
    return names;
}

// Tells a caller whether an argument is followed by a value without parsing the line. --csv=;
// counts as a flag, because its delimiter is part of the same argument; --help is Unknown here, as
// it has no row in the table.
BatchOptionKind batchOptionKind(const QString &argument)
{
    const BatchOption *option = findOption(argument);
    return !option         ? BatchOptionKind::Unknown
           : option->flag ? BatchOptionKind::Flag
                          : BatchOptionKind::Value;
}

// The defaults, limits and exit statuses named in this text are not taken from the code that
// applies them. A change to the option table, to readJobs() or to the order of defaults in
// runBatchPrint() has to be repeated here.
QString batchUsage()
{
    return QStringLiteral(
        "Usage: quillet [FILE.frm]\n"
        "       quillet --print DESIGN.frm --output OUT.pdf [options]\n"
        "       quillet --print DESIGN.frm --printer NAME [options]\n"
        "       quillet --check DESIGN.frm [options]\n"
        "       quillet --calibration-sheet --output OUT.pdf|--printer NAME\n"
        "       quillet --join PART1.pdf PART2.pdf ... --output RUN.pdf\n"
        "\n"
        "Prints a design with no window, as the Print Control window would.\n"
        "\n"
        "  --print DESIGN.frm  the design to print\n"
        "  --check DESIGN.frm  walk the run the same options would print, drawing\n"
        "                      nothing, and list on standard output every problem,\n"
        "                      one a line (\"record 417, label 7 on sheet 42: ...\"):\n"
        "                      text wider or taller than its box, bar-code data the\n"
        "                      symbology cannot hold, POSTNET codes of the wrong\n"
        "                      length, pictures that cannot be loaded, merge records\n"
        "                      cut short, labels off the paper; exit status 0 when\n"
        "                      there is none, 1 when there is. --print runs the\n"
        "                      same check first and prints nothing when it finds a\n"
        "                      problem (the problems on standard error, exit\n"
        "                      status 1), unless --force\n"
        "  --output OUT.pdf    write the pages to a PDF file\n"
        "  --printer NAME      send the pages to a system printer instead\n"
        "  --merge DATA.txt    merge file whose records fill the import fields: a text\n"
        "                      import file, a CSV, TSV, semicolon or colon file\n"
        "                      (.csv, .tsv, .tab, or a .txt file that is not in the\n"
        "                      import format), or a spreadsheet's sheet (.ods, .xlsx,\n"
        "                      each row a record); the delimiter and a header line are\n"
        "                      found from the file unless given:\n"
        "  --csv               read --merge as a delimited file; --csv=DELIM gives its\n"
        "                      delimiter: one character, or tab, comma, semicolon,\n"
        "                      colon (--csv=\";\" in a shell); default: found\n"
        "  --header            the first line names the fields: it prints no label\n"
        "  --no-header         the first line is a record like the others\n"
        "  --sheet N|NAME      the sheet of a spreadsheet (.ods, .xlsx) --merge file:\n"
        "                      a number from 1 or the sheet's name; default: the first\n"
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
        "  --jobs N            print a PDF file with N processors at once (default: all\n"
        "                      of them; 1 prints it as one run); the pages are the same\n"
        "  --join PART.pdf ... join PDF parts printed with --records (by several\n"
        "                      machines, say) into the --output file, in the order\n"
        "                      given; refused unless they are consecutive records of\n"
        "                      the same design and merge data\n"
        "  --force             print without the check before the print, even when\n"
        "                      the labels may not fit on the page or the merge file\n"
        "                      has warnings, and exit with 0 when labels were left\n"
        "                      blank or pictures left out\n"
        "  --help              show this text\n"
        "  --version           show the program's name and version\n"
        "\n"
        "With --force, a label whose bar code cannot hold its data is left blank\n"
        "and named on standard error (\"Record 17: EAN-13 needs 12 or 13\n"
        "digits.\"), as is one whose record was cut at 16 MB; a picture that\n"
        "cannot be loaded is named and left out.\n"
        "A delimited merge file whose records would not print as the file says\n"
        "(a number of fields other than the first line's, a record cut at 16 MB,\n"
        "fields past the 15th, a header line printed as a label) is named with\n"
        "its record numbers and not printed unless --force is given.\n"
        "\n"
        "Messages go to standard error. Exit status: 0 printed, 1 not printed (the\n"
        "check found problems, or the print was refused) or labels left blank or\n"
        "pictures left out (the message says why), 2 wrong command line (an\n"
        "unknown option is refused in every mode, with or without --print).\n");
}

// Returns the exit status. The stages are: parse, settle the mode, convert and test each option,
// load the design, apply the stock, choose the paper, check, print. Every failure has written its
// reason by the time it returns here or in a helper. openPrinter may be empty, and then any
// --printer name is refused.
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
    // A join needs no design, paper or calibration, so it leaves before the tests that ask for
    // them.
    if (options.join)
        return joinParts(options);
    const std::optional<int> jobs = readJobs(options.jobs);
    if (!jobs) {
        complain(QStringLiteral("--jobs takes a number of processors from 1 to 256; not ") + options.jobs);
        return 2;
    }
    const bool checking = !options.check.isEmpty();
    if (checking) {
        if (!options.design.isEmpty() || options.calibrationSheet || options.join) {
            complain(QStringLiteral("--check DESIGN.frm checks a run without printing: give it "
                                    "instead of --print, not with it"));
            return 2;
        }
        if (!options.output.isEmpty() || !options.printer.isEmpty()) {
            complain(QStringLiteral("--check prints nothing: it takes no --output or --printer"));
            return 2;
        }
        // From here a check uses the same path as a print, with the design in the usual field. It
        // has to come before the test for a missing --print, which would otherwise refuse the
        // check.
        options.design = options.check;
    }
    if (options.design.isEmpty() && !options.calibrationSheet) {
        complain(QStringLiteral("--print DESIGN.frm is missing (see --help)"));
        return 2;
    }
    // The two sides are equal when both names are given and when neither is, so one comparison
    // refuses both cases. A check has no output, and giving it one was refused above.
    if (!checking && options.output.isEmpty() == options.printer.isEmpty()) {
        complain(QStringLiteral("give either --output OUT.pdf or --printer NAME"));
        return 2;
    }
    // An empty result has two meanings, no --paper or one that could not be read, and the test on
    // the text tells them apart. Later code may dereference namedPaper whenever options.paper is
    // not empty.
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
    // "..." is the run's own way of saying until the merge data ends. It is the default with
    // --merge; without it the default is one sheet, as there would be no data to end the run.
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
        // The number is converted just to test it. The text itself goes on to the run, which takes
        // its sheet count as text.
        bool ok = false;
        const qint64 count = sheets.toLongLong(&ok);
        if (!ok || count < 1) {
            complain(QStringLiteral("--sheets takes a number of 1 or more, or all"));
            return 2;
        }
    }
    // Filled in two steps, the start position and then the record range, each of which reports its
    // own problem. Both are called with an empty text too when the option is absent.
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
    // Settled before the design is read, so a wrong merge option ends with 2 even when the design
    // file could not be opened either.
    const std::optional<MergeOptions> mergeOptions = readMergeOptions(options);
    if (!mergeOptions)
        return 2;

    // The batch works on the same program-wide state as the windows do. The design file and then
    // --stock write into it in that order, and the runs further down are built from it.
    AppState &state = appState();
    initialiseAppState(state, executablePath, QLocale::system().measurementSystem());
    QString readError;
    int unreadRecords = 0;
    // A file that fails to load ends the batch, while single records that could not be read are
    // counted and the rest is printed. readError may be empty on failure, which is why there are
    // two wordings below.
    if (readDesignFile(options.design, state.design, state.sheetFormat, &readError, &unreadRecords)
        != DesignLoadStatus::Loaded) {
        complain(!readError.isEmpty()
                     ? options.design + QStringLiteral(" cannot be read: ") + readError
                           + QStringLiteral("; nothing printed")
                     : options.design
                           + QStringLiteral(" is not a design file or cannot be read; nothing printed"));
        return 1;
    }
    state.designFileName = QFileInfo(options.design).absoluteFilePath();
    if (unreadRecords > 0)
        complain(QStringLiteral("%1: %2 record(s) could not be read (index outside 1 to 32767) and are not printed")
                     .arg(options.design)
                     .arg(unreadRecords));

    // A catalogue product brings its layout and its paper.
    state.stockPaper = QSizeF();
    if (!options.stock.isEmpty()) {
        const StockProduct *product = StockCatalogue::installed().find(options.stock);
        if (!product) {
            complain(QStringLiteral("no label stock named \"%1\" in the catalogue; nothing printed").arg(options.stock));
            return 1;
        }
        // Applied after the design was read, so the product's layout is written over the one that
        // came with the design. A product whose figures are not exact is still used, with a notice
        // saying so.
        product->applyTo(state.sheetFormat);
        if (!product->exact())
            complain(product->name() + QStringLiteral(": ") + product->approximation());
        state.stockPaper = product->paper;
        // Copied after applyTo(), because the stock's paper holds only while the sheet layout is
        // still the one the product gave. A copy taken earlier would differ from the layout and
        // lose the paper.
        state.stockLayout = state.sheetFormat;
    }
    if (!options.output.isEmpty()) {
        // Compares the output name with the files the run reads. It has to come before the output
        // is opened, and it runs even with --force.
        const QString clash = outputOverwritesInput(options.output, state.design, state.designFileName, options.merge);
        if (!clash.isEmpty()) {
            complain(clash);
            return 1;
        }
    }

    // A paper named on the command line wins over the one that goes with the stock or the layout.
    // The dereference rests on the earlier test that refused an unreadable --paper.
    const QPageLayout paper = options.paper.isEmpty() ? paperForLayout(state) : *namedPaper;
    // A start position past the sheet's label positions is a wrong command line, told
    // before anything is printed.
    if (!options.startPosition.isEmpty()) {
        // A copy, so that raising a zero row or column count to 1 for this test does not change
        // the layout that is printed.
        SheetFormat sheet = state.sheetFormat;
        sheet.rowCount = std::max<qint16>(sheet.rowCount, 1);
        sheet.columnCount = std::max<qint16>(sheet.columnCount, 1);
        const QSizeF paperTwips = paperSizeTwips(paper);
        const VisitedLayout visited = visitedLayout(sheet, paperTwips.width(), paperTwips.height());
        // The limit is the number of positions the run visits on this paper: 10 rows of 3 columns
        // give 30. When the layout itself is refused, the position is not blamed for it.
        if (const QString problem = startPositionProblem(part, visited.rows * visited.columns);
            visited.refusal.isEmpty() && !problem.isEmpty()) {
            complain(QStringLiteral("--start-position: ") + problem);
            return 2;
        }
    }
    if (checking) {
        BatchPrompts checkPrompts(options.force);
        PromptsScope checkScope(&checkPrompts);
        return checkRun(state, paper, options, *mergeOptions, sheets, part);
    }
    // A part of a run printed with --records says which run it belongs to, for --join.
    QByteArray identity;
    // Applies to a PDF file with a record range, as a printer has no file to carry the identity.
    // If runIdentityOf() gives nothing, the bytes stay empty and the print goes on without them.
    if (part.lastRecord && options.printer.isEmpty()) {
        const SheetFormat &sheet = state.sheetFormat;
        if (const std::optional<RunIdentity> run =
                runIdentityOf(options.design, options.merge, part.firstRecord, *part.lastRecord,
                              std::max(1, int(sheet.rowCount)) * std::max(1, int(sheet.columnCount))))
            identity = runIdentityXmp(*run);
    }
    BatchPrompts batchPrompts(options.force);
    // In force for the check and for both ways of printing below, until the function returns.
    PromptsScope scope(&batchPrompts);
    if (!options.force && !passesCheck(state, paper, options, *mergeOptions, sheets, part))
        return 1;
    // The progress text rewrites its own line with a carriage return, which is of use on a
    // terminal only. When standard error goes to a file, just the messages are written there.
    const bool terminal = isatty(fileno(stderr)) == 1;
    sayCalibration(options, *calibration, state.sheetFormat.inches());

    // Several processors are used for PDF files; a printer's pages go through the single run
    // below.
    if (*jobs > 1 && options.printer.isEmpty()) {
        ParallelPrint print(runStateFor(state), options.output, paper, calibration->calibration, *jobs,
                            layoutChoicesTo(state));
        // The inputs, the metadata and the progress callback all have to be in place before run(),
        // which does the whole job in one call.
        inputsOf(options, *mergeOptions, sheets, part).giveTo(print);
        print.xmpMetadata = identity;
        if (terminal) {
            print.onProgress = [](qint64 sheet, qint64 labels) {
                std::fprintf(stderr, "\rsheet %lld, %lld labels done", qint64(sheet), qint64(labels));
            };
        }
        const ParallelPrint::Result result = print.run();
        // Nothing is added here for a run that was refused or busy; the status alone says that it
        // did not print.
        if (result == ParallelPrint::Result::Refused || result == ParallelPrint::Result::Busy)
            return 1;
        if (result == ParallelPrint::Result::Failed) {
            // Moves off the progress line, so the message does not start in the middle of it.
            if (terminal)
                std::fputs("\n", stderr);
            complain(nothingPrintedMessage(options.output, print.failure()));
            return 1;
        }
        // Any result not handled by now falls out of this block to the single run, which opens the
        // output again and prints from the start.
        if (result == ParallelPrint::Result::Printed) {
            if (terminal)
                std::fprintf(stderr, "\r%lld sheets, %lld labels printed\n", qint64(print.sheetsPrinted()),
                             qint64(print.labelsPrinted()));
            // The messages come after the run here, in one list, while the single run below names
            // each blank label as it happens.
            for (const QString &message : print.skippedLabels() + print.leftOutPictures())
                complain(message);
            return leftBlankStatus(print.skippedLabels(), print.leftOutPictures(), options.force);
        }
        // Too short to share out: one run prints it.
    }

    std::unique_ptr<PrintOutput> output = openOutput(options, paper, openPrinter, identity);
    if (!output)
        return 1;
    // Has to be set before run() draws the first label, or that label would be printed unmoved.
    output->device().setCalibration(calibration->calibration);

    // The run draws on the device of output, so output has to live until run() has returned.
    PrintRun run = printRunOf(state, output->device());
    inputsOf(options, *mergeOptions, sheets, part).giveTo(run);
    run.onLabelSkipped = [terminal](const QString &message) {
        if (terminal)
            std::fputs("\n", stderr);   // off the progress line
        complain(message);
    };
    if (terminal) {
        // Captures run by reference, since the count is read while the run is going; the object
        // must therefore stay where it is. Writing at position 1 keeps the progress to one update
        // a sheet, not one a label.
        run.onLabel = [&run](qint64 sheet, int position) {
            if (position == 1)
                std::fprintf(stderr, "\rsheet %lld, %lld labels done", qint64(sheet),
                             qint64(run.labelsPrinted()));
        };
    }
    const PrintOutcome outcome = run.run();
    // Read while the device still exists: output is reset a few lines below.
    const bool failed = output->device().beginFailed();
    // Only a run that printed puts its file in place; a refused one leaves the old file.
    const QString unwritten = outcome == PrintOutcome::Printed ? output->finish() : QString();
    // Closes the output before the totals and the status are told. From here run is asked just for
    // its counts and messages, because the device it drew on is gone.
    output.reset();
    if (terminal && unwritten.isEmpty())
        std::fprintf(stderr, "\r%lld sheets, %lld labels printed\n", qint64(run.sheetsPrinted()),
                     qint64(run.labelsPrinted()));
    if (outcome != PrintOutcome::Printed)
        return 1;
    // A device that did not start may leave output unwritten as well. The test on failed leaves
    // that case to the block below, so one cause does not give two messages.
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
    // Reached when the pages are in place; blank labels or missing pictures can still turn the
    // status into 1.
    return leftBlankStatus(run.skippedLabels(), run.leftOutPictures(), options.force);
}

} // namespace quillet
