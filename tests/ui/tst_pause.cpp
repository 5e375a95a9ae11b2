// The pause in the window: the card over the room and the message, the menu
// item and the keys, input ignored while paused, the automatic pause of a
// window in the background, and the view's timers keeping what they had left.
#include "ui/AutoPause.h"
#include "ui/GameRig.h"
#include "ui/TestHome.h"
#include "ui/desktop/Settings.h"
#include "ui/screen/OptionsMenu.h"
#include "ui/screen/PauseCard.h"
#include "ui/screen/ScreenPainter.h"
#include "ui/windows/AboutWindow.h"

#include <QSettings>
#include <QtTest>

#include <memory>

using namespace gloam;
using gloam::testing::Rig;
using gloam::testing::WindowCloser;

class PauseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cardCoversRoomAndMessage();
    void cardSaysHowTheGameGoesOn();
    void menuItemAfterAbout();
    void keysSwitchItAndEverythingElseWaits();
    void automaticPause_data();
    void automaticPause();
    void ownWindowsPauseNothing();
    void viewTimersKeepWhatWasLeft();

private:
    std::unique_ptr<gloam::testing::TestHome> m_home;
    std::unique_ptr<Rig> m_rig;
};

void PauseTest::initTestCase()
{
    // The automatic pause's setting is changed here: in a home of our own.
    m_home = std::make_unique<gloam::testing::TestHome>();
    QVERIFY(m_home->isValid());
}

void PauseTest::init()
{
    m_rig = std::make_unique<Rig>();
    QVERIFY(QTest::qWaitForWindowActive(&m_rig->form));
}

void PauseTest::cleanup()
{
    m_rig.reset();
    openSettings()->remove(QString::fromLatin1(AutoPauseKey));
}

void PauseTest::cardCoversRoomAndMessage()
{
    // The card hides the room view and the message and nothing else; it is
    // drawn in the menu's panel colours and the game's text colour, and
    // going on brings back the very picture of before.
    Rig& rig = *m_rig;
    rig.game.NoClicked();
    rig.fight();
    rig.game.ShowMessage("Fighting a monster that must not be studied.", 1, 2, 3);
    const QImage before = rig.form.screenImage().copy();
    rig.game.PauseGame();
    const QImage paused = rig.form.screenImage().copy();

    const ScreenAnchors& at = rig.state().Anchors;
    const QRect room = PauseCardRoomRect(at);
    const QRect message = PauseCardMessageRect(at);
    QCOMPARE(room, QRect(8, 16, 120, 120));
    QCOMPARE(message, QRect(98, 162, 230, 92));
    const QList<QRgb> cardColours = {qRgb(44, 44, 44), qRgb(128, 128, 128), qRgb(0, 0, 0),
                                     qRgb(80, 80, 80), qRgb(24, 24, 24),    ScreenTextColor};
    int text[2] = {0, 0};
    for (int y = 0; y < paused.height(); ++y) {
        for (int x = 0; x < paused.width(); ++x) {
            const QPoint p(x, y);
            const QRgb colour = paused.pixel(p) | 0xff000000u;
            const int half = room.contains(p) ? 0 : message.contains(p) ? 1 : -1;
            if (half < 0) {
                QVERIFY2(paused.pixel(p) == before.pixel(p), "the card reaches past its place");
                continue;
            }
            QVERIFY2(cardColours.contains(colour), "a pixel of the room or message shows");
            if (colour == ScreenTextColor)
                ++text[half];
        }
    }
    QVERIFY(text[0] > 20); // "Paused"
    QVERIFY(text[1] > text[0]);

    rig.game.ResumeGame();
    QCOMPARE(rig.form.screenImage(), before);
}

void PauseTest::cardSaysHowTheGameGoesOn()
{
    // The card of a pause the game made itself says that it goes on by itself;
    // once the player pauses too, it reads as the player's own pause.
    Rig& rig = *m_rig;
    rig.game.NoClicked();
    rig.game.PauseGame();
    const QImage own = rig.form.screenImage().copy();
    QVERIFY(!rig.window.pauseCardText().automatic);
    rig.game.ResumeGame();
    rig.game.AutoPauseGame();
    QVERIFY(rig.window.pauseCardText().automatic);
    QVERIFY(rig.form.screenImage() != own);
    rig.game.PauseGame();
    QVERIFY(!rig.window.pauseCardText().automatic);
    QCOMPARE(rig.form.screenImage(), own);
}

void PauseTest::menuItemAfterAbout()
{
    // "Pause" stands right after "About...", is offered only during an
    // adventure, and switches the pause, ticked while it holds.
    Rig& rig = *m_rig;
    OptionsMenu* menu = rig.form.optionsMenu();
    QAction* pause = rig.window.pauseAction();
    QCOMPARE(menu->actions().value(0), menu->aboutAction());
    QCOMPARE(menu->actions().value(1), pause);
    QCOMPARE(pause->text(), QStringLiteral("&Pause"));

    emit menu->aboutToShow();
    QVERIFY(!pause->isEnabled());
    rig.game.NoClicked();
    emit menu->aboutToShow();
    QVERIFY(pause->isEnabled());
    QVERIFY(!pause->isChecked());

    pause->trigger();
    QVERIFY(rig.game.paused());
    QVERIFY(pause->isChecked());
    QVERIFY(!rig.view.gameTimer().isActive());
    pause->trigger();
    QVERIFY(!rig.game.paused());
    QVERIFY(!pause->isChecked());
    QVERIFY(rig.view.gameTimer().isActive());

    // A pause made by key shows ticked the next time the menu opens.
    QTest::keyClick(rig.form.windowHandle(), Qt::Key_Space);
    emit menu->aboutToShow();
    QVERIFY(pause->isChecked());
}

