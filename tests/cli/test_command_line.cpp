// The program started from a terminal with no display: its options, its
// errors (one line, status 2), and the score tables it prints.
#include "records/ScoreStore.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace gloam::test {
namespace {

// What one run of a program left behind: status stays -1 unless the child exited normally, and out
// and err hold whatever its two redirected files contain afterwards.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as the empty string, so a run that never wrote its output
// compares as empty.
std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a modifiable
        // string; each test gets its own folder, and TearDown removes it again.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gloam-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    // Runs the program with no display, its data kept in the temporary folder;
    // environment adds NAME=VALUE settings.
    Outcome run(const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment = {},
                const char* program = GLOAM_PROGRAM_PATH) const
    {
        // Every run reuses both files, and each child truncates them as it opens them.
        const auto outPath = m_root / "out";
        const auto errPath = m_root / "err";
        const pid_t child = fork();
        // Only the child runs this block. It clears every display setting, so the program starts
        // with no display unless environment brings one back.
        if (child == 0) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("QT_QPA_PLATFORM");
            // Stores the tests make under dataFolder are therefore the ones the program reads.
            // LC_ALL C fixes the locale, so the compared texts do not vary with the machine's
            // settings.
            setenv("XDG_DATA_HOME", m_root.c_str(), 1);
            setenv("LC_ALL", "C", 1);
            // The extra settings are applied after the defaults, so an entry such as DISPLAY=:0
            // overrides what was unset above.
            for (const std::string& setting : environment) {
                const auto equals = setting.find('=');
                setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
            }
            const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // Status 125 marks output that could not be redirected and 126 an execv that failed.
            // _exit leaves without running the copied process's exit handlers and destructors.
            if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
                _exit(125);
            // argv[0] is the program path itself; execv does not modify the strings, so const is
            // cast away only to fit its signature.
            std::vector<char*> argv{const_cast<char*>(program)};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(program, argv.data());
            _exit(126);
        }
        Outcome result;
        int status = 0;
        // A failed fork, a failed wait or a death by signal leaves status at -1, which no expected
        // status matches.
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
            result.status = WEXITSTATUS(status);
        result.out = readAll(outPath);
        result.err = readAll(errPath);
        return result;
    }

    // The program's own data folder under XDG_DATA_HOME; the tests build stores here directly.
    std::string dataFolder() const { return (m_root / "gloamreach").string(); }

    std::filesystem::path m_root;
};

