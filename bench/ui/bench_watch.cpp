// What End costs while a replay is watched: every event left applied at
// once, each drawn on the main window as the game asks.  The replay is a
// whole game of ten minutes left to run out: the adventure started, then a
// countdown tick a second until the time is up.
#include "core/RulesVersion.h"
#include "replay/Replay.h"
#include "ui/GameDataText.h"
#include "ui/ReplayWatch.h"
#include "ui/screen/MainForm.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gloam;

replay::Replay timedOutGame()
{
    replay::Replay game;
    game.rules = RulesVersion;
    game.seed = 2741;
    game.events.push_back({0, GameEvent::of(EventKind::No)});
    for (std::uint32_t second = 1; second <= 600; ++second)
        game.events.push_back({second * 1000, GameEvent::of(EventKind::GameTick)});
    game.outcome = GameOutcome::Timeout;
    return game;
}

void BM_WatchJumpToEnd(benchmark::State& state)
{
    const std::string gameData = BuiltInGameData();
    const replay::Replay game = timedOutGame();
    MainForm form;
    for (auto _ : state) {
        ReplayWatch watch(game, gameData, form, nullptr, {});
        if (watch.start())
            state.SkipWithError("the game data was refused");
        watch.jumpToEnd();
        if (!watch.finished() || watch.differs())
            state.SkipWithError("the replay did not play to its end");
    }
    state.counters["events"] = double(game.events.size());
}
BENCHMARK(BM_WatchJumpToEnd)->Unit(benchmark::kMillisecond);

} // namespace
