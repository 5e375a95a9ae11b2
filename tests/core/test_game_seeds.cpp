// Seeds: every game a window seeds plays the simulator's game of that seed,
// the daily seed of a date, and the seeds a player may type.
#include "core/GameSeeds.h"
#include "data/DungeonGenerator.h"
#include "test_game_fixture.h"
#include "util/Seeds.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace gloam {
namespace {

// A view that starts the draws from each new game's seed, as the window does.
class SeedingView : public RecordingView {
public:
    explicit SeedingView(GameSeeds& seeds) : m_seeds(seeds) {}
    void newGameStarting() override { m_seeds.startGame(); }

private:
    GameSeeds& m_seeds;
};

// Every cell of the dungeon: room, passage east, treasure and loot.
std::string dungeonText(const GameState& s)
{
    std::ostringstream out;
    for (int r = 1; r <= GridSize; ++r)
        for (int c = 1; c <= GridSize; ++c) {
            const Cell& cell = s.cell(r, c);
            out << cell.Room << (cell.EastOpen ? '>' : '|') << cell.Treasure << '/' << cell.Loot
                << ' ';
        }
    return out.str();
}

// The simulator's first dungeon of seed (`dungeons --count 1 --seed`).
std::string generated(std::uint32_t seed)
{
    auto state = std::make_unique<GameState>();
    state->Tables = ShippedTables();
    SeededRandom rng(seed);
    GenerateDungeon(*state, rng);
    return dungeonText(*state);
}

// A seeded game beside the simulator's game of the same seed, on the same
// inputs: the welcome question answered, the first moves east.
TEST(GameSeeds, aChosenSeedPlaysTheSimulatorsGameAndTheReplayAFreshOne)
{
    constexpr std::uint32_t Seed = 2026;
    std::vector<std::uint32_t> fresh{777, 778};
    GameSeeds seeds([&] {
        const std::uint32_t next = fresh.front();
        fresh.erase(fresh.begin());
        return next;
    });
    seeds.chooseNext(Seed);
    auto seededView = std::make_unique<SeedingView>(seeds);
    auto seeded = std::make_unique<Game>(*seededView, seeds);
    // Draws from elsewhere before the game starts change nothing.
    seeds.draw();

    RecordingView plainView;
    SeededRandom plainRng(Seed);
    auto plain = std::make_unique<Game>(plainView, plainRng);
    for (Game* game : {seeded.get(), plain.get()}) {
        ASSERT_FALSE(game->Load(ShippedDocument()));
    }
    EXPECT_EQ(seeds.seed(), Seed);
    EXPECT_FALSE(seeds.daily());
    EXPECT_EQ(dungeonText(seeded->state()), generated(Seed));
    seededView->watch(seeded->state());
    plainView.watch(plain->state());
    for (Game* game : {seeded.get(), plain.get()}) {
        game->NoClicked();
        for (int i = 0; i < 3; ++i) {
            game->state().CanMove = true;
            game->KeyDown(KeyCode::Right);
            game->DelayTimerTick();
        }
    }
    EXPECT_EQ(dungeonText(seeded->state()), dungeonText(plain->state()));
    EXPECT_EQ(seeded->state().PlayerX, plain->state().PlayerX);
    EXPECT_EQ(seeded->state().PlayerY, plain->state().PlayerY);
    EXPECT_EQ(seededView->messages(), plainView.messages());
    EXPECT_EQ(seeds.draw(), plainRng.draw());

    // "Yes" on the replay question: a fresh seed, not the chosen one again.
    seeded->LoseGame();
    seeded->YesClicked();
    EXPECT_EQ(seeds.seed(), 777u);
    EXPECT_EQ(dungeonText(seeded->state()), generated(777));

    // The daily dungeon keeps its mark for its own game only.
    seeds.chooseNext(20261214, true);
    seeded->NewGameChosen();
    EXPECT_EQ(seeds.seed(), 20261214u);
    EXPECT_TRUE(seeds.daily());
    seeded->NewGameChosen();
    EXPECT_EQ(seeds.seed(), 778u);
    EXPECT_FALSE(seeds.daily());
}

// A new game from the menu mid-adventure leaves the running game as
// abandoned, once, and nothing of it in the new one.
TEST(NewGameChosen, midAdventureAbandonsTheRunningGame)
{
    RecordingView view;
    SeededRandom rng(5);
    Game fresh(view, rng);
    view.watch(fresh.state());
    ASSERT_FALSE(fresh.Load(ShippedDocument()));
    fresh.NoClicked();
    ASSERT_TRUE(fresh.gameTimerRunning());
    fresh.state().InEncounter = true;
    fresh.ShowCombatButtons(true);
    view.clearLog();

    fresh.NewGameChosen();
    ASSERT_EQ(view.endings().size(), 1u);
    EXPECT_EQ(view.endings().front().end.outcome, GameOutcome::Abandoned);
    EXPECT_FALSE(fresh.gameTimerRunning());
    EXPECT_FALSE(fresh.state().InEncounter);
    EXPECT_TRUE(fresh.promptShown());
    EXPECT_TRUE(fresh.state().AskingInstructions);
    const auto& log = view.log();
    EXPECT_NE(std::find(log.begin(), log.end(), "disarm"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "hide FightButton"), log.end());

    // At the welcome question there is nothing to abandon.
    fresh.NewGameChosen();
    EXPECT_EQ(view.endings().size(), 1u);
}

TEST(DailySeed, isTheUtcDateAsADecimalNumber)
{
    struct Case {
        int year, month, day;
        std::optional<std::uint32_t> seed;
    };
    const Case cases[] = {
        {2026, 12, 14, 20261214u},   {2024, 2, 29, 20240229u},    {2000, 2, 29, 20000229u},
        {1, 1, 1, 10101u},           {9999, 12, 31, 99991231u},   {2026, 2, 29, std::nullopt},
        {1900, 2, 29, std::nullopt}, {2026, 4, 31, std::nullopt}, {2026, 13, 1, std::nullopt},
        {2026, 0, 1, std::nullopt},  {2026, 1, 0, std::nullopt},  {0, 1, 1, std::nullopt},
        {10000, 1, 1, std::nullopt}, {-2026, 1, 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailySeed(c.year, c.month, c.day), c.seed)
            << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(DailyDate(20261214u), "2026-12-14");
    EXPECT_EQ(DailyDate(10101u), "0001-01-01");
}

TEST(ParseSeed, takesOnlyWholeNumbersInRange)
{
    const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
        {"0", 0u},
        {"42", 42u},
        {" \t 42\t ", 42u},
        {"007", 7u},
        {"4294967295", 4294967295u},
        {"4294967296", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1 2", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"1.0", std::nullopt},
        {"\xd9\xa3", std::nullopt}, // an Arabic-Indic digit
    };
    for (const auto& [text, seed] : cases)
        EXPECT_EQ(ParseSeed(text), seed) << '"' << text << '"';
}

} // namespace
} // namespace gloam
