/*
 * Runs whole games for the play command. PlaySession holds the random source, the game, the
 * simulated view and the bot, and playGame feeds the bot's choices through the view until the game
 * ends or a rule breaks. After each delivered event, afterEvent counts it and checks the
 * invariants, the countdown, an early program end and an event cap. The first failure it finds is
 * recorded by name. playOne carries one random stream from game to game, while playDealt resets
 * the view and random state from a seed per game and can record a replay.
 */
#include "Play.h"

#include "Invariants.h"

#include "replay/Codec.h"

namespace gloam::sim {

std::string_view ResultText(GameResult result)
{
    switch (result) {
    case GameResult::Win:
        return "win";
    case GameResult::Died:
        return "died";
    case GameResult::Timeout:
        return "timeout";
    case GameResult::Violation:
        return "violation";
    }
    // Reached only for a value outside the enumeration.
    return "unknown";
}

void PlaySummary::add(const GameRecord& record)
{
    ++games;
    scoreSum += record.score;
    switch (record.result) {
    case GameResult::Win:
        ++wins;
        break;
    case GameResult::Died:
        ++died;
        break;
    case GameResult::Timeout:
        ++timeout;
        break;
    case GameResult::Violation:
        ++violations;
        break;
    }
}

void WriteRecord(JsonWriter& json, const GameRecord& record)
{
    json.beginObject()
        .field("result", ResultText(record.result))
        .field("Score", record.score)
        .field("RoomsExplored", record.roomsExplored)
        .field("TreasureFound", record.treasureFound)
        .field("events", record.events);
    if (record.result == GameResult::Violation)
        json.field("violation", record.violation);
    json.endObject();
}

void WriteSummary(JsonWriter& json, const PlaySummary& summary)
{
    // Zero games give a mean of 0 instead of a division by zero, and zero seconds likewise give a
    // rate of 0.
    const double mean =
        summary.games > 0 ? summary.scoreSum / static_cast<double>(summary.games) : 0;
    const double rate =
        summary.seconds > 0 ? static_cast<double>(summary.games) / summary.seconds : 0;
    json.beginObject()
        .field("games", summary.games)
        .field("wins", summary.wins)
        .field("died", summary.died)
        .field("timeout", summary.timeout)
        .field("mean_score", mean)
        .field("violations", summary.violations);
    // The rate is written with no decimals, so 1234.56 games a second appears as 1235.
    json.key("games_per_second").value(rate, 0);
    json.endObject();
}

PlaySession::PlaySession(std::uint32_t seed, std::string_view gameData)
    : m_rng(seed), m_game(m_view, m_rng), m_gameData(gameData)
{
    // The view is tied to the game's state and keeps no sound record; playDealt repeats both steps
    // after replacing the view.
    m_view.attach(m_game.state());
    m_view.setRecordSounds(false);
}

std::optional<std::string> PlaySession::start()
{
    // A load error ends start-up with its message, before any invariant is checked.
    if (const auto error = m_game.Load(m_gameData))
        return error->message();
    // The invariants must already hold before the first event is delivered.
    if (const std::string broken = CheckInvariants(m_game.state(), m_view); !broken.empty())
        return "after start-up: " + broken;
    return std::nullopt;
}

bool PlaySession::ended() const
{
    // The game counts as ended when the Yes button shows and the game is not asking the
    // instructions question.
    return !m_game.state().AskingInstructions && m_view.visible(Control::YesButton);
}

GameResult PlaySession::resultOfEndedGame() const
{
    const GameState& s = m_game.state();
    // Health at or below zero means death whatever the message says. Otherwise a message starting
    // "You win!" is a win, and any other ending is a timeout.
    if (s.Health <= 0)
        return GameResult::Died;
    return s.MessageText.starts_with("You win!") ? GameResult::Win : GameResult::Timeout;
}

bool PlaySession::afterEvent(GameRecord& record, bool countdownTick)
{
    ++record.events;
    // After a violation, events are still counted, but the game is not allowed to go on.
    if (record.result == GameResult::Violation)
        return false;
    const GameState& s = m_game.state();
    // An overrun means a game-timer tick left TimeLeft at zero or below while the game timer stays
    // enabled.
    const bool countdownOverrun = countdownTick && s.TimeLeft <= 0 && m_view.gameTimer().enabled;
    // The cheap checks come first, and InvariantsHold is evaluated only when they pass. The worded
    // check runs only inside recordViolation.
    if (!countdownOverrun && !m_view.ended() && record.events <= EventLimit &&
        InvariantsHold(s, m_view))
        return true;
    // When recordViolation finds nothing to name, this returns true and play continues.
    return !recordViolation(record, countdownOverrun);
}

bool PlaySession::recordViolation(GameRecord& record, bool countdownOverrun) const
{
    // Named by the first rule that fails: the invariants, then the countdown,
    // the end of the program and the event limit.
    const GameState& s = m_game.state();
    std::string broken = CheckInvariants(s, m_view);
    if (broken.empty() && countdownOverrun)
        broken = "the countdown reached " + std::to_string(s.TimeLeft) + " and the game goes on";
    if (broken.empty() && m_view.ended())
        broken = "the program ended during a game";
    if (broken.empty() && record.events > EventLimit)
        broken = "the game did not end within " + std::to_string(EventLimit) + " events";
    if (broken.empty())
        return false;
    record.result = GameResult::Violation;
    // For example: "event 42: the program ended during a game".
    record.violation = "event " + std::to_string(record.events) + ": " + broken;
    return true;
}

GameRecord PlaySession::playOne()
{
    GameRecord record = playGame();
    // On to the next game: "yes" to the replay question, or a fresh start
    // after a broken game.
    if (record.result != GameResult::Violation && m_view.visible(Control::YesButton)) {
        m_view.deliver(m_game, GameEvent::of(EventKind::Yes));
        afterEvent(record);
    } else {
        m_game.NewGame();
    }
    return record;
}

GameRecord PlaySession::playDealt(std::int64_t index, std::uint32_t gameSeed)
{
    // Nothing of an earlier game may reach this one: no timer left armed, no
    // control left shown, no random state carried over.
    m_view = SimView();
    m_view.attach(m_game.state());
    m_view.setRecordSounds(false);
    m_rng = SeededRandom(gameSeed);
    // Setting the counter to index makes the input style and welcome answer in playGame depend on
    // the game's index, not on how many games this session played before.
    m_gamesPlayed = index;
    if (m_recordReplays) {
        m_recorder.begin(gameSeed);
        m_view.recordInto(&m_recorder);
    }
    m_game.NewGame();
    GameRecord record = playGame();
    // A replay is kept only for games that ended without a violation.
    if (auto replay = m_view.takeReplay(); replay && record.result != GameResult::Violation)
        record.replay = replay::EncodeStored(*replay);
    return record;
}

GameRecord PlaySession::playGame()
{
    GameRecord record;
    // n cycles through four input styles: 0 gives (false, false), 1 gives (false, true), 2 gives
    // (true, false) and 3 gives (true, true).
    const std::int64_t n = m_gamesPlayed++;
    const InputStyle style{(n / 2) % 2 == 1, n % 2 == 1};
    m_bot.newGame();

    // The welcome question: now and then the bot asks for the instructions.
    m_view.deliver(m_game, GameEvent::of(n % 3 == 0 ? EventKind::Yes : EventKind::No));
    // The bot answers yes to the welcome question when n is a multiple of 3, so games 0, 3, 6 and
    // so on also go through the instructions.
    bool ok = afterEvent(record);

    // The player takes a moment before each input.  A countdown tick in that
    // moment changes only the time left, so the bot keeps its choice; after
    // any other tick it looks again.
    std::optional<BotAction> chosen;
    TimerId ticked = TimerId::Game;
    const auto onTick = [&](TimerId id) {
        ticked = id;
        ok = afterEvent(record, id == TimerId::Game);
        return false;
    };
    while (ok && !ended()) {
        const BotAction action = chosen ? *chosen : m_bot.decide(m_game.state(), m_view);
        chosen.reset();
        if (action.kind != BotAction::Kind::Wait) {
            // A false result means a tick came during the thinking time. After a game-timer tick
            // the same action is kept for the next pass; after any other tick the bot decides
            // again.
            if (!m_view.runUntil(m_view.now() + ThinkMilliseconds, m_game, onTick)) {
                if (ticked == TimerId::Game)
                    chosen = action;
                continue;
            }
            // EventFor may give no event, but the step is still counted and checked as an event.
            if (const auto event = EventFor(m_game.state(), action, style))
                m_view.deliver(m_game, *event);
            ok = afterEvent(record);
        } else if (m_view.anyTimerEnabled()) {
            // Waiting fires the next due timer, and it counts as a countdown tick only when that
            // timer is the game timer.
            ok = afterEvent(record, m_view.fireNext(m_game) == TimerId::Game);
        } else {
            // With no input wanted and no timer running, the game could never move on, so this is
            // recorded as a violation.
            record.result = GameResult::Violation;
            record.violation = "event " + std::to_string(record.events) +
                               ": the game waits for nothing: no input wanted and no timer runs";
            ok = false;
        }
    }

    const GameState& s = m_game.state();
    // Only a clean end takes its result from the state; a violation keeps its recorded result. The
    // score and other figures are copied either way.
    if (ok)
        record.result = resultOfEndedGame();
    record.score = s.Score;
    record.roomsExplored = s.RoomsExplored;
    record.treasureFound = s.TreasureFound;
    record.timeLeft = s.TimeLeft;
    record.bestKillLevel = s.BestKillLevel;
    record.bestKillKind = s.BestKillKind;
    record.end = m_view.lastEnd();
    return record;
}

} // namespace gloam::sim