void PauseTest::keysSwitchItAndEverythingElseWaits()
{
    Rig& rig = *m_rig;
    rig.game.NoClicked();
    rig.standStill(1, 1);
    QTest::keyClick(rig.form.windowHandle(), Qt::Key_Pause);
    QVERIFY(rig.game.paused());
    const GameState before = rig.state();
    QTest::keyClick(rig.form.windowHandle(), Qt::Key_Right);
    rig.click(QPoint(48, 172)); // the compass's north point
    QCOMPARE(rig.state().PlayerX, before.PlayerX);
    QCOMPARE(rig.state().PlayerY, before.PlayerY);
    QCOMPARE(rig.state().TimeLeft, before.TimeLeft);
    QTest::keyClick(rig.form.windowHandle(), Qt::Key_Space);
    QVERIFY(!rig.game.paused());
    QTest::keyClick(rig.form.windowHandle(), Qt::Key_Right);
    QCOMPARE(rig.state().PlayerX, 2);
}

void PauseTest::automaticPause_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("playerPaused");
    QTest::addColumn<bool>("switchedOff");
    QTest::addColumn<bool>("pausedAway");
    QTest::addColumn<bool>("pausedBack");
    QTest::newRow("minimised") << "minimise" << false << false << true << false;
    QTest::newRow("another program") << "focus" << false << false << true << false;
    QTest::newRow("the player's pause outlasts the return")
        << "minimise" << true << false << true << true;
    QTest::newRow("another program, player's pause") << "focus" << true << false << true << true;
    QTest::newRow("switched off") << "minimise" << false << true << false << false;
}

void PauseTest::automaticPause()
{
    QFETCH(QString, how);
    QFETCH(bool, playerPaused);
    QFETCH(bool, switchedOff);
    QFETCH(bool, pausedAway);
    QFETCH(bool, pausedBack);
    Rig& rig = *m_rig;
    if (switchedOff)
        openSettings()->setValue(QString::fromLatin1(AutoPauseKey), false);
    rig.game.NoClicked();
    if (playerPaused)
        rig.game.PauseGame();

    if (how == QLatin1String("minimise"))
        rig.form.setWindowState(Qt::WindowMinimized);
    else
        emit qGuiApp->focusWindowChanged(nullptr);
    QCOMPARE(rig.game.paused(), pausedAway);
    QCOMPARE(rig.view.gameTimer().isActive(), !pausedAway);

    if (how == QLatin1String("minimise"))
        rig.form.setWindowState(Qt::WindowNoState);
    else
        emit qGuiApp->focusWindowChanged(rig.form.windowHandle());
    QCOMPARE(rig.game.paused(), pausedBack);
    QCOMPARE(rig.view.gameTimer().isActive(), !pausedBack);
}

void PauseTest::ownWindowsPauseNothing()
{
    // The About window takes the keyboard from the main window: the clock
    // runs on there.
    Rig& rig = *m_rig;
    rig.game.NoClicked();
    bool sawPause = false;
    WindowCloser closer([&] {
        sawPause = sawPause || rig.game.paused();
        QWindow* focus = QGuiApplication::focusWindow();
        return focus && focus != rig.form.windowHandle();
    });
    rig.form.optionsMenu()->aboutAction()->trigger();
    QCOMPARE(closer.seen, QStringLiteral("gloam::AboutWindow"));
    QVERIFY(!sawPause);
    QVERIFY(!rig.game.paused());
    QVERIFY(rig.view.gameTimer().isActive());
}

void PauseTest::viewTimersKeepWhatWasLeft()
{
    // Frozen timers are stopped; thawed, each fires after what it had left,
    // and the countdown is back to a second after its first tick.
    Rig& rig = *m_rig;
    QTimer& countdown = rig.view.gameTimer();
    QTimer& delay = rig.view.delayTimer();
    rig.game.NoClicked();
    rig.view.armDelayTimer(60000);
    rig.view.freezeTimers();
    QVERIFY(!countdown.isActive());
    QVERIFY(!delay.isActive());
    rig.view.thawTimers();
    QVERIFY(delay.isActive());
    QVERIFY(delay.remainingTime() > 30000);
    QVERIFY(delay.remainingTime() <= 60000);
    QVERIFY(countdown.isActive());
    QVERIFY(countdown.interval() <= 1000);
    QTRY_COMPARE(rig.state().TimeLeft, 599);
    QCOMPARE(countdown.interval(), 1000);
    QVERIFY(countdown.isActive());

    // Nothing was running: nothing starts.
    rig.view.stopGameTimer();
    rig.view.disableDelayTimer();
    rig.view.freezeTimers();
    rig.view.thawTimers();
    QVERIFY(!countdown.isActive());
    QVERIFY(!delay.isActive());
}

QTEST_MAIN(PauseTest)
#include "tst_pause.moc"
