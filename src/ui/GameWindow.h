// The game's window with everything behind it, built and connected in one
// place: the random source, the sound player, the main window, the view that
// carries out the game's requests, and the game.  The program makes one that
// deals every game a seed of its own; the window's tests make theirs with a
// seeded random source and no sound.
#pragma once

#include "core/Game.h"
#include "core/GameEvent.h"
#include "core/GameSeeds.h"
#include "records/ScoreStore.h"
#include "replay/Recorder.h"
#include "ui/AutoPause.h"
#include "ui/KeyBindings.h"
#include "ui/PlayerKeys.h"
#include "ui/QtGameView.h"
#include "ui/ReplayWatch.h"
#include "ui/ScoreKeeper.h"
#include "ui/WindowSize.h"
#include "ui/screen/MainForm.h"
#include "ui/sound/SoundPlayer.h"
#include "ui/windows/CardOpener.h"
#include "util/Random.h"

#include <QAction>
#include <QElapsedTimer>
#include <QIcon>
#include <QSettings>

#include <array>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace gloam {

// The program's icon for the windows' frames and task bars; every window
// shows it.
QIcon programIcon();

// Where the game keeps its settings: $XDG_CONFIG_HOME/gloamreach/, the file
// openSettings() (ui/desktop/Settings.h) opens.
inline constexpr const char* SettingsOrganisation = "gloamreach";
inline constexpr const char* SettingsApplication = "gloamreach";

class GameWindow {
public:
    // seeds makes every draw of the game and starts them afresh from each
    // new game's seed, which is recorded with the game; sounds, when given,
    // plays its sound effects; scoreFormatter writes the score (digits
    // grouped in threes when none is given).  Every game is handed to the
    // score store the moment it ends, and written without holding up the
    // window.
    GameWindow(std::unique_ptr<GameSeeds> seeds, std::unique_ptr<SoundPlayer> sounds,
               ScoreFormatter scoreFormatter = {});
    // The same with one random source drawn on from game to game: no game
    // has a seed (0 is recorded), and a seed chosen from the menu is not
    // played.  For tests that pin the draws down.
    GameWindow(std::unique_ptr<RandomSource> random, std::unique_ptr<SoundPlayer> sounds,
               ScoreFormatter scoreFormatter = {});

    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Loads the game data document, shows the title screen and, once it is
    // closed, the main window with the first game.  A defective document is
    // refused before anything is shown.
    std::optional<LoadError> start(std::string_view gameData);

    MainForm& form() { return m_form; }
    QtGameView& view() { return m_view; }
    Game& game() { return m_game; }
    SoundPlayer* sounds() { return m_sounds.get(); }
    WindowSize& windowSize() { return m_windowSize; }
    // The player's games, in the data folder ($XDG_DATA_HOME/gloamreach).
    records::ScoreStore& scoreStore() { return m_keeper.store(); }
    ScoreKeeper& scoreKeeper() { return m_keeper; }
    // The game last stored, if any was: written by the score keeper's own
    // thread a moment after the game ends (ScoreKeeper::finishWrites waits).
    std::optional<std::int64_t> lastRecorded() const { return m_lastRecorded; }
    // Every game's seed, when the window was given seeds.
    GameSeeds* seeds() const { return m_seeds; }

    // A new game now, with seed, or with today's daily dungeon (the seed of
    // the current UTC date).  A game whose countdown runs is recorded as
    // abandoned, as Exit records it.
    void newGameWithSeed(std::uint32_t seed);
    void newDailyGame();
    // "New game with seed...": asks for the seed in a small window; a game
    // starts only once a good one is given, cancelling changes nothing.
    void askSeed();
    // "New game" and Ctrl+N.  From the menu or a key, a new game over a
    // running adventure is asked first (its progress would be lost); "no"
    // changes nothing.  Daily dungeon and the seed window ask the same.
    void newGame();
    // The Keys window: every command with its keys, where the player
    // chooses keys of their own.
    void showKeys();
    // The keys the player plays with, and where they are kept.
    const KeyMap& keyMap() const { return m_keys.map(); }
    PlayerKeys& playerKeys() { return m_keys; }
    // The words under "Paused" on the card: how the game goes on, and which
    // dungeon it is when one was chosen.
    PauseCardText pauseCardText() const;

    // Whether a finished game that enters the top ten opens the high-score
    // table by itself, over the end message (on unless switched off).
    void setShowsNewHighScores(bool on) { m_showsNewHighScores = on; }

    // What telling the player that scores cannot be saved, or that the
    // settings file was moved aside, does; by default a message box over the
    // main window that does not wait to be closed.
    void setProblemHandler(std::function<void(const QString&)> handler);

    // Shows the high-score window over the main window and returns once it
    // is closed; the countdown runs on meanwhile.  highlight names the game
    // to light up (a game just recorded); without it the latest game is lit.
    void showHighScores(std::optional<std::int64_t> highlight = std::nullopt);
    // The same for the statistics window.
    void showStatistics();

