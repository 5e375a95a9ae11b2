#include "Commands.h"

#include "Deal.h"
#include "Json.h"
#include "Play.h"
#include "Record.h"
#include "Script.h"
#include "StateJson.h"

#include "data/DungeonGenerator.h"
#include "data/GameData.h"
#include "data/GameState.h"
#include "records/Locations.h"
#include "util/Random.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace gloam::sim {

namespace {

// Writes one line; false when the output refused it.  errno is cleared first
// so that a failure is told with its own reason, not a stale one.
bool writeLine(std::ostream& out, std::string_view line)
{
    errno = 0;
    out << line << '\n';
    return out.good();
}

bool flushed(std::ostream& out)
{
    errno = 0;
    out.flush();
    return out.good();
}

int writeFailed(std::ostream& err)
{
    const int reason = errno;
    err << "gloamreach-sim: cannot write the output";
    if (reason != 0)
        err << ": " << std::strerror(reason);
    err << '\n';
    return 1;
}

enum class LineRead { Line, TooLong, End };

// Reads one line into `buffer` (of the bound plus one bytes) without ever
// holding more than the bound: a longer line is skipped to its end.
LineRead readBoundedLine(std::istream& in, std::vector<char>& buffer, std::string_view& line)
{
    in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto read = static_cast<std::size_t>(in.gcount());
    if (in.fail()) {
        if (read == 0 || in.bad())
            return LineRead::End;
        in.clear();
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        return LineRead::TooLong;
    }
    // gcount counts the line break when there was one.
    line = std::string_view(buffer.data(), in.eof() ? read : read - 1);
    return LineRead::Line;
}

} // namespace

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
        if (!writeLine(out, json.str()))
            return writeFailed(err);
        json.clear();
    }
    return flushed(out) ? 0 : writeFailed(err);
}

int RunPlay(const Options& options, std::string_view gameData, std::ostream& out, std::ostream& err)
{
    // Broken games are told on stderr too, so --quiet does not hide them.
    constexpr int ViolationsTold = 20;
    PlaySummary summary;
    JsonWriter json;
    bool written = true;
    std::unique_ptr<PlayRecorder> recorder;
    if (options.record) {
        const std::string folder = records::defaultDataFolder();
        if (folder.empty()) {
            err << "gloamreach-sim: no place for the score store: neither XDG_DATA_HOME nor HOME "
                   "is an absolute path\n";
            return 1;
        }
        recorder = std::make_unique<PlayRecorder>(folder);
    }
    const auto tell = [&](const GameRecord& record) {
        summary.add(record);
        if (record.result == GameResult::Violation && summary.violations <= ViolationsTold)
            err << "game " << summary.games << ": " << record.violation << '\n';
        if (!options.quiet)
            WriteRecord(json, record);
        if (recorder) {
            // Recorded games are always dealt, so each has a seed of its own.
            const std::uint32_t seed = DealtSeed(options.seed, summary.games - 1);
            written = recorder->add(record, seed, options.quiet ? nullptr : &json.str(), out);
        } else if (!options.quiet) {
            written = writeLine(out, json.str());
        }
        json.clear();
        return written;
    };

    if (options.jobs > 0) {
        // Threads share the machine, so the speed of a deal is its wall time.
        const auto begin = std::chrono::steady_clock::now();
        if (const auto error = PlayDeal(options.seed, gameData, options.games, options.jobs, tell,
                                        options.record)) {
            err << *error << '\n';
            return 1;
        }
        summary.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    } else {
        auto session = std::make_unique<PlaySession>(options.seed, gameData);
        if (const auto error = session->start()) {
            err << *error << '\n';
            return 1;
        }
        // Speed is told per second of processor time, which other programs on
        // a busy machine do not distort.
        const std::clock_t begin = std::clock();
        // A recorded game must be playable again from its seed alone, so
        // recorded games are dealt as --jobs deals them, one after another.
        session->recordReplays(options.record);
        const auto next = [&](std::int64_t i) {
            return options.record ? session->playDealt(i, DealtSeed(options.seed, i))
                                  : session->playOne();
        };
        for (std::int64_t i = 0; i < options.games && tell(next(i)); ++i) {
        }
        summary.seconds = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
    }
    if (recorder && written)
        written = recorder->flush(out);
    if (recorder && !recorder->problem().empty()) {
        err << "gloamreach-sim: the games could not be stored: " << recorder->problem() << '\n';
        return 1;
    }
    if (!written)
        return writeFailed(err);
    WriteSummary(json, summary);
    if (!writeLine(out, json.str()) || !flushed(out))
        return writeFailed(err);
    return summary.violations > 0 ? 1 : 0;
}

int RunScript(const Options& options, std::string_view gameData, std::istream& in,
              std::ostream& out, std::ostream& err)
{
    auto session = std::make_unique<ScriptSession>(options.seed, gameData);
    std::vector<char> buffer(ScriptSession::MaxLineBytes + 1);
    std::string_view line;
    for (;;) {
        const LineRead read = readBoundedLine(in, buffer, line);
        if (read == LineRead::End)
            break;
        const std::string answer =
            read == LineRead::Line ? session->run(line) : ScriptSession::lineTooLong();
        // Whoever drives the script waits for each answer.
        if (!writeLine(out, answer) || !flushed(out))
            return writeFailed(err);
    }
    return 0;
}

} // namespace gloam::sim
