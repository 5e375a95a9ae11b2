#include "Commands.h"

#include "records/ScoreStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

std::string_view EmbeddedGameData();

namespace gloam::sim {
namespace {

// A data folder of the test's own, given to the store as the game finds it.
class RecordTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        m_home =
            std::filesystem::temp_directory_path() /
            ("gloam-sim-record-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        std::filesystem::remove_all(m_home);
        std::filesystem::create_directories(m_home);
        ::setenv("XDG_DATA_HOME", m_home.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(m_home);
    }
    int play(std::int64_t games, std::ostringstream& out, std::ostringstream& err) const
    {
        Options options;
        options.command = Command::Play;
        options.games = games;
        options.seed = 21;
        options.jobs = GetParam();
        options.record = true;
        return RunPlay(options, EmbeddedGameData(), out, err);
    }
    std::filesystem::path m_home;
};

// Every game printed is in the store, and the store holds nothing else.
TEST_P(RecordTest, StoresEveryPrintedGame)
{
    std::ostringstream out, err;
    ASSERT_EQ(play(600, out, err), 0) << err.str();
    const std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 601);
    records::ScoreStore store((m_home / "gloamreach").string());
    const records::Statistics figures = store.statistics();
    EXPECT_EQ(figures.played, 600);
    const auto wins = text.substr(text.find("\"wins\":") + 7);
    EXPECT_EQ(figures.won, std::stoll(wins));
    EXPECT_EQ(store.highScores(1).at(0).playerName, "gloamreach-sim");
}

// A store that cannot be written stops the run with the reason and prints no
// game that was not stored.
TEST_P(RecordTest, UnwritableStoreIsToldAndNothingIsPrinted)
{
    std::ofstream(m_home / "gloamreach") << "a file where the folder should be";
    std::ostringstream out, err;
    EXPECT_EQ(play(20, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(err.str().starts_with("gloamreach-sim: the games could not be stored: "))
        << err.str();
}

INSTANTIATE_TEST_SUITE_P(OneStreamAndDeal, RecordTest, testing::Values(0, 2));

} // namespace
} // namespace gloam::sim
