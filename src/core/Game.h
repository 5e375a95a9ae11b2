// The game: its state and the handlers through which the window drives it.
// Every handler runs to completion, changes the state in place and tells the
// view what to show; timer ticks and player input are plain calls.
//
// The rules themselves are functions over the state in dungeon/ (movement,
// room entry) and encounters/ (combat, the monster's reply, the search).
// Game puts them in sequence, keeps the flow flags, owns the timers and is
// the only code that talks to the view.
#pragma once

#include "core/GameView.h"
#include "data/GameData.h"
#include "data/GameState.h"
#include "dungeon/Movement.h"
#include "util/Random.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gloam {

struct CombatAction;

// Writes a score as the player's locale writes numbers, in UTF-8; the window
// hands one in.
using ScoreFormatter = std::function<std::string(std::int32_t)>;

// Digits grouped in threes with separator and negativeSign in front: what a
// game writes when it is handed no formatter ("9,375", "-200").
ScoreFormatter GroupedInThrees(std::string separator = ",", std::string negativeSign = "-");

// Key codes the key-down handler understands.
namespace KeyCode {
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int F = 70;
inline constexpr int M = 77;
inline constexpr int P = 80;
// Both switch the pause on and off.
inline constexpr int Pause = 19;
inline constexpr int Space = 32;
} // namespace KeyCode

class Game {
public:
    Game(GameView& view, RandomSource& rng, ScoreFormatter scoreFormatter = {});

    GameState& state() { return m_state; }
    const GameState& state() const { return m_state; }

    // The start-up sequence: loads the game data document, shows the About
    // window as a title screen and starts the first new game.  A defective
    // document is refused before anything is shown.
    std::optional<LoadError> Load(std::string_view gameData);

    void NewGame();
    void StartAdventure();

    // The yes/no links, the Exit menu item and closing the main window.
    void YesClicked();
    void NoClicked();
    void ExitClicked();
    // A new game asked for from the window's menu: a game whose countdown
    // runs is told as abandoned, as Exit tells it, and the new game starts
    // at its welcome question.
    void NewGameChosen();

    // Input from the window.  Every key is swallowed, so no result.
    void KeyDown(int keyCode);
    void MouseUp(float x, float y);

    // The timers' ticks.
    void GameTimerTick();
    void DelayTimerTick();

    // The combat buttons' Click events (also the F, M and P keys).
    void FightButton();
    void MagicButton();
    void PotionButton();

    // The steps the handlers are made of, public so tests can drive them one
    // by one.
    void TryMove(std::int32_t newX, std::int32_t newY);
    void EnterRoom();
    void StartDelay();
    void MonsterTurn();
    void SearchRoom();
    void WinGame();
    void LoseGame();
    void ShowMessage(std::string_view text, int icon1, int icon2, int icon3);
    void ShowCombatButtons(bool visible);

    // The pause, possible only during an adventure (the countdown running).
    // PauseGame, ResumeGame and TogglePause are the player's: the Pause menu
    // item and the Pause and Space keys.  The Auto pair is the window's own,
    // for when it is minimised or another program takes the focus:
    // AutoResumeGame ends only a pause AutoPauseGame made, and the player
    // pausing during such a pause makes it the player's.  While paused every
    // handler but these and ExitClicked is ignored.
    void PauseGame();
    void ResumeGame();
    void TogglePause();
    void AutoPauseGame();
    void AutoResumeGame();
    bool paused() const { return m_state.Paused; }
    bool pausedAutomatically() const { return m_state.Paused && m_pausedAutomatically; }
    bool mayPause() const;

    // The score as the formatter writes it.
    std::string formatScore(std::int32_t score) const;

    // Whether the countdown is running and whether the yes/no links are up.
    bool gameTimerRunning() const { return m_gameTimerRunning; }
    bool promptShown() const { return m_promptShown; }

private:
    void show(const Message& message);
    void tell(const Outcome& outcome);
    void startGameTimer();
    void stopGameTimer();
    void showPrompt(bool shown);
    void endGame(bool won);
    // Movement stops for a room's encounter, with the blank panel over the
    // compass; it starts again once the room is finished.
    void haltPlayer();
    void releasePlayer();
    void enterLaterVisit();
    void enterFirstVisit();
    // Tells the view how the game ended, with the score a game ending now
    // would have.
    void reportEnd(GameOutcome outcome);
    void showCombatPrompt();
    void afterAction(const CombatAction& action, Control button);
    void pause(bool automatic);

    GameState m_state;
    GameView& m_view;
    RandomSource& m_rng;
    ScoreFormatter m_scoreFormatter;
    bool m_gameTimerRunning = false;
    bool m_promptShown = false;
    bool m_pausedAutomatically = false;
    // Where messages built from pieces are put together before they are shown.
    std::string m_text;
};

// Every game starts with ten minutes on the clock.
inline constexpr std::int32_t StartingSeconds = 600;
// The points for leaving the dungeon through the exit.
inline constexpr std::int32_t ExitBonus = 5000;

// The score of a game that ends now: 5 per second left (negative time counts
// against it), 100 per room explored up to 10, 200 per treasure up to 5, and
// 5000 for reaching the exit.
std::int32_t ScoreFor(const GameState& state, bool won);

// The points of each of the score's four parts for a game that ended with
// timeLeft seconds, rooms explored and treasure found as counted, won or
// not; their sum, held to 32 bits, is the score.
struct ScorePoints {
    std::int64_t time = 0;
    std::int64_t rooms = 0;
    std::int64_t treasure = 0;
    std::int64_t exit = 0;
    std::int64_t sum() const { return time + rooms + treasure + exit; }
};
ScorePoints PointsFor(std::int32_t timeLeft, std::int32_t rooms, std::int32_t treasure, bool won);

} // namespace gloam
