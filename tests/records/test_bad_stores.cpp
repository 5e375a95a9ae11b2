// Bad score files: the game goes on, the player is told in plain words, and a
// damaged file is moved aside whole, never overwritten or deleted.
#include "StoreFixture.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace gloam::records::test {
namespace {

// What becomes of the file that was there.
enum class Kept { MovedAside, Untouched };

// One way of breaking the data folder, with what the store must then do and say.
struct BadStore {
    const char* name;
    // Lays out the bad folder; gets the data folder and its score file.
    std::function<void(const std::filesystem::path&, const std::filesystem::path&)> make;
    bool saves; // whether a new game is still recorded
    const char* problem;
    Kept kept;
    bool needsPermissions = false; // meaningless for root, who may write anything
};

// GoogleTest uses this to print a failing row by its name.
void PrintTo(const BadStore& bad, std::ostream* out)
{
    *out << bad.name;
}

// Every game whose index divides by 3 is a win, and all of them go in one batch commit.
void storeWithGames(const std::filesystem::path& folder, int count)
{
    ScoreStore store(folder.string());
    store.beginBatch();
    for (int i = 0; i < count; ++i)
        store.add(game(i, i % 3 ? Outcome::Death : Outcome::Win));
    ASSERT_TRUE(store.commitBatch());
}

void damageBytes(const std::filesystem::path& file, std::size_t at, std::size_t count)
{
    std::string bytes = readBytes(file);
    for (std::size_t i = at; i < at + count && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA5 ^ i);
    writeBytes(file, bytes);
}

const BadStore BadStores[] = {
    {"not_a_database",
     [](const auto& folder, const auto& file) {
         std::filesystem::create_directories(folder);
         writeBytes(file, "My best scores: 12,345 and 9,876\n");
     },
     true, "was damaged", Kept::MovedAside},
    {"damaged_header",
     [](const auto& folder, const auto& file) {
         storeWithGames(folder, 20);
         damageBytes(file, 0, 100);
     },
     true, "was damaged", Kept::MovedAside},
    {"truncated",
     [](const auto& folder, const auto& file) {
         storeWithGames(folder, 2000);
         // Cutting the file to half its size leaves a file that stops partway through.
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     },
     true, "was damaged", Kept::MovedAside},
    {"damaged_pages",
     [](const auto& folder, const auto& file) {
         storeWithGames(folder, 2000);
         // The first and last 4096 bytes stay intact and everything between is overwritten. The
         // 2000 games must make the file bigger than 8192 bytes, or the unsigned subtraction would
         // wrap.
         damageBytes(file, 4096, std::filesystem::file_size(file) - 8192);
     },
     true, "was damaged", Kept::MovedAside},
    {"newer_version",
     [](const auto& folder, const auto& file) {
         storeWithGames(folder, 3);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         // A user_version above the store's own marks the file as a newer version: the store reads
         // it but writes nothing.
         ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
     },
     false, "newer version", Kept::Untouched},
    {"folder_is_a_file",
     [](const auto& folder, const auto&) { writeBytes(folder, "not a folder"); }, false,
     "cannot be made", Kept::Untouched},
    {"file_is_a_folder",
     [](const auto&, const auto& file) { std::filesystem::create_directories(file); }, false,
     "is not a file", Kept::Untouched},
    {"read_only_folder",
     [](const auto& folder, const auto&) {
         storeWithGames(folder, 3);
         // With the write bit gone, the folder can be read and entered but nothing can be made in
         // it.
         std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
     },
     false, "cannot be written", Kept::Untouched, true},
    {"read_only_file",
     [](const auto& folder, const auto& file) {
         storeWithGames(folder, 3);
         std::filesystem::permissions(file, std::filesystem::perms::owner_read);
     },
     false, "cannot be written", Kept::Untouched, true},
};

class BadStoreTest : public StoreFolder, public ::testing::WithParamInterface<BadStore> {
protected:
    void check(const BadStore& bad);
};

TEST_P(BadStoreTest, TheGameGoesOnAndThePlayerIsToldOnce)
{
    const BadStore& bad = GetParam();
    // Only the permission cases depend on who runs them.
    if (!bad.needsPermissions || geteuid() != 0) {
        check(bad);
        return;
    }
    // Root writes through any permission: the case runs as an ordinary user.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        if (chown(m_root.c_str(), Nobody, Nobody) != 0 || setgid(Nobody) != 0 ||
            setuid(Nobody) != 0)
            _exit(3);
        check(bad);
        _exit(HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the case failed as user nobody";
}

void BadStoreTest::check(const BadStore& bad)
{
    // The bad layout is made first, and its bytes are saved before any store opens it.
    bad.make(m_folder, file());
    const bool hadFile = std::filesystem::is_regular_file(file());
    const std::string before = hadFile ? readBytes(file()) : std::string();

    std::string told;
    {
        // The store lives only in this block, so it is closed before the files are checked.
        ScoreStore store(folder());
        const bool saved = store.record(game(777, Outcome::Win)).has_value();
        EXPECT_EQ(saved, bad.saves);
        // Every query answers, whatever it finds.
        const auto rows = store.highScores();
        const Statistics stats = store.statistics();
        store.dailyScores();
        store.latestGame();
        // Only a store that could save shows the one new game, and nothing from before it.
        if (bad.saves) {
            EXPECT_EQ(stats.played, 1);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].score, 777);
        }
        // takeProblem gives the message once and then the empty text, so the player is not told
        // twice.
        told = store.takeProblem();
        EXPECT_EQ(store.takeProblem(), "") << "told twice";
    }
    EXPECT_NE(told.find(bad.problem), std::string::npos) << told;

    switch (bad.kept) {
    case Kept::MovedAside: {
        std::vector<std::string> aside;
        for (const auto& name : folderNames()) {
            // rfind with position 0 only tests whether the name starts with the prefix.
            if (name.rfind("scores.sqlite.damaged-", 0) == 0)
                aside.push_back(name);
        }
        // There must be exactly one copy set aside. It must have the bytes from before the store
        // opened, and the message must name its path.
        ASSERT_EQ(aside.size(), 1u) << told;
        EXPECT_EQ(readBytes(m_folder / aside[0]), before);
        EXPECT_NE(told.find((m_folder / aside[0]).string()), std::string::npos) << told;
        break;
    }
    case Kept::Untouched:
        if (hadFile) {
            EXPECT_EQ(readBytes(file()), before);
        }
        break;
    }
}

