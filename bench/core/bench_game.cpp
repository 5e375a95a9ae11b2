// Room entry and a whole encounter: fight until the room has been searched.
#include "core/Game.h"
#include "data/GameData.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

namespace gloam {
namespace {

// Every view hook does nothing, so Game runs its rules with no drawing, sound, timers or windows.
class SilentView : public GameView {
public:
    void repaint() override {}
    void drawMapPanel() override {}
    void drawClock() override {}
    void clearClock() override {}
    void setVisible(Control, bool) override {}
    void playSound(SoundName) override {}
    void startGameTimer() override {}
    void stopGameTimer() override {}
    void armDelayTimer(int) override {}
    void disableDelayTimer() override {}
    void showModal(ModalWindow) override {}
    void quit() override {}
};

// A load error yields default tables, and an empty name for the first room then means failure, so
// callers get null and skip.
const GameTables* shippedTables()
{
    static const GameTables tables = [] {
        std::ifstream in(GLOAM_GAMEDATA_PATH, std::ios::binary);
        const std::string document((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        GameTables loaded;
        return LoadGameData(document, loaded) ? GameTables{} : loaded;
    }();
    return tables.RoomTable[0].Name.empty() ? nullptr : &tables;
}

// A fresh first visit of `type` at the middle of the grid, with a player who
// is always fit enough to finish the fight.
void prepare(GameState& s, int type)
{
    s.Health = 100;
    s.WeaponLevel = s.ArmorLevel = s.SpellLevel = 3;
    s.ManaCrystals = 1;
    s.Potions = 3;
    s.TimeLeft = 600;
    s.HasMap = false;
    s.HasKey = true;
    s.CanMove = true;
    s.InEncounter = false;
    s.PlayerX = 3;
    s.PlayerY = 3;
    s.BestKillLevel = 0;
    // The player's cell is overwritten on every call, so each iteration meets the same room again,
    // with its treasure starting at the type's TreasureMin.
    s.playerCell() = Cell{type, false, false, s.Tables.room(type).TreasureMin, 0};
}

void runEncounter(Game& game)
{
    GameState& s = game.state();
    game.EnterRoom();
    // The silent view never fires the delay timer, so each tick is driven by hand. The loop ends
    // only when the game clears InEncounter.
    while (s.InEncounter) {
        game.DelayTimerTick(); // the prompt, or the search once the room is clear
        if (s.InEncounter && s.MonsterCount > 0) {
            // Health is refilled before every fight, so the player cannot die and end the
            // encounter early.
            s.Health = 100;
            game.FightButton();
        }
    }
}

void BM_EnterRoom(benchmark::State& bench)
{
    const GameTables* tables = shippedTables();
    if (!tables) {
        bench.SkipWithError("the shipped game data could not be loaded");
        return;
    }
    SilentView view;
    SeededRandom rng(1);
    Game game(view, rng);
    // Each benchmark copies the tables into its own game's state.
    game.state().Tables = *tables;
    // One run per RoomType given with Arg below.
    const int type = static_cast<int>(bench.range(0));
    for (auto _ : bench) {
        prepare(game.state(), type);
        game.EnterRoom();
        benchmark::DoNotOptimize(game.state().MonsterCount);
    }
}
BENCHMARK(BM_EnterRoom)
    ->Arg(RoomType::Hallway)
    ->Arg(RoomType::KeepersDen)
    ->Arg(RoomType::DarkTemple)
    ->Arg(RoomType::Cave);

void BM_EnterRoomAndEncounter(benchmark::State& bench)
{
    const GameTables* tables = shippedTables();
    if (!tables) {
        bench.SkipWithError("the shipped game data could not be loaded");
        return;
    }
    SilentView view;
    SeededRandom rng(2);
    Game game(view, rng);
    game.state().Tables = *tables;
    const int type = static_cast<int>(bench.range(0));
    for (auto _ : bench) {
        prepare(game.state(), type);
        runEncounter(game);
        benchmark::DoNotOptimize(game.state().MessageText);
    }
    // One item is one whole encounter, from entering the room to the end of the search.
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_EnterRoomAndEncounter)
    ->Arg(RoomType::Hallway)
    ->Arg(RoomType::Clearing)
    ->Arg(RoomType::KeepersDen)
    ->Arg(RoomType::DarkTemple);

} // namespace
} // namespace gloam
