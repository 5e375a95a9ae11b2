// Plays a replay through the real rules.  The player owns the game it plays
// and a view that keeps the timers' state; a window watching the replay
// passes its own view as display, which then gets every request too, and
// moves the replay on with advanceTo(ms) as its clock runs.  Verify plays a
// replay to its end with no display and tells whether it is the game it
// claims to be.
#pragma once

#include "replay/Replay.h"
#include "util/Random.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gloam::replay {

// The view a replay is played on: knows which timers run, so that only
// ticks the window could have delivered are applied, and what the end of
// the game was.  Forwards every request to display, when there is one.
class ReplayView : public GameView {
public:
    explicit ReplayView(GameView* display = nullptr) : m_display(display) {}

    void repaint() override;
    void drawMapPanel() override;
    void drawClock() override;
    void clearClock() override;
    void setVisible(Control control, bool visible) override;
    void playSound(SoundName sound) override;
    void startGameTimer() override;
    void stopGameTimer() override;
    void armDelayTimer(int milliseconds) override;
    void disableDelayTimer() override;
    void showModal(ModalWindow window) override;
    void quit() override;
    void gameEnded(const GameEnd& end) override;
    void newGameStarting() override;
    void freezeTimers() override;
    void thawTimers() override;
    void stopSound() override;

    bool gameTimerOn() const { return m_gameTimer; }
    bool delayTimerOn() const { return m_delayTimer; }
    const std::optional<GameEnd>& end() const { return m_end; }
    bool quitAsked() const { return m_quit; }
    int gamesStarted() const { return m_gamesStarted; }

private:
    GameView* m_display;
    bool m_gameTimer = false, m_delayTimer = false;
    bool m_gameFrozen = false, m_delayFrozen = false;
    bool m_quit = false;
    int m_gamesStarted = 0;
    std::optional<GameEnd> m_end;
};

class Player {
public:
    // The replay and the game data document must outlive the player.  A
    // window watching the replay hands in its score formatter, so that the
    // messages read as the player's own games do.
    Player(const Replay& replay, std::string_view gameData, GameView* display = nullptr,
           ScoreFormatter scoreFormatter = {});
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Loads the game data and starts the game at its welcome question; why
    // the document was refused, if it was.
    std::optional<std::string> start();

    // What one step did: applied the event, or found the replay differing
    // from the game (an event the game could not have taken then, a check
    // value that does not match, events after the end).
    enum class Step { Applied, Differs, Finished };
    Step step();
    // Applies every event due at or before ms; stops at a difference.
    Step advanceTo(std::uint32_t ms);

    // The number of events applied so far, and the time of the next one.
    std::size_t position() const { return m_next; }
    std::optional<std::uint32_t> nextTime() const;
    const Game& game() const { return *m_game; }
    // For a window to give the game its screen's anchors before start().
    Game& game() { return *m_game; }
    const ReplayView& view() const { return m_view; }
    // Why the last step differed, and at which event (from 1).
    const std::string& difference() const { return m_difference; }
    std::size_t differsAt() const { return m_differsAt; }

private:
    bool checkAt(std::size_t applied);

    const Replay& m_replay;
    std::string_view m_gameData;
    SeededRandom m_random;
    ReplayView m_view;
    std::unique_ptr<Game> m_game;
    std::size_t m_next = 0;
    std::size_t m_nextCheck = 0;
    std::string m_difference;
    std::size_t m_differsAt = 0;
};

// What playing a replay to its end found.
struct Verdict {
    bool verified = false;
    // For a replay that differs: the event (from 1) at which the game first
    // left the recording, and why; 0 when only the end differs.
    std::size_t event = 0;
    std::string why;
    std::int32_t recordedScore = 0;
    std::int32_t replayedScore = 0;
};

// The replay must be of this program's rules version (see Codec's reading).
Verdict Verify(const Replay& replay, std::string_view gameData);

} // namespace gloam::replay