// Each case is named after its row.
INSTANTIATE_TEST_SUITE_P(Table, BadStoreTest, ::testing::ValuesIn(BadStores),
                         [](const auto& row) { return std::string(row.param.name); });

// A newer version's games are still shown.
TEST_F(StoreFolder, ANewerStoreIsReadAsItIs)
{
    // Row 4 is newer_version; this index must follow the order of the table.
    BadStores[4].make(m_folder, file());
    ScoreStore store(folder());
    EXPECT_FALSE(store.writable());
    // These are the 3 games the row recorded before raising the version.
    EXPECT_EQ(store.highScores().size(), 3u);
    EXPECT_EQ(store.statistics().played, 3);
    // The store cannot be written, so resetting the statistics is refused.
    EXPECT_FALSE(store.resetStatistics(1));
}

// A newer version may reshape its tables: nothing shown, the same one message.
TEST_F(StoreFolder, ANewerStoreOfAnotherShapeShowsNothingAndSaysWhy)
{
    std::filesystem::create_directories(m_folder);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // A table the store does not know, with user_version 7, is reported as a newer version.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE rounds (id INTEGER PRIMARY KEY); PRAGMA user_version = 7",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = readBytes(file());

    ScoreStore store(folder());
    EXPECT_TRUE(store.highScores().empty());
    EXPECT_EQ(store.statistics().played, 0);
    EXPECT_FALSE(store.record(game(1)));
    EXPECT_NE(store.takeProblem().find("newer version"), std::string::npos) << store.problem();
    EXPECT_EQ(store.takeProblem(), "");
    // The store reads the file but never writes to it.
    EXPECT_EQ(readBytes(file()), before);
}

// Without any home folder there is nowhere to keep scores, and nothing breaks.
TEST_F(StoreFolder, NoFolderAtAll)
{
    // An empty folder path means there is no home folder.
    ScoreStore store("");
    EXPECT_FALSE(store.record(game(1)));
    EXPECT_TRUE(store.highScores().empty());
    EXPECT_EQ(store.takeProblem(),
              "Scores cannot be saved: there is no home folder to keep them in.");
}

} // namespace
} // namespace gloam::records::test
