// The main window's wiring: its layout, and every key, click, menu item and
// timer tick reaching the game, checked by what each does to a real game.
#include "core/Game.h"
#include "data/GameData.h"
#include "ui/GameRig.h"
#include "ui/QtGameView.h"
#include "ui/pixel/Pictures.h"
#include "ui/screen/CombatButton.h"
#include "ui/screen/MainForm.h"
#include "ui/screen/OptionsMenu.h"
#include "ui/screen/ScreenPainter.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/InstructionsWindow.h"
#include "util/Random.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace gloam;
using gloam::testing::Rig;
using gloam::testing::WindowCloser;

// What an input did to the game.
enum class Effect { None, DeadEnd, East, South, Fought, Magic, Potion };
// Registering Effect as a metatype lets it serve as a QTest data column and be read back with
// QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(Effect)

namespace {

// What the input did to the rig's game, compared with its state before.
Effect effectOn(const GameState& s, const GameState& before)
{
    // The checks run in a fixed order, and the first match wins: an input that spends a crystal is
    // Magic even if it also writes new action text, and a spent potion is Potion before any fight
    // is considered.
    if (s.ManaCrystals < before.ManaCrystals)
        return Effect::Magic;
    if (s.Potions < before.Potions)
        return Effect::Potion;
    // Fought needs a non-empty action text that differs from the one before. Magic and potions
    // were already ruled out, so this counts only a plain attack.
    if (!s.ActionText.empty() && s.ActionText != before.ActionText)
        return Effect::Fought;
    // Only steps east and south get their own effect. A step west or north that moved the player
    // falls through every test and ends as None.
    if (s.PlayerX > before.PlayerX)
        return Effect::East;
    if (s.PlayerY > before.PlayerY)
        return Effect::South;
    // A dead end means the time drops by exactly three while the player stays on the same cell,
    // e.g. TimeLeft going from 600 to 597 at (1, 1). Any other loss of time counts as None.
    if (s.TimeLeft == before.TimeLeft - 3 && s.PlayerX == before.PlayerX &&
        s.PlayerY == before.PlayerY)
        return Effect::DeadEnd;
    return Effect::None;
}

} // namespace

// Each test function, and each data row, gets a fresh Rig from init that cleanup destroys, so no
// game state carries from one case to the next.
class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowIsFixedAndTitled();
    void anchorsAreReadFromThePlaceholders();
    void controlsStandInTheirPlaces_data();
    void controlsStandInTheirPlaces();
    void newGameShowsTheWelcomeQuestion();
    void exposureShowsThePaintedPicture();
    void keysReachTheGame_data();
    void keysReachTheGame();
    void compassClicksReachTheGame_data();
    void compassClicksReachTheGame();
    void combatButtonsAndKeysAct_data();
    void combatButtonsAndKeysAct();
    void welcomeAnswers_data();
    void welcomeAnswers();
    void replayAnswers();
    void optionsMarkPopsTheMenu_data();
    void optionsMarkPopsTheMenu();
    void menuItemsReachTheGame();
    void keysGoToAnOpenDialog();
    void timersDriveTheGame();
    void countdownGoesOnWhileADialogIsOpen();

private:
    std::unique_ptr<Rig> m_rig;
};

void MainFormTest::init()
{
    m_rig = std::make_unique<Rig>();
    // Keys go to the form's window handle, which needs the native window to exist and be shown;
    // waiting for exposure makes sure it does before any test sends input.
    QVERIFY(QTest::qWaitForWindowExposed(&m_rig->form));
}

void MainFormTest::cleanup()
{
    m_rig.reset();
}

void MainFormTest::windowIsFixedAndTitled()
{
    MainForm& form = m_rig->form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Gloamreach"));
    // Minimum and maximum sizes equal to the size keep the window from being resized in either
    // direction.
    QCOMPARE(form.size(), QSize(334, 263));
    QCOMPARE(form.minimumSize(), QSize(334, 263));
    QCOMPARE(form.maximumSize(), QSize(334, 263));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!form.windowIcon().isNull());
    // The backing image the form paints into has the window's size and RGB32 format, so it can be
    // compared pixel for pixel with a PaintScreen result of the same format.
    QCOMPARE(form.screenImage().size(), QSize(334, 263));
    QCOMPARE(form.screenImage().format(), QImage::Format_RGB32);
}

