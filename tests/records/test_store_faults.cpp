// Faults of the score store that must lose no finished game in the end: a
// store whose tables are not ours, one flipped bit, a lock held past the
// timeout, a folder that cannot be written for a while.  Every game that
// could still be read before the game went on is there afterwards, with the
// one recorded meanwhile, and a damaged file is kept aside byte for byte.
#include "StoreFixture.h"

#include "records/Locations.h"
#include "records/Recorder.h"

#include <sqlite3.h>

#include <map>

namespace gloam::records::test {
namespace {

// Declared first so the Fault table's functions can take the fixture by reference.
class FaultTest;

// AllGames keeps every game read before the damage, ReadableGames only those still readable after
// it, and NoGames none, so only the new game is expected.
enum class Expect { AllGames, ReadableGames, NoGames };

struct Fault {
    const char* name;
    // Games written before the damage; with 0 nothing is written and no file exists yet.
    int games;
    std::function<void(FaultTest&)> damage;
    std::function<void(FaultTest&)> mend; // what comes right later, if anything
    Expect expect;
    // Whether the damaged file must end up kept under a name starting scores.sqlite.damaged-, with
    // the message naming it.
    bool movedAside;
    bool restart = false; // the retry comes from the next start of the program
    bool needsPermissions = false;
    bool diskFull = false; // the store may not grow until the next start
};

// Lets the test framework print a parameter by its name.
void PrintTo(const Fault& fault, std::ostream* out)
{
    *out << fault.name;
}

// id -> score of every game that can be read from file, one lookup each: the
// most generous reading there is.
std::map<std::int64_t, std::int64_t> readableGames(const std::filesystem::path& file, int upTo)
{
    std::map<std::int64_t, std::int64_t> games;
    sqlite3* db = nullptr;
    // Read-only opening; if it or the prepare fails, the map stays empty.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* lookup = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT score FROM games WHERE id = ?1", -1, &lookup, nullptr) ==
            SQLITE_OK) {
            // A lookup per id means a damaged page costs only the rows that cannot be reached,
            // where one full scan could stop at the first error.
            for (int id = 1; id <= upTo; ++id) {
                sqlite3_bind_int(lookup, 1, id);
                if (sqlite3_step(lookup) == SQLITE_ROW)
                    games[id] = sqlite3_column_int64(lookup, 0);
                // The reset lets the statement be bound and stepped again for the next id.
                sqlite3_reset(lookup);
            }
        }
        sqlite3_finalize(lookup);
    }
    sqlite3_close(db);
    return games;
}

// Used once the recorder has run and the file must be whole; a failure to open or prepare fails
// the test.
std::map<std::int64_t, std::int64_t> allGames(const std::filesystem::path& file)
{
    std::map<std::int64_t, std::int64_t> games;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* scan = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT id, score FROM games", -1, &scan, nullptr), SQLITE_OK);
    while (sqlite3_step(scan) == SQLITE_ROW)
        games[sqlite3_column_int64(scan, 0)] = sqlite3_column_int64(scan, 1);
    sqlite3_finalize(scan);
    sqlite3_close(db);
    return games;
}

// Each parameter is one fault; the helpers damage or mend the store file in the folder the base
// fixture provides.
class FaultTest : public StoreFolder, public ::testing::WithParamInterface<Fault> {
public:
    // Runs the statements through a fresh connection on the store file, which sqlite3_open also
    // creates when it is absent.
    void sql(const char* statements)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Flips one bit in the cell pointers of a leaf page of table or index
    // name, from the middle of the file.
    void flipBit(const char* name)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* pages = nullptr;
        // The dbstat virtual table lists each page of the named table or index together with its
        // type.
        ASSERT_EQ(sqlite3_prepare_v2(db,
                                     "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = "
                                     "'leaf' ORDER BY pageno",
                                     -1, &pages, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(pages, 1, name, -1, SQLITE_STATIC);
        std::vector<std::int64_t> leaves;
        while (sqlite3_step(pages) == SQLITE_ROW)
            leaves.push_back(sqlite3_column_int64(pages, 0));
        sqlite3_finalize(pages);
        sqlite3_close(db);
        // More than four leaves make sure the middle one is neither the first nor the last.
        ASSERT_GT(leaves.size(), 4u);
        std::string bytes = readBytes(file());
        // Pages are numbered from 1 and taken as 4096 bytes; offset 8 is the high byte of the
        // first cell pointer after a leaf page's 8-byte header. For page 37 that is 36 * 4096 + 8
        // = 147464, and XOR 0x04 moves that pointer by 1024 bytes.
        const std::size_t at = static_cast<std::size_t>(leaves[leaves.size() / 2] - 1) * 4096 + 8;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x04);
        writeBytes(file(), bytes);
    }

