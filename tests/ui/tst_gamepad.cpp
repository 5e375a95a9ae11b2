// Playing with a game controller: each button acting on a real game window
// through SDL's virtual joystick, the options menu worked from the D-pad,
// a controller pulled out mid-fight, and a controller ignored while the game
// is in the background.
#include "ui/GameRig.h"
#include "ui/GamepadControl.h"
#include "ui/TestHome.h"
#include "ui/VirtualPad.h"
#include "ui/WhenReady.h"
#include "ui/WindowSize.h"
#include "ui/gamepad/PadDirections.h"
#include "ui/gamepad/SdlPadSource.h"
#include "ui/screen/OptionsMenu.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace gloam;
using gloam::testing::Rig;
using gloam::testing::VirtualPad;
using gloam::testing::when;
using gloam::testing::WindowCloser;

namespace {

// SDL's virtual controllers make no device file: the source looks for them.
constexpr int SearchInterval = 20;

} // namespace

class GamepadTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyButton_data();
    void everyButton();
    void heldDirectionRepeats();
    void menuWorkedFromThePad();
    void smallWindowsClosedFromThePad_data();
    void smallWindowsClosedFromThePad();
    void unpluggedMidFightPauses();
    void ignoredInTheBackground();

private:
    std::unique_ptr<gloam::testing::TestHome> m_home;
    std::unique_ptr<Rig> m_rig;
    std::unique_ptr<VirtualPad> m_pad;
    std::unique_ptr<GamepadControl> m_control;
};

void GamepadTest::initTestCase()
{
    m_home = std::make_unique<gloam::testing::TestHome>();
    QVERIFY(m_home->isValid());
}

void GamepadTest::init()
{
    m_rig = std::make_unique<Rig>();
    m_rig->window.windowSize().setZoom(1);
    QVERIFY(QTest::qWaitForWindowActive(&m_rig->form));
    m_pad = std::make_unique<VirtualPad>();
    m_control = std::make_unique<GamepadControl>(m_rig->window,
                                                 std::make_unique<SdlPadSource>(SearchInterval));
    QSignalSpy added(&m_control->source(), &PadSource::controllerAdded);
    m_control->start();
    QVERIFY(m_pad->plugIn());
    QTRY_COMPARE(added.count(), 1);
}

void GamepadTest::cleanup()
{
    m_control.reset();
    m_pad.reset();
    m_rig.reset();
}

void GamepadTest::everyButton_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("effect");
    QTest::newRow("A") << int(SDL_CONTROLLER_BUTTON_A) << "yes";
    QTest::newRow("B") << int(SDL_CONTROLLER_BUTTON_B) << "no";
    QTest::newRow("X") << int(SDL_CONTROLLER_BUTTON_X) << "fight";
    QTest::newRow("Y") << int(SDL_CONTROLLER_BUTTON_Y) << "magic";
    QTest::newRow("left shoulder") << int(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) << "potion";
    QTest::newRow("right shoulder") << int(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) << "potion";
    QTest::newRow("Start") << int(SDL_CONTROLLER_BUTTON_START) << "pause";
    QTest::newRow("Back") << int(SDL_CONTROLLER_BUTTON_BACK) << "menu";
    QTest::newRow("D-pad up") << int(SDL_CONTROLLER_BUTTON_DPAD_UP) << "north";
    QTest::newRow("D-pad right") << int(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) << "east";
    QTest::newRow("D-pad down") << int(SDL_CONTROLLER_BUTTON_DPAD_DOWN) << "south";
    QTest::newRow("stick right") << -1 << "east";
    QTest::newRow("stick inside the dead zone") << -2 << "still";
}

