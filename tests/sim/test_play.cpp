/*
 * Exercises the simulator end to end and in parts: PlaySession and RunPlay must play games without
 * an invariant violation and repeat the same output for a seed on any thread count, RunDungeons
 * prints one grid object per line, and every command reports a failed write once on err.
 * CheckInvariants and its two other forms are matched against a table of single broken rules, and
 * PlanStep's first step is checked on small hand-built dungeons. The fight fixture builds one
 * legal mid-fight state that each broken case then disturbs in one way.
 */
#include "Bot.h"
#include "Commands.h"
#include "Invariants.h"
#include "Play.h"

#include "data/DungeonGenerator.h"
#include "data/GameData.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>

// Declared in the global namespace, outside gloam::sim, matching where the embedded game data text
// is defined; every test here reads that same document.
std::string_view EmbeddedGameData();

namespace gloam::sim {
namespace {

TEST(Play, ShortRunEndsEveryGameWithoutViolation)
{
    // Seed 5; start() must return a false value, meaning no error, before games are played.
    PlaySession session(5, EmbeddedGameData());
    ASSERT_FALSE(session.start());
    for (int i = 0; i < 40; ++i) {
        const GameRecord record = session.playOne();
        // A violation stops the test at once, with the game index and the violation text; a
        // finished game must also have at least one event and one explored room.
        ASSERT_NE(record.result, GameResult::Violation) << "game " << i << ": " << record.violation;
        EXPECT_GT(record.events, 0);
        EXPECT_GE(record.roomsExplored, 1);
    }
}

TEST(Play, SameSeedPlaysTheSameGames)
{
    Options options;
    options.command = Command::Play;
    options.games = 5;
    options.seed = 9;
    std::ostringstream first, second, err;
    // Both runs share err, so the final empty check covers both of them.
    EXPECT_EQ(RunPlay(options, EmbeddedGameData(), first, err), 0);
    EXPECT_EQ(RunPlay(options, EmbeddedGameData(), second, err), 0);
    // Everything but the speed on the summary line.
    const auto games = [](const std::string& out) {
        // Cuts just before the last "games_per key, whose speed differs between runs; rfind keeps
        // every game line and the start of the summary.
        return out.substr(0, out.rfind("\"games_per"));
    };
    EXPECT_EQ(games(first.str()), games(second.str()));
    // The summary must count 5 games and report no violations.
    EXPECT_NE(first.str().find(R"({"games":5,)"), std::string::npos);
    EXPECT_NE(first.str().find(R"("violations":0,)"), std::string::npos);
    EXPECT_TRUE(err.str().empty()) << err.str();
}

// A deal prints the same games, lines and summary on any number of threads.
TEST(Play, DealIsTheSameOnAnyNumberOfThreads)
{
    // Runs 300 games with seed 12 on the given number of jobs and returns the output without the
    // speed field.
    const auto play = [](int jobs) {
        Options options;
        options.command = Command::Play;
        options.games = 300; // several batches for every thread
        options.seed = 12;
        options.jobs = jobs;
        std::ostringstream out, err;
        EXPECT_EQ(RunPlay(options, EmbeddedGameData(), out, err), 0);
        EXPECT_TRUE(err.str().empty()) << err.str();
        const std::string text = out.str();
        return text.substr(0, text.rfind("\"games_per"));
    };
    const std::string one = play(1);
    // 300 newlines before the cut means one line per game, with the summary starting right after
    // the last game's line.
    EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 300);
    // Three jobs must give byte-for-byte the same text as one, which requires games to appear in
    // the same order whichever thread played them.
    EXPECT_EQ(play(3), one);
}

TEST(Dungeons, PrintsOneGridPerLine)
{
    Options options;
    options.command = Command::Dungeons;
    options.count = 3;
    options.seed = 2;
    std::ostringstream out, err;
    // Seed 2, three dungeons: each line must be a JSON object whose first key is Room and which
    // also holds EastOpen and Treasure grids written as arrays of arrays.
    EXPECT_EQ(RunDungeons(options, EmbeddedGameData(), out, err), 0);
    std::istringstream lines(out.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_TRUE(line.starts_with(R"({"Room":[[)")) << line;
        EXPECT_NE(line.find(R"(]],"EastOpen":[[)"), std::string::npos);
        EXPECT_NE(line.find(R"(]],"Treasure":[[)"), std::string::npos);
    }
    EXPECT_EQ(count, 3);
}

TEST(Dungeons, RefusesDefectiveGameData)
{
    std::ostringstream out, err;
    // Options{} takes the defaults; data that cannot be loaded must give status 1, a message on
    // err and no partial output.
    EXPECT_EQ(RunDungeons(Options{}, "not a game data document", out, err), 1);
    EXPECT_TRUE(out.str().empty());
    EXPECT_FALSE(err.str().empty());
}

// An output that takes nothing, as a full disk.
class FullOutput : public std::streambuf {
protected:
    // overflow reports EOF and xsputn accepts no characters, so every write to an ostream over
    // this buffer fails and sets the stream's error state.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

class WriteFailure : public testing::TestWithParam<Command> {};

// A failed write ends every command with a line on err and a failing status.
TEST_P(WriteFailure, EndsTheRunWithAnError)
{
    Options options;
    options.command = GetParam();
    // Large counts give each command many writes, so a run that reports every failed write instead
    // of stopping would show extra lines; the script input answers start and then no.
    options.count = options.games = 1000;
    FullOutput full;
    std::ostream out(&full);
    std::istringstream in("start\nno\n");
    std::ostringstream err;
    const int status =
        GetParam() == Command::Dungeons ? RunDungeons(options, EmbeddedGameData(), out, err)
        : GetParam() == Command::Play   ? RunPlay(options, EmbeddedGameData(), out, err)
                                        : RunScript(options, EmbeddedGameData(), in, out, err);
    EXPECT_EQ(status, 1);
    const std::string told = err.str();
    EXPECT_TRUE(told.starts_with("gloamreach-sim: cannot write the output")) << told;
    // Exactly one newline: the failure is told once, not once per game or line.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
}

INSTANTIATE_TEST_SUITE_P(Commands, WriteFailure,
                         testing::Values(Command::Dungeons, Command::Play, Command::Script));

// A state in the middle of a fight that keeps every invariant.
struct FightFixture : testing::Test {
    void SetUp() override
    {
        state = std::make_unique<GameState>();
        // LoadGameData returns a false value on success; the dungeon comes from seed 4, then the
        // state is set to a legal fight with two monsters, one mana crystal for the magic button
        // and two potions for the potion button.
        ASSERT_FALSE(LoadGameData(EmbeddedGameData(), state->Tables));
        SeededRandom rng(4);
        GenerateDungeon(*state, rng);
        GameState& s = *state;
        s.Health = 60;
        s.ManaCrystals = 1;
        s.WeaponLevel = s.ArmorLevel = s.SpellLevel = 1;
        s.Potions = 2;
        s.TimeLeft = 500;
        s.AskingInstructions = true;
        s.InEncounter = true;
        s.PlayerX = 2;
        s.PlayerY = 3;
        s.Monsters = {Monster{3, 2, 10, 22, 40, 50}, Monster{4, 1, 28, 28, 60, 90}};
        s.MonsterCount = 2;
        // CurrentMonster counts from 1: with two monsters, the broken cases show that 0 and 3 both
        // fall outside.
        s.CurrentMonster = 2;
        view.attach(s);
        // The running game timer is part of the legal state; the deadButRunning case only lowers
        // Health to 0 and is flagged for that running countdown.
        view.startGameTimer();
        view.setVisible(Control::FightButton, true);
        view.setVisible(Control::MagicButton, true);
        view.setVisible(Control::PotionButton, true);
    }
    std::unique_ptr<GameState> state;
    SimView view;
};

TEST_F(FightFixture, HoldsEveryInvariant)
{
    // An empty string means no rule is broken.
    EXPECT_EQ(CheckInvariants(*state, view), "");
}

struct BrokenCase {
    const char* name;
    std::function<void(GameState&, SimView&)> breakIt;
    const char* expected; // a part of the description
};

// Reuses the fight fixture so each row starts from the same legal state and breaks one thing.
class InvariantBroken : public FightFixture, public testing::WithParamInterface<BrokenCase> {};

TEST_P(InvariantBroken, IsNamed)
{
    GetParam().breakIt(*state, view);
    // Only a fragment is required; the full report is printed when it is missing.
    EXPECT_NE(CheckInvariants(*state, view).find(GetParam().expected), std::string::npos)
        << CheckInvariants(*state, view);
}

// Shared by InvariantBroken and InvariantPaths. The rows pin the limits: Health 101, WeaponLevel
// 8, ArmorLevel 0, SpellLevel 0, TimeLeft 601 and RoomsExplored 26 each lie just outside a range,
// and a cell's report names row then column in the order cell() takes them.
const BrokenCase BrokenCases[] = {
        BrokenCase{"health", [](GameState& s, SimView&) { s.Health = 101; }, "Health above 100"},
        BrokenCase{"weapon", [](GameState& s, SimView&) { s.WeaponLevel = 8; }, "WeaponLevel"},
        BrokenCase{"armor", [](GameState& s, SimView&) { s.ArmorLevel = 0; }, "ArmorLevel"},
        BrokenCase{"potions", [](GameState& s, SimView&) { s.Potions = -1; }, "Potions negative"},
        BrokenCase{"crystals", [](GameState& s, SimView&) { s.ManaCrystals = -1; }, "ManaCrystals"},
        BrokenCase{"current", [](GameState& s, SimView&) { s.CurrentMonster = 3; },
                   "CurrentMonster outside"},
        BrokenCase{"currentZero", [](GameState& s, SimView&) { s.CurrentMonster = 0; },
                   "CurrentMonster outside"},
        BrokenCase{"countVsList", [](GameState& s, SimView&) { s.MonsterCount = 1; },
                   "differs from the monster list"},
        BrokenCase{"deadMonster", [](GameState& s, SimView&) { s.Monsters[0].HitPoints = 0; },
                   "dead monster"},
        BrokenCase{"treasure", [](GameState& s, SimView&) { s.cell(5, 5).Treasure = -1; },
                   "Treasure negative (Treasure = -1) at row 5, column 5"},
        BrokenCase{"loot", [](GameState& s, SimView&) { s.cell(1, 2).Loot = -2; },
                   "Loot negative (Loot = -2) at row 1, column 2"},
        BrokenCase{"moveDuringFight", [](GameState& s, SimView&) { s.CanMove = true; },
                   "CanMove and InEncounter"},
        BrokenCase{"stalled",
                   [](GameState&, SimView& v) { v.setVisible(Control::FightButton, false); },
                   "stalled"},
        BrokenCase{"buttonsWhileWaiting", [](GameState&, SimView& v) { v.armDelayTimer(1000); },
                   "combat buttons are up while"},
        BrokenCase{"magicWithoutCrystal", [](GameState& s, SimView&) { s.ManaCrystals = 0; },
                   "MagicButton shown"},
        BrokenCase{"nothingToDo",
                   [](GameState& s, SimView& v) {
                       // Leaving the encounter while hiding every control leaves the player
                       // neither a move nor a fight.
                       s.InEncounter = false;
                       for (const Control c : AllControls)
                           v.setVisible(c, false);
                   },
                   "neither move nor fight"},
        BrokenCase{"playAfterEnd", [](GameState& s, SimView&) { s.AskingInstructions = false; },
                   "after the game ended"},
        BrokenCase{"questionDuringPlay",
                   [](GameState&, SimView& v) { v.setVisible(Control::YesButton, true); },
                   "yes/no question"},
    BrokenCase{"spell", [](GameState& s, SimView&) { s.SpellLevel = 0; }, "SpellLevel outside"},
    BrokenCase{"time", [](GameState& s, SimView&) { s.TimeLeft = 601; }, "TimeLeft above 600"},
    BrokenCase{"rooms", [](GameState& s, SimView&) { s.RoomsExplored = 26; }, "RoomsExplored"},
    BrokenCase{"found", [](GameState& s, SimView&) { s.TreasureFound = -1; }, "TreasureFound"},
    BrokenCase{"bestKill", [](GameState& s, SimView&) { s.BestKillLevel = 8; }, "BestKillLevel"},
    BrokenCase{"bestKind",
               [](GameState& s, SimView&) {
                   // A best kill at level 2 with kind 4 breaks only the kind, the same kind value
                   // the monsterKind row rejects for a monster.
                   s.BestKillLevel = 2;
                   s.BestKillKind = 4;
               },
               "BestKillKind"},
    BrokenCase{"countNegative", [](GameState& s, SimView&) { s.MonsterCount = -1; },
               "MonsterCount negative"},
    BrokenCase{"currentInEmptyRoom",
               [](GameState& s, SimView& v) {
                   // Empties the room and turns it into a roaming state with movement allowed and
                   // no controls, so the leftover CurrentMonster is what gets reported.
                   s.Monsters.clear();
                   s.MonsterCount = 0;
                   s.CurrentMonster = 1;
                   s.InEncounter = false;
                   s.CanMove = true;
                   for (const Control c : AllControls)
                       v.setVisible(c, false);
               },
               "CurrentMonster set in a room without monsters"},
    BrokenCase{"monsterLevel", [](GameState& s, SimView&) { s.Monsters[1].Level = 0; },
               "Level outside"},
    BrokenCase{"monsterKind", [](GameState& s, SimView&) { s.Monsters[0].Kind = 4; },
               "Kind outside"},
    BrokenCase{"overhealed", [](GameState& s, SimView&) { s.Monsters[1].HitPoints = 29; },
               "above its MaxHitPoints"},
    BrokenCase{"monsterX", [](GameState& s, SimView&) { s.Monsters[0].X = 98; }, "X outside"},
    BrokenCase{"monsterY", [](GameState& s, SimView&) { s.Monsters[0].Y = 1; }, "Y outside"},
    BrokenCase{"offGrid", [](GameState& s, SimView&) { s.PlayerX = 6; },
               "outside the grid (PlayerX = 6, PlayerY = 3)"},
    BrokenCase{"deadButRunning", [](GameState& s, SimView&) { s.Health = 0; },
               "countdown runs after the player died"},
    BrokenCase{"buttonsWithoutMonster",
               [](GameState& s, SimView&) {
                   // The combat buttons stay visible from SetUp while no monster is left to fight.
                   s.Monsters.clear();
                   s.MonsterCount = 0;
                   s.CurrentMonster = 0;
               },
               "without a monster to fight"},
    BrokenCase{"potionWithoutPotions", [](GameState& s, SimView&) { s.Potions = 0; },
               "PotionButton shown"}};

INSTANTIATE_TEST_SUITE_P(Cases, InvariantBroken, testing::ValuesIn(BrokenCases),
                         [](const auto& row) { return std::string(row.param.name); });

class InvariantPaths : public FightFixture, public testing::WithParamInterface<BrokenCase> {};

// The fast yes/no reading of the rules says "broken" exactly when the worded
// reading finds words, case by case.
TEST_P(InvariantPaths, AgreeOnEveryCase)
{
    // The untouched fixture must pass both ways first, so any later disagreement comes from the
    // broken rule.
    EXPECT_TRUE(InvariantsHold(*state, view));
    EXPECT_EQ(DescribeBrokenInvariant(*state, view), "");
    GetParam().breakIt(*state, view);
    const std::string words = DescribeBrokenInvariant(*state, view);
    EXPECT_FALSE(words.empty());
    // With words present, InvariantsHold must return false: the yes/no check and the worded check
    // agree on every row.
    EXPECT_EQ(InvariantsHold(*state, view), words.empty()) << words;
}

INSTANTIATE_TEST_SUITE_P(Cases, InvariantPaths, testing::ValuesIn(BrokenCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A dungeon of plain hallways whose only passages are given per column.
struct RouteCase {
    const char* name;
    std::array<int, 4> passageRow; // row of the passage east out of columns 1..4
    int exitRow;
    std::vector<std::array<int, 2>> doors; // (row, column) of locked doors
    int keyRow;                            // key room in column 1, 0 for none
    bool hasKey;
    // PlayerX is the column and PlayerY the row: in eastAlongPassage the player stands at column
    // 1, row 3, on the passage, and must step East.
    int playerX, playerY;
    bool found;
    Step expected;
};

class BotRoute : public testing::TestWithParam<RouteCase> {};

TEST_P(BotRoute, TakesTheFirstStepOfTheCheapestWay)
{
    const RouteCase& c = GetParam();
    auto state = std::make_unique<GameState>();
    GameState& s = *state;
    // Each column from 1 to 4 gets one open east side, at the row its entry lists.
    for (int column = 1; column <= 4; ++column)
        s.cell(c.passageRow[static_cast<std::size_t>(column - 1)], column).EastOpen = true;
    // The opening east of column 5 at exitRow is the way out: outThroughExit stands on it at row 4
    // and must step East.
    s.cell(c.exitRow, 5).EastOpen = true;
    for (const auto& door : c.doors)
        s.cell(door[0], door[1]).Room = RoomType::LockedDoor;
    if (c.keyRow)
        s.cell(c.keyRow, 1).Room = RoomType::KeyRoom;
    s.HasKey = c.hasKey;
    s.PlayerX = c.playerX;
    s.PlayerY = c.playerY;
    // Preset to a known value; the step is only compared when PlanStep reports a route.
    Step step = Step::North;
    ASSERT_EQ(PlanStep(s, step), c.found);
    if (c.found) {
        EXPECT_EQ(step, c.expected);
    }
}

// southToNextPassage: the player at column 2, row 2 has its column's passage at row 4, so the
// first step is South. throughDoorWithKey: holding the key, the door at row 3, column 2 no longer
// blocks the straight way East; noWayAtAll has neither key nor key room and finds no route.
INSTANTIATE_TEST_SUITE_P(
    Cases, BotRoute,
    testing::Values(
        RouteCase{"eastAlongPassage", {3, 3, 3, 3}, 3, {}, 0, false, 1, 3, true, Step::East},
        RouteCase{"northToPassage", {1, 1, 1, 1}, 1, {}, 0, false, 1, 3, true, Step::North},
        RouteCase{"southToPassage", {5, 5, 5, 5}, 5, {}, 0, false, 1, 3, true, Step::South},
        RouteCase{"outThroughExit", {1, 1, 1, 1}, 4, {}, 0, false, 5, 4, true, Step::East},
        RouteCase{"southToNextPassage", {2, 4, 2, 2}, 2, {}, 0, false, 2, 2, true, Step::South},
        // The door on the passage row of column 2 blocks every way: fetch the key.
        RouteCase{"keyFirst",
                  {3, 3, 3, 3},
                  3,
                  {{3, 2}, {1, 4}, {5, 4}},
                  5,
                  false,
                  1,
                  3,
                  true,
                  Step::South},
        RouteCase{"throughDoorWithKey", {3, 3, 3, 3}, 3, {{3, 2}}, 5, true, 1, 3, true, Step::East},
        RouteCase{"noWayAtAll", {3, 3, 3, 3}, 3, {{3, 2}}, 0, false, 1, 3, false, Step::North}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace gloam::sim
