// The program started from a terminal with no display: its options, its
// errors (one line, status 2), and the score tables it prints.
#include "records/ScoreStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gloam::test {
namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gloam-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    // Runs the program with no display, its data kept in the temporary folder;
    // environment adds NAME=VALUE settings.
    Outcome run(const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment = {}) const
    {
        const auto outPath = m_root / "out";
        const auto errPath = m_root / "err";
        const pid_t child = fork();
        if (child == 0) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("QT_QPA_PLATFORM");
            setenv("XDG_DATA_HOME", m_root.c_str(), 1);
            setenv("LC_ALL", "C", 1);
            for (const std::string& setting : environment) {
                const auto equals = setting.find('=');
                setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
            }
            const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
                _exit(125);
            std::vector<char*> argv{const_cast<char*>(GLOAM_PROGRAM_PATH)};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(GLOAM_PROGRAM_PATH, argv.data());
            _exit(126);
        }
        Outcome result;
        int status = 0;
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
            result.status = WEXITSTATUS(status);
        result.out = readAll(outPath);
        result.err = readAll(errPath);
        return result;
    }

    std::string dataFolder() const { return (m_root / "gloamreach").string(); }

    std::filesystem::path m_root;
};

struct BadArguments {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

class BadCommandLine : public CommandLine, public ::testing::WithParamInterface<BadArguments> {};

TEST_P(BadCommandLine, OneLineOnStandardErrorAndStatusTwo)
{
    const Outcome result = run(GetParam().arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              std::string("gloamreach: ") + GetParam().message + " Try 'gloamreach --help'.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLine,
    ::testing::Values(
        BadArguments{"unknown_option", {"--sed", "5"}, "Unknown option 'sed'."},
        BadArguments{"missing_seed", {"--seed"}, "Missing value after '--seed'."},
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
        BadArguments{"unknown_option_with_escape", {"--\x1b[31m"}, "Unknown option '\\x1b[31m'."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CommandLine, HelpAndVersionNeedNoDisplay)
{
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--seed <N>", "--daily", "--scores", "--stats", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option << "\n" << help.out;
    EXPECT_EQ(help.out.find("platform"), std::string::npos) << "Qt's own options stay hidden";

    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("Gloamreach ", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("(Qt 6."), std::string::npos) << version.out;
    EXPECT_EQ(version.err, "");
}

TEST_F(CommandLine, WithoutADisplayTheGameSaysSoAndEndsWithStatusOne)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"--seed", "4294967295"}, {"--daily"}}) {
        const Outcome result = run(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "gloamreach: no display to show the game on (neither DISPLAY nor "
                              "WAYLAND_DISPLAY is set).\n");
    }
}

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
    EXPECT_FALSE(std::filesystem::exists(dataFolder())) << "reading made the store";

    {
        records::ScoreStore store(dataFolder());
        const auto add = [&store](std::int32_t score, records::Outcome outcome,
                                  std::int32_t duration, std::string dailyDate) {
            records::GameResult game;
            game.endTime = 1'797'201'899;
            game.outcome = outcome;
            game.score = score;
            game.duration = duration;
            game.seed = static_cast<std::uint32_t>(score);
            game.dailyDate = std::move(dailyDate);
            game.playerName = "Ada";
            ASSERT_TRUE(store.record(game)) << store.problem();
        };
        add(6120, records::Outcome::Win, 480, "");
        add(830, records::Outcome::Death, 370, "2026-12-13");
        add(9999, records::Outcome::Abandoned, 200, "");
        add(5300, records::Outcome::Win, 100, "");
    }

    const Outcome scores = run({"--scores"});
    EXPECT_EQ(scores.status, 0) << scores.err;
    EXPECT_EQ(scores.out, "Gloamreach high scores\n\n"
                          "Rank  Score   Outcome    Date        Seed        Name\n"
                          "   1   6,120  win        2026-12-13  6120        Ada\n"
                          "  2*   5,300  win        2026-12-13  5300        Ada\n"
                          "   3     830  death      2026-12-13  830         Ada\n"
                          "\nDaily dungeon\n\n"
                          "Rank  Score   Outcome    Date        Seed        Name\n"
                          "   1     830  death      2026-12-13  830         Ada\n");

    const Outcome stats = run({"--stats"});
    EXPECT_EQ(stats.status, 0) << stats.err;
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

} // namespace
} // namespace gloam::test
