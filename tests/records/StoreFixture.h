// A temporary data folder for each test, and games to record in it.
#pragma once

#include "records/ScoreStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace gloam::records::test {

// Builds a complete result. Only score, outcome, duration and dailyDate vary; a win adds the 5000
// exit bonus, and timeLeft is 600 minus the duration.
inline GameResult game(std::int32_t score, Outcome outcome = Outcome::Death,
                       std::int32_t duration = 300, std::string dailyDate = {})
{
    GameResult result;
    // Adding the score gives each score its own endTime.
    result.endTime = 1'800'000'000 + score;
    result.outcome = outcome;
    result.score = score;
    result.timeLeft = 600 - duration;
    result.roomsExplored = 7;
    result.treasureFound = 2;
    result.exitBonus = outcome == Outcome::Win ? 5000 : 0;
    result.secondsPlayed = duration;
    // 4'000'000'000 is above the int32 maximum, so it is written as an unsigned literal.
    result.seed = 4'000'000'000u;
    result.dailyDate = std::move(dailyDate);
    result.killLevel = 3;
    result.killName = "Goblin";
    result.playerName = "Ada";
    result.version = "1.0";
    return result;
}

inline std::string readBytes(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as the empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // trunc replaces the whole file rather than overwriting only its start.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs body as an ordinary user when the tests run as root, who writes
// through any permission; body's failures fail the caller.
inline void asOrdinaryUser(const std::filesystem::path& root, const std::function<void()>& body)
{
    if (geteuid() != 0) {
        body();
        return;
    }
    // The change of user happens in a child process, so the test process keeps its own rights.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        // The temporary root is handed to nobody so the child can still work in it; exit status 3
        // marks a setup failure.
        if (chown(root.c_str(), Nobody, Nobody) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)
            _exit(3);
        body();
        // _exit ends the child at once, and its exit status carries the test result back to the
        // parent.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the case failed as user nobody";
}

class StoreFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gloam-records-XXXXXX").string();
        // mkdtemp fills in the XXXXXX inside the buffer itself, so pattern holds the real folder
        // name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // The data folder is only named here; each case makes it, or something else in its place,
        // as it needs.
        m_folder = m_root / "gloamreach";
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Owner rights are added back first so the read-only cases can still be deleted; the
        // error_code overloads keep teardown from throwing.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root, ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_root, ignored);
    }

    std::string folder() const { return m_folder.string(); }
    std::filesystem::path file() const { return m_folder / "scores.sqlite"; }

    // The names in the data folder, sorted.
    std::vector<std::string> folderNames() const
    {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder, ignored))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path m_root;
    std::filesystem::path m_folder;
};

} // namespace gloam::records::test