void MainFormTest::anchorsAreReadFromThePlaceholders()
{
    const ScreenAnchors a = m_rig->form.anchors();
    const QList<int> read = {a.HealthBarX,   a.HealthBarY,    a.RoomViewX,    a.RoomViewY,
                             a.WeaponIconX,  a.WeaponIconY,   a.ArmorIconX,   a.ArmorIconY,
                             a.KeyIconX,     a.KeyIconY,      a.MessageX,     a.MessageY,
                             a.MessageWidth, a.MessageHeight, a.RoomLabelX,   a.RoomLabelY,
                             a.WeaponLabelX, a.WeaponLabelY,  a.ArmorLabelX,  a.ArmorLabelY,
                             a.SpellLabelX,  a.SpellLabelY,   a.PotionLabelX, a.PotionLabelY,
                             a.MapLeft,      a.MapTop};
    // The values pair up index by index with the fields in read, e.g. 158, 94 is the health bar's
    // anchor and 8, 168 the map's top left.
    const QList<int> designed = {158, 94,  8, 16,  136, 32,  136, 52,  311, 92,  98, 162, 230,
                                 92,  136, 8, 160, 33,  160, 53,  160, 73,  288, 93, 8,   168};
    QCOMPARE(read, designed);
    // The message rectangle is 202 by 92, from (122, 162) to (323, 253) inclusive. It starts 24
    // pixels right of the MessageX anchor 98 and is narrower than the anchor's width of 230.
    QCOMPARE(MessageRect(a), QRect(QPoint(122, 162), QPoint(323, 253)));
}

void MainFormTest::controlsStandInTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("shownAtWelcome");
    // The last column says whether the control is visible at the welcome question; the combat
    // buttons stay hidden until a fight.
    QTest::newRow("clock") << "TimeBox" << QRect(270, 6, 32, 16) << true;
    QTest::newRow("options mark") << "OptionsButton" << QRect(310, 6, 20, 17) << true;
    QTest::newRow("map panel") << "Map" << QRect(8, 168, 80, 80) << true;
    QTest::newRow("fight") << "FightButton" << QRect(136, 120, 60, 25) << false;
    QTest::newRow("magic") << "MagicButton" << QRect(202, 120, 60, 25) << false;
    QTest::newRow("potion") << "PotionButton" << QRect(268, 120, 60, 25) << false;
    QTest::newRow("yes") << "YesButton" << QRect(272, 236, 20, 14) << true;
    QTest::newRow("no") << "NoButton" << QRect(304, 236, 20, 14) << true;
    // These three placeholders are never shown. Their geometry is what the anchors above read,
    // e.g. PlayArea's (8, 16) becomes RoomViewX and RoomViewY.
    QTest::newRow("room view anchor") << "PlayArea" << QRect(8, 16, 120, 120) << false;
    QTest::newRow("message anchor") << "MessageArea" << QRect(98, 162, 230, 92) << false;
    QTest::newRow("health anchor") << "HealthPic" << QRect(158, 94, 100, 12) << false;
}

void MainFormTest::controlsStandInTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, shownAtWelcome);
    // The control is found by object name, and QVERIFY stops the row before geometry() is called
    // on a null pointer.
    const QWidget* control = m_rig->form.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->isVisible(), shownAtWelcome);
}

void MainFormTest::newGameShowsTheWelcomeQuestion()
{
    Rig& rig = *m_rig;
    // The reference repaints the same state with the form's font into a fresh image. Equality
    // means the form shows exactly what PaintScreen draws at the welcome.
    QImage expected(334, 263, QImage::Format_RGB32);
    PaintScreen(expected, rig.state(), rig.form.font());
    QCOMPARE(rig.form.screenImage(), expected);
    // Mouse events pass through the map panel, so a click on the compass reaches the form; the
    // compass tests below rely on this with the panel shown.
    QVERIFY(rig.child("Map")->testAttribute(Qt::WA_TransparentForMouseEvents));
    // A new game clears the clock to its plate.
    rig.form.drawClock(rig.state().TimeLeft);
    rig.game.NewGame();
    // The clock is drawn first so its plate is not already bare. The grab is converted to RGB32 so
    // it can be compared with the stored plate picture.
    QCOMPARE(rig.form.findChild<QWidget*>("TimeBox")->grab().toImage().convertToFormat(
                 QImage::Format_RGB32),
             picture(QStringLiteral("clock")));
}