    // Plays replay back in the main window at its recorded pace, over the
    // player's own game, which waits where it was and is shown again when
    // the watch ends (Escape).  Nothing of the replay is stored.  Only while
    // no adventure runs; why not, if it cannot be watched.  gameData is the
    // game data document (the one start() loaded when none is given).
    std::optional<std::string> watch(replay::Replay replay, std::string_view gameData = {});
    // The game data document replays are watched with when none is given;
    // start() sets it.
    void setWatchGameData(std::string gameData) { m_gameData = std::move(gameData); }
    // Whether a replay may be watched now: no adventure runs and none is
    // being watched.
    bool mayWatch() const;
    ReplayWatch* watching() const { return m_watch.get(); }
    // Ends the watch, if any, and shows the player's game again.
    void stopWatching();

    // Whether the game's sounds are heard: the "Sound" item of the options
    // menu and Ctrl+M switch it, and the choice is kept in the settings.
    bool soundOn() const;
    void setSoundOn(bool on);
    QAction* soundAction() const { return m_soundAction; }
    // "Pause": ticked while the game is paused, offered during an adventure.
    QAction* pauseAction() const { return m_pauseAction; }
    // Pauses the game while the window is in the background.
    AutoPause& autoPause() { return m_autoPause; }

    // The one door of the player's input and the window's timers to the
    // game: clicks, keys, ticks and the automatic pause all come here as
    // events.  When every game has a seed, each is recorded from here as a
    // replay, stored with the game.
    void apply(const GameEvent& event);
    // The Exit item and the close box, and any other way of asking the
    // program to end: a running adventure is stored as abandoned, then the
    // window closes and the event loop ends.  Once, however it is asked.
    void exitGame();
    // The same storing when the display has gone: nothing is drawn or
    // closed, and the store has written the game when this returns.
    void keepGameAsDisplayIsLost();

private:
    // Shows a stored game's run card over parent (a score window).
    CardOpener cardOpener(QWidget* parent);
    void endWatch();
    std::optional<LoadError> deliver(const GameEvent& event, std::string_view gameData = {});
    // The player's pause: on when off, off when on.
    void togglePause();
    // Every key of the key table (ui/KeyBindings.h) the main window hears.
    void keyPressed(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    // Whether a new game may replace what is on screen: at once when no
    // adventure runs, else once the player says so.
    bool mayDropAdventure();
    // Gives a menu item the key of command to show beside it.
    void showKey(QAction* item, KeyCommand command);
    // The menu's keys and the buttons' spoken names, after the keys changed.
    void keysChanged();
    // "yes" or "no" by key: only while the question's links are shown.
    void answer(Control link);
    void recordGame(const GameEnd& end);
    void gameStored(std::int64_t id);
    // The random source and, when it deals seeds, the same object as seeds.
    struct Source {
        std::unique_ptr<RandomSource> random;
        GameSeeds* seeds = nullptr;
    };
    static Source seeded(std::unique_ptr<GameSeeds> seeds);
    GameWindow(Source source, std::unique_ptr<SoundPlayer> sounds, ScoreFormatter scoreFormatter);

    // In this order: each is built from those before it.  A settings file
    // that cannot be read is moved aside before anything reads it.
    QString m_settingsProblem;
    PlayerKeys m_keys;
    std::unique_ptr<RandomSource> m_random;
    GameSeeds* m_seeds; // m_random itself, when every game is seeded
    std::unique_ptr<SoundPlayer> m_sounds;
    ScoreKeeper m_keeper;
    MainForm m_form;
    QtGameView m_view;
    Game m_game;
    QAction* m_soundAction = nullptr;
    QAction* m_pauseAction = nullptr;
    // The combat buttons' and answers' spoken names with the usual keys.
    std::array<QString, 5> m_buttonNames;
    bool m_showsNewHighScores = true;
    std::optional<std::int64_t> m_lastRecorded;
    bool m_rankAwaited = false; // the game handed to the store may open the table
    std::function<void(const QString&)> m_tellProblem;
    bool m_exiting = false;
    // The game being recorded, its clock, and how deep in handling an event
    // the window is: events that arrive while another is handled (a tick
    // while the Instructions window is open) are ones the game ignores
    // there, and are not recorded, since played back after the event they
    // interrupted they would not be.
    replay::Recorder m_recorder;
    QElapsedTimer m_gameClock;
    int m_handling = 0;
    // The game data document start() loaded, for the replays watched.
    std::string m_gameData;
    // The replay being watched, and what it covered of the player's screen.
    std::unique_ptr<ReplayWatch> m_watch;
    QString m_titleBeforeWatch;
    std::array<bool, 6> m_shownBeforeWatch{};
    std::optional<int> m_clockBeforeWatch;
    QSettings m_settings{QString::fromLatin1(SettingsOrganisation),
                         QString::fromLatin1(SettingsApplication)};
    WindowSize m_windowSize{m_form, &m_settings};
    AutoPause m_autoPause{m_form};
};

} // namespace gloam