// Games recorded by the simulator, listed, exported as text and as a share
// line after the programs have closed, and verified with their stored score;
// a game stored before replays were kept says it has none.
TEST_F(CommandLine, RecordedGamesAreListedExportedAndVerified)
{
    {
        // The store closes when this scope ends, before any program opens the file. This game,
        // recorded with only a name, becomes game 1 and has no replay.
        records::ScoreStore store(dataFolder());
        records::GameResult old;
        old.playerName = "Ada";
        ASSERT_TRUE(store.record(old));
    }
    // The simulator records three more games after it, numbered 2 to 4.
    const Outcome played =
        run({"play", "--games", "3", "--seed", "4", "--record", "--quiet"}, {}, GLOAM_SIM_PATH);
    ASSERT_EQ(played.status, 0) << played.err;

    const Outcome history = run({"--history", "3"});
    EXPECT_EQ(history.status, 0) << history.err;
    // Six lines for the last three games; game 1 is not among them.
    EXPECT_EQ(std::count(history.out.begin(), history.out.end(), '\n'), 6) << history.out;
    EXPECT_EQ(history.out.find("     1  "), std::string::npos) << history.out;
    EXPECT_NE(history.out.find("kept\n"), std::string::npos) << history.out;
    // Without a count every game is listed, so game 1's "none" appears.
    EXPECT_NE(run({"--history"}).out.find("none\n"), std::string::npos);

    // The expected score is read from the store itself, through its own short-lived ScoreStore.
    const std::int32_t score = records::ScoreStore(dataFolder()).game(3)->score;
    const std::string text = (m_root / "game3.txt").string();
    const Outcome exported = run({"--export-replay", "3", text});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_TRUE(readAll(text).starts_with("gloamreach-replay 1 rules "));
    const Outcome share = run({"--share-line", "3"});
    EXPECT_EQ(share.status, 0) << share.err;
    // The share line goes into a file so that verify can read it beside the replay.
    std::ofstream(m_root / "share.txt") << share.out;

    const Outcome verified =
        run({"verify", text, (m_root / "share.txt").string()}, {}, GLOAM_SIM_PATH);
    EXPECT_EQ(verified.status, 0) << verified.out;
    const std::string scored = "\"score\":" + std::to_string(score) + ",";
    const auto first = verified.out.find(scored);
    EXPECT_NE(first, std::string::npos) << verified.out;
    // The score must appear twice, once for each file given to verify.
    EXPECT_NE(verified.out.find(scored, first + 1), std::string::npos) << verified.out;

    // A game without a replay fails with status 1 and its own message.
    const Outcome noReplay = run({"--export-replay", "1", "-"});
    EXPECT_EQ(noReplay.status, 1);
    EXPECT_EQ(noReplay.err,
              "gloamreach: game 1 was stored before replays were kept: it has no replay\n");
    EXPECT_EQ(run({"--export-replay", "99", "-"}).err, "gloamreach: there is no game 99\n");

    // A replay that cannot be watched is told before any window is needed,
    // one of other rules in plain words.
    const Outcome unwatchable = run({"--replay", "1"});
    EXPECT_EQ(unwatchable.status, 1);
    EXPECT_EQ(unwatchable.err, "gloamreach: cannot watch that replay: game 1 was stored before "
                               "replays were kept: it has no replay\n");
    std::string otherRules = readAll(text);
    // The eight bytes replaced are " rules " plus the first character of the version, so "rules 1
    // ..." becomes "rules 9 ..." and the rest stays as it was.
    otherRules.replace(otherRules.find(" rules "), 8, " rules 9");
    std::ofstream(m_root / "other.txt") << otherRules;
    const Outcome refused = run({"--replay", (m_root / "other.txt").string()});
    EXPECT_EQ(refused.status, 1);
    // Only the version must be named; the rest of the refusal is left open.
    EXPECT_NE(refused.err.find("recorded under rules version 9"), std::string::npos) << refused.err;
}

std::uint32_t bigEndianAt(const std::string& bytes, std::size_t at)
{
    // Reads four bytes as a big-endian number and stops at the end of the text, so a short file
    // gives a smaller value rather than a read past its end.
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4 && i < bytes.size(); ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

// A stored game's run card is saved as a PNG of the card enlarged by whole
// pixels, from its number or its replay file; a game without a replay, an
// unknown game and an unwritable file each get their line and status 1.
TEST_F(CommandLine, RunCardsAreSavedAsPictures)
{
    {
        // Game 1 again has no replay; the two simulated games become games 2 and 3.
        records::ScoreStore store(dataFolder());
        records::GameResult old;
        old.playerName = "Ada";
        ASSERT_TRUE(store.record(old));
    }
    ASSERT_EQ(
        run({"play", "--games", "2", "--seed", "9", "--record", "--quiet"}, {}, GLOAM_SIM_PATH)
            .status,
        0);
    const std::string png = (m_root / "card.png").string();
    const Outcome saved = run({"--card", "2", png});
    EXPECT_EQ(saved.status, 0) << saved.err;
    const std::string picture = readAll(png);
    ASSERT_TRUE(picture.starts_with("\x89PNG\r\n\x1a\n"));
    // Width and height sit at bytes 16 and 20 of a PNG, in its IHDR chunk after the 8-byte
    // signature; with no --zoom the card is twice 334 by 263.
    EXPECT_EQ(bigEndianAt(picture, 16), 2u * 334u);
    EXPECT_EQ(bigEndianAt(picture, 20), 2u * 263u);

    // Game 3's replay file, so that --card is also tried with a file instead of a number.
    const std::string text = (m_root / "game3.txt").string();
    ASSERT_EQ(run({"--export-replay", "3", text}).status, 0);
    const std::string small = (m_root / "small.png").string();
    // --zoom 1 gives the card's own width, 334.
    EXPECT_EQ(run({"--card", text, small, "--zoom", "1"}).status, 0);
    EXPECT_EQ(bigEndianAt(readAll(small), 16), 334u);

    const Outcome noReplay = run({"--card", "1", png});
    EXPECT_EQ(noReplay.status, 1);
    EXPECT_EQ(noReplay.err,
              "gloamreach: game 1 was stored before replays were kept: it has no replay\n");
    EXPECT_EQ(run({"--card", "99", png}).err, "gloamreach: there is no game 99\n");
    // The folder "no" does not exist, so writing fails and the error line names the file.
    const Outcome unwritable = run({"--card", "2", (m_root / "no" / "card.png").string()});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("card.png: "), std::string::npos) << unwritable.err;
    // None of the failed runs changed the card saved first.
    EXPECT_EQ(readAll(png), picture);
}

