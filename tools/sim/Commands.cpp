#include "Commands.h"

#include "Json.h"
#include "Play.h"
#include "Script.h"
#include "StateJson.h"

#include "core/GameState.h"
#include "core/Random.h"
#include "dungeon/DungeonGenerator.h"
#include "dungeon/GameData.h"

#include <ctime>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace gloam::sim {

int RunDungeons(const Options& options, std::string_view gameData, std::ostream& out,
                std::ostream& err)
{
    // The state is large; it lives on the heap.
    auto state = std::make_unique<GameState>();
    if (const auto error = LoadGameData(gameData, state->Tables)) {
        err << error->message() << '\n';
        return 1;
    }
    SeededRandom rng(options.seed);
    JsonWriter json;
    for (std::int64_t i = 0; i < options.count; ++i) {
        GenerateDungeon(*state, rng);
        WriteDungeon(json, *state);
        out << json.str() << '\n';
        json.clear();
    }
    out.flush();
    return 0;
}

int RunPlay(const Options& options, std::string_view gameData, std::ostream& out, std::ostream& err)
{
    auto session = std::make_unique<PlaySession>(options.seed, gameData);
    if (const auto error = session->start()) {
        err << *error << '\n';
        return 1;
    }
    // Broken games are told on stderr too, so --quiet does not hide them.
    constexpr int ViolationsTold = 20;
    PlaySummary summary;
    JsonWriter json;
    // Speed is told per second of processor time, which other programs on a
    // busy machine do not distort.
    const std::clock_t begin = std::clock();
    for (std::int64_t i = 0; i < options.games; ++i) {
        const GameRecord record = session->playOne();
        summary.add(record);
        if (record.result == GameResult::Violation && summary.violations <= ViolationsTold)
            err << "game " << i + 1 << ": " << record.violation << '\n';
        if (!options.quiet) {
            WriteRecord(json, record);
            out << json.str() << '\n';
            json.clear();
        }
    }
    summary.seconds = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
    WriteSummary(json, summary);
    out << json.str() << '\n';
    out.flush();
    return summary.violations > 0 ? 1 : 0;
}

int RunScript(const Options& options, std::string_view gameData, std::istream& in,
              std::ostream& out)
{
    auto session = std::make_unique<ScriptSession>(options.seed, gameData);
    std::string line;
    while (std::getline(in, line)) {
        out << session->run(line) << '\n';
        // Whoever drives the script waits for each answer.
        out.flush();
    }
    return 0;
}

} // namespace gloam::sim