void MainFormTest::exposureShowsThePaintedPicture()
{
    // Exposure copies the last painted picture; it never reads the state.
    Rig& rig = *m_rig;
    const QImage before = rig.form.screenImage();
    // The state is changed but nothing is repainted, so the grab below shows only what the last
    // paint left in the screen image.
    rig.state().MessageText = "Changed without a repaint.";
    const QImage shown = rig.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The compared area lies inside the message rectangle (122, 162, 202, 92), where the changed
    // text would show if exposure repainted from the state.
    const QRect message(122, 162, 150, 60);
    QCOMPARE(shown.copy(message), before.copy(message));
}

void MainFormTest::keysReachTheGame_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Effect>("effect");
    // The player stands at (1, 1) on the west and north edges, so left and up cost time without
    // moving.
    QTest::newRow("left at the west edge") << int(Qt::Key_Left) << 0 << Effect::DeadEnd;
    QTest::newRow("up at the north edge") << int(Qt::Key_Up) << 0 << Effect::DeadEnd;
    QTest::newRow("right through the passage") << int(Qt::Key_Right) << 0 << Effect::East;
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << Effect::South;
    QTest::newRow("shift does not matter")
        << int(Qt::Key_Right) << int(Qt::ShiftModifier) << Effect::East;
    QTest::newRow("control does not matter")
        << int(Qt::Key_Down) << int(Qt::ControlModifier) << Effect::South;
    QTest::newRow("other keys do nothing") << int(Qt::Key_A) << 0 << Effect::None;
    QTest::newRow("space does nothing") << int(Qt::Key_Space) << 0 << Effect::None;
}

void MainFormTest::keysReachTheGame()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Effect, effect);
    Rig& rig = *m_rig;
    rig.standStill(1, 1);
    const GameState before = rig.state();
    // Sending the click to the window handle takes Qt's normal delivery path to the focused
    // widget, as a real key press would.
    QTest::keyClick(rig.form.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(effectOn(rig.state(), before), effect);
}

void MainFormTest::compassClicksReachTheGame_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("panelShown");
    QTest::addColumn<Effect>("effect");
    // The compass square is (8, 168) .. (88, 248); the player stands at (1, 1).
    QTest::newRow("west triangle") << QPoint(24, 208) << false << Effect::DeadEnd;
    QTest::newRow("north triangle") << QPoint(48, 184) << false << Effect::DeadEnd;
    QTest::newRow("east triangle") << QPoint(72, 208) << false << Effect::East;
    QTest::newRow("south triangle") << QPoint(48, 232) << false << Effect::South;
    QTest::newRow("through the shown panel") << QPoint(72, 208) << true << Effect::East;
    QTest::newRow("right button too") << QPoint(48, 232) << true << Effect::South;
    // x = 8 is the square's left border; a click exactly there has no effect.
    QTest::newRow("on the left border") << QPoint(8, 208) << false << Effect::None;
    QTest::newRow("outside the square") << QPoint(200, 60) << false << Effect::None;
}

void MainFormTest::compassClicksReachTheGame()
{
    QFETCH(QPoint, at);
    QFETCH(bool, panelShown);
    QFETCH(Effect, effect);
    Rig& rig = *m_rig;
    rig.standStill(1, 1);
    rig.form.setControlVisible(Control::Map, panelShown);
    const GameState before = rig.state();
    // The table has no button column, so only the row tagged "right button too" clicks with the
    // right button.
    rig.click(at, QByteArray(QTest::currentDataTag()) == "right button too" ? Qt::RightButton
                                                                            : Qt::LeftButton);
    QCOMPARE(effectOn(rig.state(), before), effect);
}