// One wrong command line: name becomes the test's name, and message is the text between the
// program's prefix and the help hint.
struct BadArguments {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

class BadCommandLine : public CommandLine, public ::testing::WithParamInterface<BadArguments> {};

TEST_P(BadCommandLine, OneLineOnStandardErrorAndStatusTwo)
{
    const Outcome result = run(GetParam().arguments);
    // Each row must print nothing on standard output and exactly this one line on standard error,
    // and end with status 2.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              std::string("gloamreach: ") + GetParam().message + " Try 'gloamreach --help'.\n");
}

// Unknown options are named without their leading dashes, while an option joined to its value by
// "=" is named whole, with a hint about Qt's form. The line break and the escape byte appear in
// the expected lines as \x0a and \x1b. The last argument turns each row's name into its test's
// name, which is why the names use only letters and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLine,
    ::testing::Values(
        BadArguments{"unknown_option", {"--sed", "5"}, "Unknown option 'sed'."},
        BadArguments{"missing_seed", {"--seed"}, "Missing value after '--seed'."},
        BadArguments{"replay_with_seed",
                     {"--replay", "3", "--seed", "4"},
                     "--replay cannot be used with --seed or --daily."},
        BadArguments{"seed_too_large",
                     {"--seed", "4294967296"},
                     "--seed takes a whole number from 0 to 4294967295, not '4294967296'."},
        BadArguments{"seed_negative",
                     {"--seed=-1"},
                     "--seed takes a whole number from 0 to 4294967295, not '-1'."},
        BadArguments{"seed_not_a_number",
                     {"--seed", "12abc"},
                     "--seed takes a whole number from 0 to 4294967295, not '12abc'."},
        BadArguments{"seed_with_blank",
                     {"--seed", " 7"},
                     "--seed takes a whole number from 0 to 4294967295, not ' 7'."},
        BadArguments{
            "seed_twice", {"--seed", "1", "--seed", "2"}, "--seed is given more than once."},
        BadArguments{"seed_and_daily",
                     {"--seed", "1", "--daily"},
                     "--seed and --daily cannot be used together."},
        BadArguments{"stray_argument", {"dungeon.txt"}, "Unexpected argument 'dungeon.txt'."},
        BadArguments{"qt_option_joined_by_equals",
                     {"--platform=nosuch"},
                     "Unknown option '--platform=nosuch'; Qt's options take their value after a "
                     "blank."},
        BadArguments{"seed_with_a_line_break",
                     {"--seed", "5\n6"},
                     "--seed takes a whole number from 0 to 4294967295, not '5\\x0a6'."},
        BadArguments{"unknown_option_with_escape", {"--\x1b[31m"}, "Unknown option '\\x1b[31m'."},
        BadArguments{
            "card_without_file", {"--card", "3"}, "--card needs a game's number and a PNG file."},
        BadArguments{"zoom_without_card", {"--zoom", "2"}, "--zoom goes with --card."},
        BadArguments{"card_zoom_too_large",
                     {"--card", "3", "c.png", "--zoom", "9"},
                     "--zoom takes a whole number from 1 to 8, not '9'."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CommandLine, HelpAndVersionNeedNoDisplay)
{
    // Help must list the options players use and must not mention Qt's platform option.
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--seed <N>", "--daily", "--scores", "--stats", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option << "\n" << help.out;
    EXPECT_EQ(help.out.find("platform"), std::string::npos) << "Qt's own options stay hidden";

    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind from position 0 can only match at the start, so this checks that the text begins with
    // "Gloamreach ".
    EXPECT_EQ(version.out.rfind("Gloamreach ", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("(Qt 6."), std::string::npos) << version.out;
    EXPECT_EQ(version.err, "");
}

// The modes that print and exit start as a Qt Core program does: no window,
// font, sound or controller library is loaded for them.
TEST_F(CommandLine, PrintingModesLoadNoWindowLibrary)
{
    // Two recorded games give --export-replay and --share-line games that exist.
    const Outcome played =
        run({"play", "--games", "2", "--seed", "4", "--record", "--quiet"}, {}, GLOAM_SIM_PATH);
    ASSERT_EQ(played.status, 0) << played.err;
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--version"},
                                                      {"--help"},
                                                      {"--scores"},
                                                      {"--stats"},
                                                      {"--history"},
                                                      {"--export-replay", "1", "-"},
                                                      {"--share-line", "2"}}) {
        // The dynamic loader names every library it opens on standard error.
        const Outcome outcome = run(arguments, {"LD_DEBUG=files"});
        EXPECT_EQ(outcome.status, 0) << arguments.front() << "\n" << outcome.err;
        // Qt Core must show up: that proves the loader's lines were captured, so the absences
        // checked below mean something.
        EXPECT_NE(outcome.err.find("libQt6Core"), std::string::npos) << arguments.front();
        // No window, multimedia, controller or font library may be opened, nor the program's own
        // window part.
        for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6Multimedia", "libSDL2",
                                    "libfontconfig", "gloamreach/window"})
            EXPECT_EQ(outcome.err.find(library), std::string::npos)
                << arguments.front() << " loads " << library;
    }
}

