// A main window with a real game behind it, for the window's tests, and a
// helper that closes the modal windows and menus those tests open.
#pragma once

#include "core/Game.h"
#include "data/GameData.h"
#include "ui/GameWindow.h"
#include "util/Random.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace gloam::testing {

// A window with a real game behind it, as start-up leaves them (without the
// title screen): the welcome question is up.  The game draws on from one
// fixed seed and plays its sounds through sounds, when given; or, given
// seeds, it plays every game from a seed of its own as the program does.
// A new high score does not open the table unless a test switches it on.
struct Rig {
    GameWindow window;
    MainForm& form = window.form();
    QtGameView& view = window.view();
    Game& game = window.game();
    int quits = 0;

    explicit Rig(std::unique_ptr<SoundPlayer> sounds = nullptr)
        : window(std::make_unique<SeededRandom>(20240601), std::move(sounds))
    {
        setUp();
    }

    explicit Rig(std::unique_ptr<GameSeeds> seeds) : window(std::move(seeds), nullptr) { setUp(); }

    void setUp()
    {
        window.setShowsNewHighScores(false);
        QFile file(QStringLiteral(":/gamedata.txt"));
        const std::string gameData =
            file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
        if (LoadGameData(gameData, game.state().Tables))
            qFatal("The built-in game data cannot be loaded");
        window.setWatchGameData(gameData);
        view.setQuitHandler([this] { ++quits; });
        game.NewGame();
        form.show();
    }

    GameState& state() { return game.state(); }

    // Free to walk: every cell a visited hallway, the player at (column,
    // row), only the passage east of the player's cell open.
    void standStill(int column, int row)
    {
        GameState& s = state();
        for (int r = 1; r <= GridSize; ++r)
            for (int c = 1; c <= GridSize; ++c)
                s.cell(r, c) = Cell{RoomType::Hallway, true, false, 0, 0};
        s.cell(row, column).EastOpen = true;
        s.PlayerX = column;
        s.PlayerY = row;
        s.CanMove = true;
        s.InEncounter = false;
        s.TimeLeft = 600;
    }

    // A fight against a monster that cannot die of one blow.
    void fight()
    {
        GameState& s = state();
        s.CanMove = false;
        s.InEncounter = true;
        s.Monsters = {Monster{1, 1, 500, 500, 50, 50}};
        s.MonsterCount = 1;
        s.CurrentMonster = 1;
        s.ActionText.clear();
        for (Control c : {Control::FightButton, Control::MagicButton, Control::PotionButton})
            form.setControlVisible(c, true);
    }

    QWidget* child(const char* name) { return form.findChild<QWidget*>(QString::fromLatin1(name)); }

    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form.windowHandle(), button, {}, at);
    }
};

// Watches for the next modal window or popup; once ready() holds, it notes
// the window's class and closes it.  A window whose condition never comes is
// closed after half a minute all the same, so a failing test ends.
class WindowCloser : public QObject {
public:
    explicit WindowCloser(std::function<bool()> ready = [] { return true; })
        : m_ready(std::move(ready))
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            QWidget* open = QApplication::activePopupWidget();
            if (!open)
                open = QApplication::activeModalWidget();
            if (!open || (!m_ready() && !m_clock.hasExpired(30000)))
                return;
            seen = QString::fromLatin1(open->metaObject()->className());
            where = open->pos();
            open->close();
            m_poll.stop();
        });
        m_clock.start();
        m_poll.start();
    }

    QString seen;
    QPoint where;

private:
    std::function<bool()> m_ready;
    QTimer m_poll;
    QElapsedTimer m_clock;
};

} // namespace gloam::testing
