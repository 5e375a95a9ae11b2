/*
 * Replays a recorded game through a real Game and checks it against the recording. ReplayView sits
 * between the game and an optional display. It forwards each call when a display exists and
 * meanwhile records what playback needs: which timers run or are frozen, whether the game ended or
 * asked to quit, and how many games started. Player builds the Game on that view, is started once
 * with start(), and then applies events with step() or advanceTo(), stopping at the first
 * difference. Verify runs a whole replay this way and compares the ending with the recorded one.
 */
#include "replay/Player.h"

#include "replay/Recorder.h"

#include <utility>

namespace gloam::replay {

// Calls are dropped when there is no display, so playback proceeds the same way with or without
// one.
void ReplayView::repaint()
{
    if (m_display)
        m_display->repaint();
}

void ReplayView::drawMapPanel()
{
    if (m_display)
        m_display->drawMapPanel();
}

void ReplayView::drawClock()
{
    if (m_display)
        m_display->drawClock();
}

void ReplayView::clearClock()
{
    if (m_display)
        m_display->clearClock();
}

void ReplayView::setVisible(Control control, bool visible)
{
    if (m_display)
        m_display->setVisible(control, visible);
}

void ReplayView::playSound(SoundName sound)
{
    if (m_display)
        m_display->playSound(sound);
}

// Starting clears the frozen flag, so a later thaw cannot revive a stale state.
void ReplayView::startGameTimer()
{
    m_gameTimer = true;
    m_gameFrozen = false;
    if (m_display)
        m_display->startGameTimer();
}

// Stopping also forgets a frozen state, so a timer stopped during a freeze stays off after
// thawTimers.
void ReplayView::stopGameTimer()
{
    m_gameTimer = m_gameFrozen = false;
    if (m_display)
        m_display->stopGameTimer();
}

void ReplayView::armDelayTimer(int milliseconds)
{
    m_delayTimer = true;
    m_delayFrozen = false;
    if (m_display)
        m_display->armDelayTimer(milliseconds);
}

void ReplayView::disableDelayTimer()
{
    m_delayTimer = m_delayFrozen = false;
    if (m_display)
        m_display->disableDelayTimer();
}

void ReplayView::showModal(ModalWindow window)
{
    if (m_display)
        m_display->showModal(window);
}

// Only recorded; the display is not told. step refuses every event once quitAsked reports it.
void ReplayView::quit()
{
    m_quit = true;
}

void ReplayView::gameEnded(const GameEnd& end)
{
    m_end = end;
    if (m_display)
        m_display->gameEnded(end);
}

void ReplayView::newGameStarting()
{
    ++m_gamesStarted;
    if (m_display)
        m_display->newGameStarting();
}

// Moves each running flag into its frozen counterpart and turns the running flags off.
void ReplayView::freezeTimers()
{
    m_gameFrozen = m_gameTimer;
    m_delayFrozen = m_delayTimer;
    m_gameTimer = m_delayTimer = false;
    if (m_display)
        m_display->freezeTimers();
}

// A timer that was running before the freeze comes back, and one started during the freeze stays
// on.
void ReplayView::thawTimers()
{
    m_gameTimer = m_gameTimer || m_gameFrozen;
    m_delayTimer = m_delayTimer || m_delayFrozen;
    m_gameFrozen = m_delayFrozen = false;
    if (m_display)
        m_display->thawTimers();
}

void ReplayView::stopSound()
{
    if (m_display)
        m_display->stopSound();
}

// The game is built on this view with a random source seeded from the replay's seed, so playback
// starts its draws from the same seed as the recorded game.
Player::Player(const Replay& replay, std::string_view gameData, GameView* display,
               ScoreFormatter scoreFormatter)
    : m_replay(replay), m_gameData(gameData), m_random(replay.seed), m_view(display),
      m_game(std::make_unique<Game>(m_view, m_random, std::move(scoreFormatter)))
{
}

std::optional<std::string> Player::start()
{
    // The title screen, then the game's welcome question: the draws start
    // from the seed there, as in the window.
    if (const auto error = ApplyEvent(*m_game, GameEvent::of(EventKind::Start), m_gameData))
        return error->message();
    return std::nullopt;
}

// Returns the time of the next unapplied event, or nullopt once every event has been applied.
std::optional<std::uint32_t> Player::nextTime() const
{
    if (m_next >= m_replay.events.size())
        return std::nullopt;
    return m_replay.events[m_next].ms;
}

// Compares CheckValue with the recorded check taken after exactly applied events, if there is one.
// Checks at lower counts are passed over, and when no check sits at this count the step passes.
bool Player::checkAt(std::size_t applied)
{
    const auto& checks = m_replay.checks;
    while (m_nextCheck < checks.size() && checks[m_nextCheck].events < applied)
        ++m_nextCheck;
    if (m_nextCheck >= checks.size() || checks[m_nextCheck].events != applied)
        return true;
    if (checks[m_nextCheck++].value == CheckValue(*m_game))
        return true;
    m_difference = "the state after this event is not the recorded one";
    m_differsAt = applied;
    return false;
}

Player::Step Player::step()
{
    if (m_next >= m_replay.events.size())
        return Step::Finished;
    const GameEvent& event = m_replay.events[m_next].event;
    if (m_view.end() || m_view.quitAsked()) {
        m_difference = "an event after the end of the game";
        // differsAt counts events from 1, so this names the event about to be applied.
        m_differsAt = m_next + 1;
        return Step::Differs;
    }
    // Only what the window could have delivered: a tick of a running timer
    // that the game does not ignore, never a start.
    const bool tickWithoutTimer = (event.kind == EventKind::GameTick && !m_view.gameTimerOn()) ||
                                  (event.kind == EventKind::DelayTick && !m_view.delayTimerOn());
    if (tickWithoutTimer || IgnoredTick(event, *m_game) || event.kind == EventKind::Start) {
        m_difference = "an event the game could not have taken then: " + EventText(event);
        m_differsAt = m_next + 1;
        return Step::Differs;
    }
    // A change in the count of games started while no end is recorded means this event began a new
    // game mid-replay.
    const int gamesBefore = m_view.gamesStarted();
    ApplyEvent(*m_game, event);
    ++m_next;
    // A replay is one game: a new game is recorded as a replay of its own,
    // so one cannot start before this one has ended.
    if (m_view.gamesStarted() != gamesBefore && !m_view.end()) {
        m_difference = "a new game within the replay";
        m_differsAt = m_next;
        return Step::Differs;
    }
    return checkAt(m_next) ? Step::Applied : Step::Differs;
}

// Applies every event due at or before ms and stops at the first difference. It returns Finished
// once all events are applied, and Applied when none were due.
Player::Step Player::advanceTo(std::uint32_t ms)
{
    Step last = Step::Applied;
    while (m_next < m_replay.events.size() && m_replay.events[m_next].ms <= ms) {
        last = step();
        if (last == Step::Differs)
            return last;
    }
    return m_next >= m_replay.events.size() ? Step::Finished : last;
}

// Plays the whole replay given only the replay and the game data. It verifies only when the game
// ends with the recorded outcome and score. The replayed score comes from the recorded end if
// there is one, otherwise from the game's state, so a refusal still reports how far the score got.
Verdict Verify(const Replay& replay, std::string_view gameData)
{
    Verdict verdict;
    verdict.recordedScore = replay.score;
    Player player(replay, gameData);
    if (const auto error = player.start()) {
        verdict.why = *error;
        return verdict;
    }
    for (;;) {
        const Player::Step step = player.step();
        if (step == Player::Step::Finished)
            break;
        if (step == Player::Step::Differs) {
            verdict.event = player.differsAt();
            verdict.why = player.difference();
            verdict.replayedScore =
                player.view().end() ? player.view().end()->score : player.game().state().Score;
            return verdict;
        }
    }
    const auto& end = player.view().end();
    verdict.replayedScore = end ? end->score : player.game().state().Score;
    if (!end)
        verdict.why = "the game does not end where the replay does";
    else if (end->outcome != replay.outcome)
        verdict.why = "the game ends as a " + std::string(OutcomeWord(end->outcome)) +
                      ", not as the recorded " + std::string(OutcomeWord(replay.outcome));
    else if (end->score != replay.score)
        verdict.why = "the game ends with another score";
    else
        verdict.verified = true;
    return verdict;
}

} // namespace gloam::replay