void MainFormTest::combatButtonsAndKeysAct_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<Effect>("effect");
    // rig.fight() starts an encounter, which shows the three combat buttons that are hidden at the
    // welcome.
    QTest::newRow("fight button") << "FightButton" << 0 << Effect::Fought;
    QTest::newRow("magic button") << "MagicButton" << 0 << Effect::Magic;
    QTest::newRow("potion button") << "PotionButton" << 0 << Effect::Potion;
    // F, M and P act under the usual keys; chosen keys can move these commands elsewhere.
    QTest::newRow("F key") << "" << int(Qt::Key_F) << Effect::Fought;
    QTest::newRow("M key") << "" << int(Qt::Key_M) << Effect::Magic;
    QTest::newRow("P key") << "" << int(Qt::Key_P) << Effect::Potion;
}

void MainFormTest::combatButtonsAndKeysAct()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(Effect, effect);
    Rig& rig = *m_rig;
    rig.fight();
    const GameState before = rig.state();
    // An empty button name marks a row that tests a key rather than a click.
    if (button.isEmpty()) {
        QTest::keyClick(rig.form.windowHandle(), Qt::Key(key));
    } else {
        const QWidget* control = rig.form.findChild<QWidget*>(button);
        QVERIFY(control && control->isVisible());
        // The click lands on the centre of the control's geometry, which is in form coordinates.
        rig.click(control->geometry().center());
    }
    QCOMPARE(effectOn(rig.state(), before), effect);
    // The exchange is paced on by the encounter timer.
    QVERIFY(rig.view.delayTimer().isActive());
}

void MainFormTest::welcomeAnswers_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("modal");
    // An empty modal column means no modal window may open.
    QTest::newRow("no starts the adventure") << "NoButton"
                                             << "";
    QTest::newRow("yes shows the instructions first") << "YesButton"
                                                      << "gloam::InstructionsWindow";
}

void MainFormTest::welcomeAnswers()
{
    QFETCH(QString, link);
    QFETCH(QString, modal);
    Rig& rig = *m_rig;
    // The closer's seen is compared with the class name of the window expected to open, and stays
    // empty when none opens.
    WindowCloser closer;
    rig.click(rig.form.findChild<QWidget*>(link)->geometry().center());
    QCOMPARE(closer.seen, modal);
    // Answering the welcome starts the adventure: the player is in column 1, the countdown runs
    // and both links are hidden.
    QCOMPARE(rig.state().PlayerX, 1);
    QVERIFY(rig.view.gameTimer().isActive());
    QVERIFY(!rig.child("YesButton")->isVisible());
    QVERIFY(!rig.child("NoButton")->isVisible());
    // quits counts requests to end the game; no welcome answer may make one.
    QCOMPARE(rig.quits, 0);
}

void MainFormTest::replayAnswers()
{
    Rig& rig = *m_rig;
    rig.game.StartAdventure();
    // A lost game asks again on the same Yes and No links.
    rig.game.LoseGame();
    QVERIFY(rig.child("YesButton")->isVisible());
    rig.click(rig.child("YesButton")->geometry().center());
    // "yes": a new game and the welcome question again.
    QVERIFY(rig.state().AskingInstructions);
    QCOMPARE(rig.state().TimeLeft, 600);
    // Yes restarts at the welcome question with 600 seconds and the countdown stopped until the
    // adventure starts.
    QVERIFY(!rig.view.gameTimer().isActive());

    rig.game.StartAdventure();
    rig.game.LoseGame();
    rig.click(rig.child("NoButton")->geometry().center());
    // No on the replay question is the only answer here that quits.
    QCOMPARE(rig.quits, 1);
}

void MainFormTest::optionsMarkPopsTheMenu_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void MainFormTest::optionsMarkPopsTheMenu()
{
    QFETCH(int, button);
    Rig& rig = *m_rig;
    WindowCloser closer;
    // (320, 14) lies inside the options mark at (310, 6, 20, 17); each of the three buttons must
    // open the same menu.
    QTest::mousePress(rig.form.windowHandle(), Qt::MouseButton(button), {}, QPoint(320, 14));
    QCOMPARE(closer.seen, QStringLiteral("gloam::OptionsMenu"));
    // The menu opens at the mark's bottom-left corner: x 310, y 6 + 17 = 23, mapped to screen
    // coordinates.
    QCOMPARE(closer.where, rig.form.mapToGlobal(QPoint(310, 23)));
    QCOMPARE(rig.quits, 0);
}

