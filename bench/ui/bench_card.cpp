// Drawing a run card at design size from a busy run (every room entered, a
// path through all of them, a kill, a find and a trap in many), and
// enlarging it for a PNG: what the card window and --card wait for after the
// summary.
#include "ui/card/RunCard.h"
#include "ui/pixel/GameFont.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gloam;

replay::RunSummary busyRun()
{
    replay::RunSummary run;
    run.seed = 4'294'967'295u;
    for (int column = 1; column <= GridSize; ++column)
        for (int step = 1; step <= GridSize; ++step) {
            const int row = column % 2 ? step : GridSize + 1 - step;
            const replay::Place p{row, column};
            run.path.push_back(p);
            auto& cell = run.known[std::size_t(row - 1)][std::size_t(column - 1)];
            cell.visited = true;
            cell.roomIcon = Icon::Player;
            run.kills.push_back({p, 1 + (row + column) % 7, 1 + row % 3, "Grand Dragon"});
            if ((row + column) % 3 == 0)
                run.treasure.push_back({p, 1});
            if ((row + column) % 5 == 0)
                run.traps.push_back(p);
        }
    run.exit = replay::Place{3, 5};
    run.end.outcome = GameOutcome::Death;
    run.end.score = 3815;
    run.end.killLevel = 7;
    run.end.killName = "Grand Dragon";
    run.slainBy = "Black Sorcerer";
    return run;
}

void BM_DrawRunCard(benchmark::State& state)
{
    installGameFonts();
    const replay::RunSummary run = busyRun();
    const ScoreFormatter score = GroupedInThrees();
    for (auto _ : state) {
        QImage card = DrawRunCard(run, QStringLiteral("2026-12-14 08:05"), score);
        benchmark::DoNotOptimize(card.constBits());
    }
}
BENCHMARK(BM_DrawRunCard)->Unit(benchmark::kMicrosecond);

void BM_EnlargeRunCardForPng(benchmark::State& state)
{
    installGameFonts();
    const QImage card = DrawRunCard(busyRun(), QString(), {});
    for (auto _ : state) {
        QImage large = EnlargedPicture(card, 2);
        benchmark::DoNotOptimize(large.constBits());
    }
}
BENCHMARK(BM_EnlargeRunCardForPng)->Unit(benchmark::kMicrosecond);

} // namespace