// Without its window part beside it the program says so in one line and
// ends with status 1, and the modes that need no window still work.
TEST_F(CommandLine, AMissingWindowPartIsOneLine)
{
    // A copy of the program alone in a fresh folder, with nothing beside it.
    const auto alone = m_root / "bin" / "gloamreach";
    std::filesystem::create_directories(alone.parent_path());
    std::filesystem::copy_file(GLOAM_PROGRAM_PATH, alone);
    // owner_all lets the owner read, write and run the copy, whatever permissions copy_file gave
    // it.
    std::filesystem::permissions(alone, std::filesystem::perms::owner_all);
    // --version still works without the window part.
    EXPECT_EQ(run({"--version"}, {}, alone.c_str()).status, 0);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"--card", "1", (m_root / "card.png").string()}}) {
        // DISPLAY is set so that the game does not stop at the missing-display message the next
        // test expects. The game and --card must both fail on the window part, in exactly one
        // line.
        const Outcome outcome = run(arguments, {"DISPLAY=:0"}, alone.c_str());
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(outcome.err.starts_with("gloamreach: cannot load the game's window part: "))
            << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST_F(CommandLine, WithoutADisplayTheGameSaysSoAndEndsWithStatusOne)
{
    // The plain game, the largest seed and the daily game all stop with the same line and status
    // 1.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"--seed", "4294967295"}, {"--daily"}}) {
        const Outcome result = run(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "gloamreach: no display to show the game on (neither DISPLAY nor "
                              "WAYLAND_DISPLAY is set).\n");
    }
}