void MainFormTest::menuItemsReachTheGame()
{
    Rig& rig = *m_rig;
    {
        WindowCloser closer;
        rig.form.optionsMenu()->aboutAction()->trigger();
        QCOMPARE(closer.seen, QStringLiteral("gloam::AboutWindow"));
    }
    QCOMPARE(rig.quits, 0);
    rig.form.optionsMenu()->exitAction()->trigger();
    QCOMPARE(rig.quits, 1);
}

void MainFormTest::keysGoToAnOpenDialog()
{
    // While a dialog is open its keys are its own; the game hears none.
    Rig& rig = *m_rig;
    rig.standStill(1, 1);
    bool sent = false;
    // The callback runs while the About window is open. The sent flag keeps the two keys to a
    // single delivery however often it is called.
    WindowCloser closer([&] {
        if (!sent) {
            sent = true;
            QWidget* dialog = QApplication::activeModalWidget();
            QTest::keyClick(dialog, Qt::Key_Right);
            QTest::keyClick(dialog, Qt::Key_Left);
        }
        return true;
    });
    rig.form.optionsMenu()->aboutAction()->trigger();
    QVERIFY(sent);
    // Both column and time are checked: Right then Left could bring the player back to column 1,
    // and the unchanged 600 shows that neither key reached the game.
    QCOMPARE(rig.state().PlayerX, 1);
    QCOMPARE(rig.state().TimeLeft, 600);
}

void MainFormTest::timersDriveTheGame()
{
    Rig& rig = *m_rig;
    QTimer& countdown = rig.view.gameTimer();
    QTimer& delay = rig.view.delayTimer();
    // Both timers are precise, so their intervals are not rounded to a coarser timer's
    // granularity.
    QCOMPARE(countdown.timerType(), Qt::PreciseTimer);
    QCOMPARE(delay.timerType(), Qt::PreciseTimer);
    QVERIFY(delay.isSingleShot());
    QVERIFY(!countdown.isSingleShot());

    rig.game.StartAdventure();
    QVERIFY(countdown.isActive());
    // Once the adventure starts, the countdown ticks once a second and keeps repeating.
    QCOMPARE(countdown.interval(), 1000);

    // Ticks run the countdown: sped up here, the clock shows the new time.
    countdown.start(1);
    // QTRY_VERIFY processes events until a 1 ms tick has lowered the time, or it fails after its
    // timeout.
    QTRY_VERIFY(rig.state().TimeLeft < 600);
    // Stopping the countdown keeps later ticks from changing the state checked below.
    countdown.stop();
    QVERIFY(rig.child("TimeBox")->grab().toImage().convertToFormat(QImage::Format_RGB32) !=
            picture(QStringLiteral("clock")));

    // The encounter timer: armed by the rules, its tick searches an empty room.
    rig.standStill(1, 1);
    // With no monsters and movement off, the delay's tick has nothing to fight and must give the
    // player movement back.
    rig.state().Monsters.clear();
    rig.state().MonsterCount = 0;
    rig.state().CanMove = false;
    rig.game.StartDelay();
    QVERIFY(delay.isActive());
    // The encounter delay is armed at 2500 ms; it is restarted at 1 ms so the test need not wait
    // for it.
    QCOMPARE(delay.interval(), 2500);
    delay.start(1);
    QTRY_VERIFY(!rig.state().InEncounter);
    QVERIFY(rig.state().CanMove);
}

void MainFormTest::countdownGoesOnWhileADialogIsOpen()
{
    Rig& rig = *m_rig;
    rig.game.StartAdventure();
    // The countdown is sped up before the dialog opens, so ticks pile up while it is modal.
    rig.view.gameTimer().start(1);
    const int start = rig.state().TimeLeft;
    // The closer keeps the About window open until the time is below start - 2, e.g. from 600 down
    // to 597 or less, so the ticks happen while the dialog is up.
    WindowCloser closer([&] { return rig.state().TimeLeft < start - 2; });
    rig.form.optionsMenu()->aboutAction()->trigger();
    QCOMPARE(closer.seen, QStringLiteral("gloam::AboutWindow"));
    QVERIFY(rig.state().TimeLeft < start - 2);
}

QTEST_MAIN(MainFormTest)
#include "tst_mainform.moc"