void GamepadTest::everyButton()
{
    QFETCH(int, button);
    QFETCH(QString, effect);
    Rig& rig = *m_rig;
    GameState& s = rig.state();
    VirtualPad& pad = *m_pad;
    const auto press = [&] {
        if (button == -1 || button == -2) {
            pad.lean(button == -1 ? 30000 : PadDirections::DeadZone - 2000, 0);
            QTest::qWait(4 * VirtualPad::HoldMs);
            pad.lean(0, 0);
            QTest::qWait(2 * VirtualPad::HoldMs);
        } else {
            pad.click(SDL_GameControllerButton(button));
        }
    };

    if (effect == "yes") {
        // At the welcome question: the instructions, then the adventure.
        WindowCloser closer;
        press();
        QTRY_COMPARE(closer.seen, QStringLiteral("gloam::InstructionsWindow"));
        QTRY_VERIFY(rig.view.gameTimer().isActive());
    } else if (effect == "no") {
        press();
        QTRY_VERIFY(rig.view.gameTimer().isActive());
        QVERIFY(rig.child("YesButton")->isHidden());
    } else if (effect == "fight" || effect == "magic" || effect == "potion") {
        rig.fight();
        const GameState before = s;
        press();
        // The pad's thread hands the press over in its own time.
        if (effect == "fight")
            QTRY_VERIFY(!s.ActionText.empty());
        if (effect == "magic")
            QTRY_COMPARE(s.ManaCrystals, before.ManaCrystals - 1);
        if (effect == "potion")
            QTRY_COMPARE(s.Potions, before.Potions - 1);
    } else if (effect == "pause") {
        rig.game.NoClicked();
        press();
        QTRY_VERIFY(rig.game.paused());
        press();
        QTRY_VERIFY(!rig.game.paused());
    } else if (effect == "menu") {
        WindowCloser closer;
        press();
        QTRY_COMPARE(closer.seen, QStringLiteral("gloam::OptionsMenu"));
    } else {
        // Only the passage east of (2, 2) is open: east walks, the others
        // bump into walls where they stand.
        rig.standStill(2, 2);
        press();
        QTRY_COMPARE(QPoint(s.PlayerX, s.PlayerY), effect == "north"   ? QPoint(2, 1)
                                                   : effect == "east"  ? QPoint(3, 2)
                                                   : effect == "south" ? QPoint(2, 3)
                                                                       : QPoint(2, 2));
        if (effect == "still")
            QCOMPARE(s.TimeLeft, 600);
    }
    QCOMPARE(rig.quits, 0);
}

void GamepadTest::heldDirectionRepeats()
{
    // A held direction steps once, then repeats, each repeat marked as one,
    // as a held arrow key does; the stick takes over when the D-pad lets go.
    PadDirections directions(nullptr, 30, 10);
    QList<std::pair<PadDirection, bool>> steps;
    connect(&directions, &PadDirections::stepped, this, [&](PadDirection direction, bool repeat) {
        steps.append({direction, repeat});
    });
    directions.stickMoved(0, 30000);
    directions.buttonPressed(PadButton::DpadLeft);
    QTRY_VERIFY(steps.size() >= 4);
    QCOMPARE(steps.at(0), std::pair(PadDirection::Down, false));
    QCOMPARE(steps.at(1), std::pair(PadDirection::Left, false));
    QCOMPARE(steps.at(2), std::pair(PadDirection::Left, true));
    directions.buttonReleased(PadButton::DpadLeft);
    QCOMPARE(steps.last(), std::pair(PadDirection::Down, false));
    directions.stickMoved(0, 0);
    steps.clear();
    QTest::qWait(60);
    QVERIFY(steps.isEmpty());
}

void GamepadTest::menuWorkedFromThePad()
{
    // Back opens the options menu lit on its default item; the D-pad walks
    // to "Size" and opens it; B closes one level at a time.
    Rig& rig = *m_rig;
    VirtualPad& pad = *m_pad;
    OptionsMenu* menu = rig.form.optionsMenu();
    PixelMenu* sizes = rig.window.windowSize().sizeMenu();
    QStringList seen;
    QObject scope;
    std::function<void()> walkToSize = [&] {
        if (menu->activeAction() == sizes->menuAction()) {
            seen << "size lit";
            pad.tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            return;
        }
        QAction* was = menu->activeAction();
        pad.tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        when(
            scope, [&, was] { return pad.released() && menu->activeAction() != was; }, walkToSize);
    };
    when(
        scope, [&] { return pad.released() && menu->isVisible() && menu->activeAction(); },
        [&] {
            seen << (menu->activeAction() == menu->aboutAction() ? "about lit" : "?");
            walkToSize();
        });
    when(
        scope, [&] { return pad.released() && sizes->isVisible() && sizes->activeAction(); },
        [&] {
            seen << (sizes->activeAction() == sizes->actions().value(0) ? "1x lit" : "?");
            pad.tap(SDL_CONTROLLER_BUTTON_B);
            when(
                scope, [&] { return pad.released() && !sizes->isVisible(); },
                [&] {
                    seen << (menu->isVisible() ? "menu still open" : "menu closed");
                    pad.tap(SDL_CONTROLLER_BUTTON_B);
                });
        });
    pad.click(SDL_CONTROLLER_BUTTON_BACK);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(seen, QStringList({"about lit", "size lit", "1x lit", "menu still open"}));
}

