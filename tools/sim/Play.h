// The `play` command: complete games by the built-in bot on a simulated
// clock, with the invariants checked after every event.
#pragma once

#include "Bot.h"
#include "Json.h"
#include "SimView.h"

#include "core/Game.h"
#include "util/Random.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gloam::sim {

enum class GameResult { Win, Died, Timeout, Violation };
std::string_view ResultText(GameResult result);

// One finished game as the bot played it; the output names the numbers as
// the game does (Score, RoomsExplored, TreasureFound).
struct GameRecord {
    GameResult result = GameResult::Timeout;
    std::int32_t score = 0;
    std::int32_t roomsExplored = 0;
    std::int32_t treasureFound = 0;
    std::int32_t timeLeft = 0;
    std::int32_t bestKillLevel = 0, bestKillKind = 0; // the strongest kill, level 0 for none
    std::int64_t events = 0;
    std::string violation; // what broke, when result is Violation
    std::string replay;    // the game's replay as stored, when recorded
    GameEnd end;           // the game as it told its end (not for a violation)
};

struct PlaySummary {
    std::int64_t games = 0, wins = 0, died = 0, timeout = 0, violations = 0;
    double scoreSum = 0;
    double seconds = 0;
    void add(const GameRecord& record);
};

void WriteRecord(JsonWriter& json, const GameRecord& record);
void WriteSummary(JsonWriter& json, const PlaySummary& summary);

class PlaySession {
public:
    // The bot thinks this long before each input.
    static constexpr int ThinkMilliseconds = 300;
    // A game that takes more events than this never ends: a fault of the rules.
    static constexpr std::int64_t EventLimit = 1'000'000;

    PlaySession(std::uint32_t seed, std::string_view gameData);
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Loads the game data and brings up the first welcome question; returns
    // why the document was refused, if it was.
    std::optional<std::string> start();
    // Plays one game from the welcome question to the end and answers "yes"
    // to the replay question, so the next game can follow: one random stream
    // runs through all the games of the session.
    GameRecord playOne();
    // Plays game number `index` of a deal on its own: a fresh window, a new
    // game drawn from `gameSeed` alone, and the bot's habits for that number.
    // Its record depends on nothing but the two, whatever was played before.
    GameRecord playDealt(std::int64_t index, std::uint32_t gameSeed);

    const GameState& state() const { return m_game.state(); }

    // Every dealt game from now on carries its replay (GameRecord::replay).
    void recordReplays(bool on) { m_recordReplays = on; }

private:
    // From the welcome question to the end of the game.
    GameRecord playGame();
    // Counts the event and checks the invariants; false once one is broken.
    // After a countdown tick the time left must be above 0 unless the game
    // has ended.
    bool afterEvent(GameRecord& record, bool countdownTick = false);
    // Marks the game broken, with what broke at its latest event; false when
    // on a closer look nothing did.
    bool recordViolation(GameRecord& record, bool countdownOverrun) const;
    bool ended() const;
    GameResult resultOfEndedGame() const;

    SeededRandom m_rng;
    SimView m_view;
    Game m_game;
    Bot m_bot;
    std::string_view m_gameData;
    std::int64_t m_gamesPlayed = 0;
    bool m_recordReplays = false;
    replay::Recorder m_recorder;
};

} // namespace gloam::sim
