/*
 * Turns the program's arguments into a CommandLineRequest and carries out every request that needs
 * no window. parseCommandLine registers the game's options together with Qt's own, which are
 * hidden from help, runs its checks in a fixed order and picks one action. runCommandLine then
 * prints help or the version, passes reports and replay work to printReport and the ReplayCommands
 * functions, or fills the WindowRequest for the window side. Output goes through printOut and
 * printError, and their results become exit statuses: 2 for a bad argument, 1 for anything that
 * could not be read or written. gameSeedsFor later turns the chosen start into the first game's
 * seeds.
 */
#include "ui/cli/CommandLine.h"

#include "records/Locations.h"
#include "records/ScoreReport.h"
#include "records/ScoreStore.h"
#include "ui/cli/ReplayCommands.h"
#include "ui/desktop/VisibleText.h"
#include "util/Seeds.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QStandardPaths>

#include <cstdio>

namespace gloam {

namespace {

// Exit status for an argument the parser refuses, kept distinct from CannotRead's 1.
constexpr int BadArgument = 2;
constexpr int CannotRead = 1;

// Options QApplication reads for itself, accepted here and left to it.
constexpr const char* QtValueOptions[] = {
    "platform",     "display",     "style",         "stylesheet", "qwindowgeometry",    "geometry",
    "qwindowtitle", "qwindowicon", "platformtheme", "plugin",     "platformpluginpath", "session",
};
// Qt's options that take no value, registered as plain flags so the parser passes them instead of
// calling them unknown.
constexpr const char* QtFlagOptions[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

// Built twice, once in parseCommandLine and once for the help text, and both pass through
// addOptions, so parsing and help list the same options with the same descriptions.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the program's and Qt's versions and exit.")};
    QCommandLineOption seed{QStringLiteral("seed"),
                            QStringLiteral("Play the dungeon of seed N (0 to 4294967295)."),
                            QStringLiteral("N")};
    QCommandLineOption daily{QStringLiteral("daily"),
                             QStringLiteral("Play today's daily dungeon, the same for everyone.")};
    QCommandLineOption scores{QStringLiteral("scores"),
                              QStringLiteral("Print the high-score tables and exit.")};
    QCommandLineOption stats{QStringLiteral("stats"),
                             QStringLiteral("Print the statistics and exit.")};
    // Takes no value of its own: the count, when given, is the first loose argument.
    QCommandLineOption history{
        QStringLiteral("history"),
        QStringLiteral("Print the last N games (20 unless N follows) with their numbers and "
                       "whether their replays are kept, and exit.")};
    // The option's value is the replay source; FILE is not part of the option but the next loose
    // argument, and the value name only shows that.
    QCommandLineOption exportReplay{
        QStringLiteral("export-replay"),
        QStringLiteral("Write the replay of game number N (or of a share line or a replay "
                       "file) as text to FILE, - for standard output, and exit."),
        QStringLiteral("N FILE")};
    // Named --replay on the command line; refused when given twice or together with any of the
    // four commands that end without playing.
    QCommandLineOption watch{
        QStringLiteral("replay"),
        QStringLiteral("Watch the replay of game number N (or of a share line or a replay file, "
                       "- for standard input) in the window."),
        QStringLiteral("N|FILE")};
    QCommandLineOption shareLine{
        QStringLiteral("share-line"),
        QStringLiteral("Print the replay of game number N as one share line, and exit."),
        QStringLiteral("N")};
    // Read like --export-replay: the source is the option's value and the PNG file is the next
    // loose argument.
    QCommandLineOption card{
        QStringLiteral("card"),
        QStringLiteral("Save the run card of game number N (or of a share line or a replay "
                       "file) as the PNG picture FILE, and exit."),
        QStringLiteral("N FILE")};
    // Only a single digit is accepted, so '02' is refused even though it reads as 2.
    QCommandLineOption zoom{
        QStringLiteral("zoom"),
        QStringLiteral("With --card: draw each of the card's pixels K x K (1 to 8, 2 unless "
                       "given)."),
        QStringLiteral("K")};
};

// The most games --history lists.
constexpr std::int64_t MostHistory = 1'000'000;

// Registers every option on parser; parseCommandLine and the help path both call it, so an option
// added here appears in parsing and in help at the same time.
void addOptions(QCommandLineParser& parser, const Options& options)
{
    // Single-dash words such as -platform or -style are read as long options, the form
    // QApplication itself takes; in the compacted mode -style would instead be split into the
    // letters s, t, y, l, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Cross a dungeon of 5 x 5 rooms from west to east in ten minutes."));
    parser.addOptions({options.help, options.version, options.seed, options.daily, options.scores,
                       options.stats, options.history, options.exportReplay, options.shareLine,
                       options.watch, options.card, options.zoom});
    // Qt's options get the same shape here, value or flag, that QApplication gives them, so they
    // pass parsing; HiddenFromHelp keeps them out of the help text.
    for (const char* name : QtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// A seed as ParseSeed reads it, but with no blanks around it either.
std::optional<std::uint32_t> parseSeed(const QString& text)
{
    // The text reaches ParseSeed only when it neither starts nor ends with a blank, so ' 7' and '7
    // ' are refused while '7' becomes seed 7; an empty value is refused before ParseSeed sees it.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    return ParseSeed(text.toStdString());
}

// A Qt option with its value joined by '=', which Qt does not read.
std::optional<QString> joinedQtOption(const QStringList& arguments)
{
    // Starts at 1 to pass over the program's name, and stops at '--', after which every argument
    // is positional.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        QString name = argument;
        while (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        // Skips arguments with no leading dash (nothing was stripped) and dashed ones with no '='.
        // Example: '--platform=xcb' strips to 'platform=xcb', keeps 'platform', matches a value
        // option and is returned whole; '--seed=5' keeps 'seed', matches nothing and is left to
        // the parser.
        if (name.size() == argument.size() || !name.contains(QLatin1Char('=')))
            continue;
        name = name.section(QLatin1Char('='), 0, 0);
        for (const char* qtName : QtValueOptions) {
            if (name == QLatin1String(qtName))
                return argument;
        }
    }
    return std::nullopt;
}

// Prints text on standard output; false when it could not be written.
bool printOut(const QString& text)
{
    // Both a short fwrite and a failed fflush count as failure, so an output error is known before
    // the exit status is chosen.
    const QByteArray bytes = text.toUtf8();
    return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) ==
               static_cast<std::size_t>(bytes.size()) &&
           std::fflush(stdout) == 0;
}

// One line on standard error, whatever the arguments it quotes hold.
void printError(const QString& line)
{
    // Every message carries the program's name and is converted to the local 8-bit encoding for
    // the terminal.
    std::fprintf(stderr, "gloamreach: %s\n", withVisibleControls(line).toLocal8Bit().constData());
}

// Prints what the store holds.  Reading never makes or changes a store; the
// one exception is a damaged file, which is moved aside with the games it
// still holds copied into a new one, exactly as the game does, and said so.
// Status 1 when the store as found could not be read whole.
int printReport(const CommandLineRequest& request)
{
    // The same folder that ReplayCommands' dataFolder builds, so reports and replay commands read
    // the same store.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/gloamreach");
    records::ScoreStore::Options options;
    options.readOnly = true;
    records::ScoreStore store(folder.toStdString(), options);
    // The default locale's group separator is passed to both reports.
    const std::string separator = QLocale().groupSeparator().toStdString();
    std::string text;
    if (request.scores) {
        const auto best = store.highScores();
        const auto daily = store.dailyScores();
        text += records::highScoreReport(best, daily, store.latestGame(), separator);
    }
    // With both --scores and --stats, the tables come first and a blank line separates the
    // statistics from them.
    if (request.stats) {
        if (!text.empty())
            text += "\n";
        text += records::statisticsReport(store.statistics(), separator);
    }
    // Taken after all reading is done, so a problem met by either report is told once on standard
    // error, before anything is printed.
    const std::string problem = store.takeProblem();
    if (!problem.empty())
        printError(QString::fromStdString(problem));
    // Empty tables from a store that could not be read are not the player's.
    if (store.readFailed())
        return CannotRead;
    // Reached only when the store could be read: the report is printed even after a problem was
    // told, and the status is then 1.
    if (!printOut(QString::fromStdString(text))) {
        printError(QStringLiteral("cannot write to standard output."));
        return 1;
    }
    return problem.empty() ? 0 : CannotRead;
}

} // namespace

// The checks run in a fixed order and the first refusal wins: joined Qt options, the parser's own
// errors, clashes among the four output commands, their arguments, --replay and --zoom, leftover
// arguments, then --seed and --daily. The action is chosen only once all of them pass.
CommandLineRequest parseCommandLine(const QStringList& arguments)
{
    CommandLineRequest request;
    QCommandLineParser parser;
    const Options options;
    addOptions(parser, options);
    // Returns a copy of request with action Error; runCommandLine reads only error in that case,
    // so the fields filled so far do not matter.
    const auto fail = [&request](const QString& line) {
        request.action = CommandLineRequest::Action::Error;
        request.error = line + QStringLiteral(" Try 'gloamreach --help'.");
        return request;
    };
    // Checked on the raw arguments before parse, which would otherwise accept the joined form as
    // an ordinary option value.
    if (const auto joined = joinedQtOption(arguments))
        return fail(QStringLiteral("Unknown option '%1'; Qt's options take their value after a "
                                   "blank.")
                        .arg(*joined));
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    // The one argument after --history (its count) or --export-replay (its
    // file); nothing else stands alone.
    QStringList loose = parser.positionalArguments();
    const bool history = parser.isSet(options.history);
    const bool exporting = parser.isSet(options.exportReplay);
    const bool sharing = parser.isSet(options.shareLine);
    const bool carding = parser.isSet(options.card);
    // Each flag counts as 0 or 1, so any pair is caught; for example, --history with --card sums
    // to 2 and is refused.
    if (int(history) + int(exporting) + int(sharing) + int(carding) > 1)
        return fail(QStringLiteral("--history, --export-replay, --share-line and --card cannot "
                                   "be used together."));
    // Only the first loose argument is taken as the count; with none, the default of 20 from
    // CommandLineRequest stays.
    if (history && !loose.isEmpty()) {
        const QString text = loose.takeFirst();
        bool ok = false;
        request.history = text.toLongLong(&ok);
        // The explicit '+' test refuses '+5', and the range keeps the count from 1 to MostHistory,
        // so '0' and '2000000' are refused.
        if (!ok || text.startsWith(QLatin1Char('+')) || request.history < 1 ||
            request.history > MostHistory)
            return fail(QStringLiteral("--history takes a whole number from 1 to %1, not '%2'.")
                            .arg(MostHistory)
                            .arg(text));
    }
    // The source comes from the option's value and the file from the next loose argument, so
    // '--export-replay 12 out.txt' sets replay '12' and exportFile 'out.txt'.
    if (exporting) {
        if (loose.isEmpty())
            return fail(QStringLiteral("--export-replay needs a game's number and a file (- for "
                                       "standard output)."));
        request.replay = parser.value(options.exportReplay);
        request.exportFile = loose.takeFirst();
    }
    if (sharing)
        request.replay = parser.value(options.shareLine);
    // --replay plays in the window, so it is refused beside any of the four commands that end
    // without playing.
    if (parser.isSet(options.watch)) {
        if (history || exporting || sharing || carding)
            return fail(QStringLiteral("--replay cannot be used with --history, --export-replay, "
                                       "--share-line or --card."));
        // values() holds one entry per occurrence, so two --replay options give a size of 2.
        if (parser.values(options.watch).size() > 1)
            return fail(QStringLiteral("--replay is given more than once."));
        request.watch = parser.value(options.watch);
    }
    if (carding) {
        if (loose.isEmpty())
            return fail(QStringLiteral("--card needs a game's number and a PNG file."));
        request.replay = parser.value(options.card);
        request.exportFile = loose.takeFirst();
    }
    // Example: '--card 3 c.png --zoom 4' sets zoom to 4; '--zoom 04' is refused by its length and
    // '--zoom 9' by its range.
    if (parser.isSet(options.zoom)) {
        if (!carding)
            return fail(QStringLiteral("--zoom goes with --card."));
        const QString text = parser.value(options.zoom);
        bool ok = false;
        request.zoom = text.toInt(&ok);
        if (!ok || text.size() != 1 || request.zoom < 1 || request.zoom > 8)
            return fail(
                QStringLiteral("--zoom takes a whole number from 1 to 8, not '%1'.").arg(text));
    }
    // Any argument not taken by --history, --export-replay or --card is refused here, which is why
    // this check comes after all three.
    if (!loose.isEmpty())
        return fail(QStringLiteral("Unexpected argument '%1'.").arg(loose.constFirst()));
    // A second --seed is refused rather than letting value() quietly return the last one.
    if (parser.values(options.seed).size() > 1)
        return fail(QStringLiteral("--seed is given more than once."));
    if (parser.isSet(options.seed)) {
        const QString text = parser.value(options.seed);
        request.start.seed = parseSeed(text);
        if (!request.start.seed)
            return fail(
                QStringLiteral("--seed takes a whole number from 0 to 4294967295, not '%1'.")
                    .arg(text));
    }
    request.start.daily = parser.isSet(options.daily);
    // gameSeedsFor would take the seed and drop daily if both were set, so the pair is refused
    // here instead.
    if (request.start.seed && request.start.daily)
        return fail(QStringLiteral("--seed and --daily cannot be used together."));
    if (!request.watch.isEmpty() && (request.start.seed || request.start.daily))
        return fail(QStringLiteral("--replay cannot be used with --seed or --daily."));

    request.scores = parser.isSet(options.scores);
    request.stats = parser.isSet(options.stats);
    // Priority when several are given: help, version, reports, history, export, share, card. For
    // example, '--version --scores' prints only the version; nothing set leaves Play.
    if (parser.isSet(options.help))
        request.action = CommandLineRequest::Action::Help;
    else if (parser.isSet(options.version))
        request.action = CommandLineRequest::Action::Version;
    else if (request.scores || request.stats)
        request.action = CommandLineRequest::Action::Report;
    else if (history)
        request.action = CommandLineRequest::Action::History;
    else if (exporting)
        request.action = CommandLineRequest::Action::Export;
    else if (sharing)
        request.action = CommandLineRequest::Action::Share;
    else if (carding)
        request.action = CommandLineRequest::Action::Card;
    return request;
}

// Either ends with an exit status, or fills window and returns nothing, for Card and for Play.
std::optional<int> runCommandLine(int argc, char* argv[], WindowRequest& window)
{
    QStringList arguments;
    // argv is decoded with the local 8-bit encoding, as the terminal passed it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLineRequest request = parseCommandLine(arguments);
    switch (request.action) {
    case CommandLineRequest::Action::Error:
        printError(request.error);
        return BadArgument;
    case CommandLineRequest::Action::Help: {
        // The help text names the program from the application object.
        QCoreApplication app(argc, argv);
        // A fresh parser with the same options, since the one in parseCommandLine is gone; the
        // help text needs no parse.
        QCommandLineParser parser;
        const Options options;
        addOptions(parser, options);
        return printOut(parser.helpText()) ? 0 : 1;
    }
    case CommandLineRequest::Action::Version:
        // GLOAM_VERSION is fixed at build time, while qVersion() reports the Qt library the
        // program is running with.
        return printOut(QStringLiteral("Gloamreach %1 (Qt %2)\n")
                            .arg(QStringLiteral(GLOAM_VERSION), QString::fromLatin1(qVersion())))
                   ? 0
                   : 1;
    case CommandLineRequest::Action::Report:
        return printReport(request);
    case CommandLineRequest::Action::History:
        return printHistory(request.history);
    case CommandLineRequest::Action::Export:
        return exportReplay(request.replay, request.exportFile);
    case CommandLineRequest::Action::Share:
        return printShareLine(request.replay);
    // The card is drawn on the window side, so only its source, file and zoom are passed on and no
    // status is returned.
    case CommandLineRequest::Action::Card:
        window.action = WindowRequest::Action::Card;
        window.cardSource = request.replay;
        window.cardFile = request.exportFile;
        window.zoom = request.zoom;
        return std::nullopt;
    case CommandLineRequest::Action::Play:
        break;
    }
    // A replay that cannot be watched is told before any window opens.
    std::optional<replay::Replay> watched;
    if (!request.watch.isEmpty()) {
        auto found = readReplay(request.watch);
        // readReplay gives either a replay or a reason; a reason is printed and ends the program
        // with status 1.
        if (const auto* why = std::get_if<std::string>(&found)) {
            printError(
                QStringLiteral("cannot watch that replay: %1").arg(QString::fromStdString(*why)));
            return CannotRead;
        }
        // Moved into the start choice, so the replay is handed to the window without a copy.
        watched = std::move(std::get<replay::Replay>(found));
    }
    window.action = WindowRequest::Action::Play;
    window.start = request.start;
    window.start.replay = std::move(watched);
    return std::nullopt;
}

// Fresh seeds come from the clock; a chosen seed, or today's daily seed, is only queued for the
// next game through chooseNext, with the seed taking precedence.
std::unique_ptr<GameSeeds> gameSeedsFor(const StartChoice& start)
{
    auto seeds = std::make_unique<GameSeeds>(ClockSeeds());
    if (start.seed)
        seeds->chooseNext(*start.seed);
    else if (start.daily)
        seeds->chooseNext(DailySeedAt(records::now()), true);
    return seeds;
}

} // namespace gloam