void GamepadTest::smallWindowsClosedFromThePad_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("button");
    QTest::newRow("About, A") << "about" << int(SDL_CONTROLLER_BUTTON_A);
    QTest::newRow("Instructions, B") << "instructions" << int(SDL_CONTROLLER_BUTTON_B);
    QTest::newRow("high scores, A") << "high scores" << int(SDL_CONTROLLER_BUTTON_A);
    QTest::newRow("high scores, B") << "high scores" << int(SDL_CONTROLLER_BUTTON_B);
    QTest::newRow("statistics, A") << "statistics" << int(SDL_CONTROLLER_BUTTON_A);
    QTest::newRow("statistics, B") << "statistics" << int(SDL_CONTROLLER_BUTTON_B);
    QTest::newRow("seed entry, B") << "seed" << int(SDL_CONTROLLER_BUTTON_B);
}

void GamepadTest::smallWindowsClosedFromThePad()
{
    // The About window (the title screen too), the Instructions and the score
    // windows close by A (Enter) or B (Escape); the seed entry is left by B,
    // starting no game.
    QFETCH(QString, window);
    QFETCH(int, button);
    Rig& rig = *m_rig;
    VirtualPad& pad = *m_pad;
    QObject scope;
    QString closed;
    when(
        scope, [] { return QApplication::activeModalWidget() != nullptr; },
        [&] {
            closed =
                QString::fromLatin1(QApplication::activeModalWidget()->metaObject()->className());
            pad.tap(SDL_GameControllerButton(button));
        });
    // A window the pad failed to close is closed all the same, so the test ends.
    bool leftOpen = false;
    QTimer::singleShot(10000, &scope, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            leftOpen = true;
            modal->close();
        }
    });
    if (window == "about")
        rig.form.showModalWindow(ModalWindow::About);
    else if (window == "instructions")
        rig.form.showModalWindow(ModalWindow::Instructions);
    else if (window == "high scores")
        rig.window.showHighScores();
    else if (window == "statistics")
        rig.window.showStatistics();
    else
        rig.window.askSeed();
    QVERIFY(!leftOpen);
    QVERIFY(!closed.isEmpty());
    QVERIFY(rig.child("YesButton")->isVisible());
    QTRY_VERIFY(pad.released());
}

void GamepadTest::unpluggedMidFightPauses()
{
    // Pulled out during a fight the game pauses; plugged back in, Start goes on.
    Rig& rig = *m_rig;
    rig.game.NoClicked();
    rig.fight();
    QSignalSpy added(&m_control->source(), &PadSource::controllerAdded);
    m_pad->unplug();
    QTRY_VERIFY(rig.game.paused());
    QVERIFY(!rig.view.gameTimer().isActive());
    QVERIFY(m_pad->plugIn());
    QTRY_COMPARE(added.count(), 1);
    m_pad->click(SDL_CONTROLLER_BUTTON_START);
    QVERIFY(!rig.game.paused());
    QVERIFY(rig.view.gameTimer().isActive());
}

void GamepadTest::ignoredInTheBackground()
{
    // While another program has the keyboard, no button acts.
    Rig& rig = *m_rig;
    rig.window.autoPause().focusWindowChanged(nullptr);
    rig.fight();
    const GameState before = rig.state();
    m_pad->click(SDL_CONTROLLER_BUTTON_X);
    m_pad->click(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    QVERIFY(rig.state().ActionText.empty());
    QCOMPARE(rig.state().Potions, before.Potions);
    rig.window.autoPause().focusWindowChanged(rig.form.windowHandle());
    m_pad->click(SDL_CONTROLLER_BUTTON_X);
    QVERIFY(!rig.state().ActionText.empty());
}

QTEST_MAIN(GamepadTest)
#include "tst_gamepad.moc"