    void makeFolder() { std::filesystem::create_directories(m_folder); }

    void holdLock()
    {
        // The connection stays in m_holder and keeps the exclusive transaction open until
        // releaseLock.
        ASSERT_EQ(sqlite3_open(file().c_str(), &m_holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(m_holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void releaseLock()
    {
        // Committing ends the transaction so the store can write again.
        sqlite3_exec(m_holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(m_holder);
        m_holder = nullptr;
    }
    void setFolderWritable(bool writable)
    {
        using std::filesystem::perms;
        // Owner read and search only, so nothing new can be created inside the folder.
        std::filesystem::permissions(m_folder, writable ? perms::owner_all
                                                        : perms::owner_read | perms::owner_exec);
    }

    void check(const Fault& fault);

private:
    sqlite3* m_holder = nullptr;
};

// After expect and movedAside the fields are restart, needsPermissions and diskFull, in that
// order: the disk-full and lock cases retry from a new start, the read-only folder from the same
// recorder.
const Fault Faults[] = {
    {"our_games_beside_a_foreign_table",
     10,
     [](FaultTest& t) { t.sql("CREATE TABLE notes (text TEXT)"); },
     {},
     Expect::AllGames,
     true},
    {"games_table_dropped",
     10,
     [](FaultTest& t) { t.sql("DROP TABLE games"); },
     {},
     Expect::NoGames,
     true},
    {"foreign_file_claiming_our_version",
     0,
     [](FaultTest& t) {
         // No games are written in this case, so the folder must be made before the file.
         t.makeFolder();
         t.sql("CREATE TABLE rounds (id INTEGER PRIMARY KEY); PRAGMA user_version = 3");
     },
     {},
     Expect::NoGames,
     true},
    {"version_without_a_migration",
     10,
     [](FaultTest& t) { t.sql("PRAGMA user_version = -2"); },
     {},
     Expect::AllGames,
     true},
    {"flipped_bit_on_a_data_page",
     3000,
     [](FaultTest& t) { t.flipBit("games"); },
     {},
     Expect::ReadableGames,
     true},
    {"flipped_bit_on_an_index_page",
     3000,
     [](FaultTest& t) { t.flipBit("games_by_score"); },
     {},
     Expect::AllGames,
     true},
    {"disk_full_until_the_next_start", 10, [](FaultTest&) {}, [](FaultTest&) {}, Expect::AllGames,
     false, true, false, true},
    {"lock_held_past_the_timeout", 10, [](FaultTest& t) { t.holdLock(); },
     [](FaultTest& t) { t.releaseLock(); }, Expect::AllGames, false, true},
    {"folder_read_only_then_writable", 10, [](FaultTest& t) { t.setFolderWritable(false); },
     [](FaultTest& t) { t.setFolderWritable(true); }, Expect::AllGames, false, false, true},
};

TEST_P(FaultTest, NoFinishedGameIsLost)
{
    const Fault& fault = GetParam();
    // Permission bits do not stop a superuser, so this case runs inside asOrdinaryUser with the
    // test root.
    if (fault.needsPermissions)
        asOrdinaryUser(m_root, [&] { check(fault); });
    else
        check(fault);
}

void FaultTest::check(const Fault& fault)
{
    // Scores are 10 apart, with a win every third game and deaths otherwise.
    if (fault.games > 0) {
        ScoreStore store(folder());
        store.beginBatch();
        for (int i = 1; i <= fault.games; ++i)
            store.add(game(i * 10, i % 3 ? Outcome::Death : Outcome::Win));
        ASSERT_TRUE(store.commitBatch()) << store.problem();
    }
    // The games are read before the damage only when all must survive; NoGames leaves this empty.
    const auto before = fault.expect == Expect::AllGames ? readableGames(file(), fault.games)
                                                         : std::map<std::int64_t, std::int64_t>{};
    fault.damage(*this);
    // For ReadableGames the expected set is read after the damage, one lookup per id.
    auto expected =
        fault.expect == Expect::ReadableGames ? readableGames(file(), fault.games) : before;
    if (fault.expect == Expect::ReadableGames) {
        // The damage is real, and small.
        EXPECT_LT(expected.size(), static_cast<std::size_t>(fault.games));
        // With 3000 games the damage must take at least one and leave more than 2700.
        EXPECT_GT(expected.size(), static_cast<std::size_t>(fault.games) * 9 / 10);
    }
    // The damaged bytes are taken before the recorder can touch the file, to compare with the copy
    // kept aside.
    const std::string damagedBytes = fault.movedAside ? readBytes(file()) : std::string();

    std::string told;
    {
        // A 50 ms timeout makes the held lock fail the first attempt quickly.
        ScoreStore::Options options{.busyTimeoutMs = 50};
        GameResult next = game(99'999, Outcome::Win);
        if (fault.diskFull) {
            // Not one page more than the file has: a long name needs several.
            options.maxPageCount =
                static_cast<std::int64_t>(std::filesystem::file_size(file()) / 4096);
            next.playerName.assign(20'000, 'A');
        }
        Recorder recorder(folder(), options);
        recorder.checkIfDue(now());
        const auto result = recorder.store({next});
        // Faults with a mend must leave the first game unstored and waiting; the others must store
        // it at once.
        EXPECT_EQ(result.fate == Recorder::Fate::Stored, !fault.mend) << recorder.takeProblem();
        told = recorder.takeProblem();
        if (fault.mend) {
            EXPECT_NE(told.find("Scores cannot be saved: "), std::string::npos) << told;
            fault.mend(*this);
            if (fault.restart) {
                Recorder nextStart(folder());
                // A new Recorder with default options is the next start, and it retries what was
                // left waiting.
                EXPECT_TRUE(nextStart.retry()) << nextStart.takeProblem();
            } else {
                EXPECT_TRUE(recorder.retry()) << recorder.takeProblem();
            }
        }
        // After the retry nothing may still be waiting.
        EXPECT_FALSE(recorder.hasWaiting());
    }

    auto found = allGames(file());
    // Exactly one game more than expected: the one recorded during the fault.
    EXPECT_EQ(found.size(), expected.size() + 1);
    for (const auto& [id, score] : expected) {
        const auto row = found.find(id);
        ASSERT_NE(row, found.end()) << "game " << id << " lost";
        EXPECT_EQ(row->second, score);
    }
    // Only one 99,999 game, so the retry did not store it twice.
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [](const auto& row) { return row.second == 99'999; }),
              1);
    // The waiting file is gone once its games are in the store.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "pending-games"));

    std::vector<std::string> aside;
    for (const auto& name : folderNames()) {
        if (name.rfind("scores.sqlite.damaged-", 0) == 0)
            aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), fault.movedAside ? 1u : 0u) << told;
    if (fault.movedAside) {
        // The kept copy must match the damaged file byte for byte, and the message must name its
        // path.
        EXPECT_EQ(readBytes(m_folder / aside[0]), damagedBytes);
        EXPECT_NE(told.find((m_folder / aside[0]).string()), std::string::npos) << told;
    }
}

// Each instance is named after its fault.
INSTANTIATE_TEST_SUITE_P(Table, FaultTest, ::testing::ValuesIn(Faults),
                         [](const auto& row) { return std::string(row.param.name); });

// The pending file gives back exactly what went in, and one it cannot read
// is moved aside, not lost or overwritten.
TEST_F(StoreFolder, PendingGamesComeBackWholeAndABadFileIsMovedAside)
{
    // A negative score, an unfinished outcome and a daily date go through the encoding.
    GameResult odd = game(-200, Outcome::Abandoned, 0, "2026-12-13");
    // A tab, a non-ASCII character, a literal backslash-n, quotes and a real newline must all come
    // back unchanged.
    odd.playerName = "Zoë\t😀\\n \"Dragon\"\nsecond line";
    odd.killName = "";
    const std::vector<GameResult> games = {game(1), odd, game(5600, Outcome::Win)};
    std::vector<GameResult> back;
    // decode reports success and fills back.
    ASSERT_TRUE(PendingGames::decode(PendingGames::encode(games), back));
    ASSERT_EQ(back.size(), games.size());
    EXPECT_EQ(back[1].playerName, odd.playerName);
    EXPECT_EQ(back[1].dailyDate, odd.dailyDate);
    EXPECT_EQ(back[1].outcome, Outcome::Abandoned);
    EXPECT_EQ(back[1].score, -200);
    EXPECT_EQ(back[2].seed, games[2].seed);

    std::filesystem::create_directories(m_folder);
    PendingGames pending(folder());
    // The first 60 bytes of a valid encoding make a file that cannot be read.
    const std::string junk = PendingGames::encode(games).substr(0, 60);
    writeBytes(pending.filePath(), junk);
    std::string problem;
    // read gives no games and says where the file went.
    EXPECT_TRUE(pending.read(problem).empty());
    EXPECT_NE(problem.find("moved to"), std::string::npos) << problem;
    EXPECT_FALSE(std::filesystem::exists(pending.filePath()));
    const auto names = folderNames();
    // The only file left in the folder is the moved copy, holding the bytes that were written.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(readBytes(m_folder / names[0]), junk);
}

} // namespace
} // namespace gloam::records::test