// One environment or argument list that leaves no display usable.
struct NoUsableDisplay {
    const char* name;
    std::vector<std::string> environment;
    std::vector<std::string> arguments;
    const char* problem; // what the one line names
};

class UnusableDisplay : public CommandLine,
                        public ::testing::WithParamInterface<NoUsableDisplay> {};

// Every way of having no usable display ends with one line and status 1,
// never with Qt's abort.
TEST_P(UnusableDisplay, OneLineAndStatusOne)
{
    const Outcome result = run(GetParam().arguments, GetParam().environment);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("gloamreach: ", 0), 0u) << result.err;
    // The first newline must be the last character, so there is exactly one line. An empty err
    // would pass this check alone, since find gives npos and size() - 1 wraps to npos too, but the
    // prefix check above already fails it.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_NE(result.err.find(GetParam().problem), std::string::npos) << result.err;
}

// No X server answers on display 4093 (the displays Xvfb picks for the
// tests start at 0).
INSTANTIATE_TEST_SUITE_P(
    Table, UnusableDisplay,
    ::testing::Values(
        NoUsableDisplay{"x_server_not_running", {"DISPLAY=:4093"}, {}, "X display ':4093'"},
        NoUsableDisplay{"display_garbage", {"DISPLAY=garbage"}, {}, "X display 'garbage'"},
        NoUsableDisplay{"display_option", {}, {"-display", ":4093"}, "':4093' named by -display"},
        NoUsableDisplay{"platform_option",
                        {"DISPLAY=:4093"},
                        {"-platform", "nosuch"},
                        "no platform plugin 'nosuch'"},
        NoUsableDisplay{
            "platform_variable", {"QT_QPA_PLATFORM=nosuch"}, {}, "no platform plugin 'nosuch'"},
        NoUsableDisplay{"platform_fallbacks",
                        {"QT_QPA_PLATFORM=nosuch;xcb", "DISPLAY=:4093"},
                        {},
                        "X display ':4093'"},
        NoUsableDisplay{
            "wayland_display_only", {"WAYLAND_DISPLAY=gloam-no-such-wayland"}, {}, "'wayland'"},
        NoUsableDisplay{"wayland_chosen",
                        {"WAYLAND_DISPLAY=gloam-no-such-wayland", "QT_QPA_PLATFORM=wayland"},
                        {},
                        "'wayland'"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CommandLine, ScoresAndStatisticsArePrintedFromTheStore)
{
    const Outcome empty = run({"--scores"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "Gloamreach high scores\n\nNo finished games yet.\n");
    // Reading the scores of a store that does not exist must not create its folder.
    EXPECT_FALSE(std::filesystem::exists(dataFolder())) << "reading made the store";

    {
        records::ScoreStore store(dataFolder());
        // Every game gets the same end time, so every row shows one date. Each game's seed is its
        // score, so the Seed column tells the rows apart.
        const auto add = [&store](std::int32_t score, records::Outcome outcome,
                                  std::int32_t duration, std::string dailyDate) {
            records::GameResult game;
            game.endTime = 1'797'201'899;
            game.outcome = outcome;
            game.score = score;
            game.secondsPlayed = duration;
            game.seed = static_cast<std::uint32_t>(score);
            game.dailyDate = std::move(dailyDate);
            game.playerName = "Ada";
            ASSERT_TRUE(store.record(game)) << store.problem();
        };
        // Recorded in this order, they become games 1 to 4.
        add(6120, records::Outcome::Win, 480, "");
        add(830, records::Outcome::Death, 370, "2026-12-13");
        add(9999, records::Outcome::Abandoned, 200, "");
        add(5300, records::Outcome::Win, 100, "");
    }

    const Outcome scores = run({"--scores"});
    EXPECT_EQ(scores.status, 0) << scores.err;
    // Only won and lost games are ranked, by score: the abandoned 9,999 of game 3 is absent. The
    // daily table holds game 2 alone, the only game with a daily date.
    EXPECT_EQ(scores.out, "Gloamreach high scores\n\n"
                          "Rank    Game  Score   Outcome    Date        Seed        Name\n"
                          "   1       1   6,120  won        2026-12-13  6120        Ada\n"
                          "  2*       4   5,300  won        2026-12-13  5300        Ada\n"
                          "   3       2     830  died       2026-12-13  830         Ada\n"
                          "\nDaily dungeon\n\n"
                          "Rank    Game  Score   Outcome    Date        Seed        Name\n"
                          "   1       2     830  died       2026-12-13  830         Ada\n");

    const Outcome stats = run({"--stats"});
    EXPECT_EQ(stats.status, 0) << stats.err;
    // Games played and total time count all four games (480 + 370 + 200 + 100 = 1,150 s, shown as
    // 19:10). Best and mean score leave out the abandoned game: (6,120 + 830 + 5,300) / 3 =
    // 4,083.33, shown as 4,083. The fastest win is 100 s, shown as 1:40.
    EXPECT_EQ(stats.out, "Gloamreach statistics\n\n"
                         "Games played       4\n"
                         "Games won          2\n"
                         "Win rate           50 %\n"
                         "Best score         6,120\n"
                         "Mean score         4,083\n"
                         "Current streak     1\n"
                         "Longest streak     1\n"
                         "Fastest win        1:40\n"
                         "Total time played  19:10\n");
}

// Reading commands never make or change a store: one they cannot read gets
// a message about reading and status 1; a damaged one is moved aside, the
// only change they make, and they say where.
struct UnreadableStore {
    // name labels the row, and make builds the bad state in the data folder before any run. status
    // is what --scores must end with, and movedAside tells whether the file must end up renamed.
    const char* name;
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& file)>
        make;
    int status;
    const char* told;    // in the one line on standard error; empty: nothing
    const char* printed; // in standard output; empty: nothing at all is printed
    bool movedAside;
};

// Lets gtest print a row by its name alone, since the std::function member cannot be printed.
void PrintTo(const UnreadableStore& row, std::ostream* out)
{
    *out << row.name;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    // Writes the bytes as given and creates the folders on the way; an empty string leaves an
    // empty file.
    std::ofstream(path, std::ios::binary) << bytes;
}

void runSql(const std::filesystem::path& file, const char* statements)
{
    std::filesystem::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    // sqlite3_open creates the file when it does not exist.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store holding one won game of 4,321, the number the readable rows expect to see printed.
void oneGame(const std::filesystem::path& folder)
{
    records::ScoreStore store(folder.string());
    records::GameResult game;
    game.score = 4321;
    game.outcome = records::Outcome::Win;
    game.playerName = "Ada";
    ASSERT_TRUE(store.record(game)) << store.problem();
}

const UnreadableStore UnreadableStores[] = {
    {"folder_in_its_place",
     [](const auto&, const auto& file) { std::filesystem::create_directories(file); }, 1,
     "Scores cannot be read: ", "", false},
    {"empty_file", [](const auto&, const auto& file) { writeFile(file, ""); }, 1, " is empty.", "",
     false},
    {"junk", [](const auto&, const auto& file) { writeFile(file, "My best: 12,345\n"); }, 1,
     "has been moved to", "No finished games yet.", true},
    {"foreign_tables",
     [](const auto&, const auto& file) {
         // A database with a different table and version 3, which the row expects to be moved
         // aside.
         runSql(file, "CREATE TABLE rounds (id INTEGER PRIMARY KEY); PRAGMA user_version = 3");
     },
     1, "has been moved to", "No finished games yet.", true},
    {"older_version",
     [](const auto&, const auto& file) {
         // A version-1 store with a games table and one game, which must still be read: status 0,
         // with its 4,321 printed.
         runSql(file, "PRAGMA user_version = 1; CREATE TABLE games (id INTEGER PRIMARY KEY, "
                      "ended_at INTEGER NOT NULL, outcome TEXT NOT NULL CHECK (outcome IN ('win', "
                      "'death', 'timeout', 'abandoned')), score INTEGER NOT NULL, time_left "
                      "INTEGER NOT NULL, rooms_explored INTEGER NOT NULL, treasure_found INTEGER "
                      "NOT NULL, exit_bonus INTEGER NOT NULL, duration INTEGER NOT NULL, seed "
                      "INTEGER NOT NULL CHECK (seed BETWEEN 0 AND 4294967295), daily_date TEXT, "
                      "daily_repeat INTEGER NOT NULL DEFAULT 0, kill_level INTEGER NOT NULL "
                      "DEFAULT 0, kill_name TEXT NOT NULL DEFAULT '', player TEXT NOT NULL, "
                      "version TEXT NOT NULL); INSERT INTO games VALUES (1, 0, 'win', 4321, 0, 0, "
                      "0, 0, 0, 7, NULL, 0, 0, '', 'Old', '0.9')");
     },
     0, "", "4,321", false},
    {"healthy", [](const auto& folder, const auto&) { oneGame(folder); }, 0, "", "4,321", false},
};

class ReadingCommand : public CommandLine, public ::testing::WithParamInterface<UnreadableStore> {};

TEST_P(ReadingCommand, NeverChangesTheStoreAndSaysWhenItCannotRead)
{
    const UnreadableStore& row = GetParam();
    const std::filesystem::path folder = dataFolder();
    const std::filesystem::path file = folder / "scores.sqlite";
    row.make(folder, file);
    // A folder in the file's place is not a regular file, so only the folder's entries are
    // compared for it.
    const bool isFile = std::filesystem::is_regular_file(file);
    const std::string before = isFile ? readAll(file) : std::string();
    // The entries in the folder before any run, used later to show that nothing was added or
    // removed.
    const auto namesBefore = std::distance(std::filesystem::directory_iterator(folder),
                                           std::filesystem::directory_iterator());

    for (const char* option : {"--scores", "--stats"}) {
        const Outcome result = run({option});
        // --scores always ends with the row's status. --stats does too, unless the first run moved
        // the damaged file away, which leaves nothing to read and gives status 0.
        EXPECT_EQ(result.status,
                  option == std::string("--scores") || !row.movedAside ? row.status : 0)
            << option << ": " << result.err;
        if (option == std::string("--stats"))
            continue; // the damaged file is gone after the first
        if (*row.told) {
            EXPECT_NE(result.err.find(row.told), std::string::npos) << result.err;
            EXPECT_EQ(result.err.find("saved"), std::string::npos) << result.err;
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        } else {
            EXPECT_EQ(result.err, "");
        }
        if (*row.printed)
            EXPECT_NE(result.out.find(row.printed), std::string::npos) << result.out;
        else
            EXPECT_EQ(result.out, "");
    }

    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // A moved file keeps the store's name followed by "damaged-" and more; only that prefix is
        // checked.
        if (entry.path().filename().string().rfind("scores.sqlite.damaged-", 0) == 0)
            aside.push_back(entry.path().string());
    }
    if (row.movedAside) {
        ASSERT_EQ(aside.size(), 1u);
        // The moved file holds the original bytes unchanged.
        EXPECT_TRUE(readAll(aside[0]) == before);
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing to keep, nothing made";
    } else {
        EXPECT_TRUE(aside.empty());
        // When nothing was moved, the folder has as many entries as before, and a regular file
        // keeps its bytes.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                std::filesystem::directory_iterator()),
                  namesBefore);
        if (isFile) {
            EXPECT_TRUE(readAll(file) == before) << "reading changed the store";
        }
    }
}

// Each row runs as its own test, named after its name field.
INSTANTIATE_TEST_SUITE_P(Table, ReadingCommand, ::testing::ValuesIn(UnreadableStores),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace gloam::test
