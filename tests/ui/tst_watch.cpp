// A stored game watched again in the main window: it plays from its replay
// under the replay mark, answers its own keys, stores nothing, and Escape
// gives the player back the very picture they left.
#include "GameRig.h"
#include "TestHome.h"

#include "core/RulesVersion.h"
#include "replay/Codec.h"
#include "ui/windows/HighScoresWindow.h"
#include "ui/windows/InstructionsWindow.h"
#include "ui/windows/StatisticsWindow.h"
#include "ui/windows/StoredReplay.h"

#include <QtTest>

using namespace gloam;
using gloam::testing::Rig;

namespace {

// Reads the game data from a Qt resource; if it cannot be opened, qFatal stops the whole test
// binary, because every watch is given this text.
std::string builtInGameData()
{
    QFile file(QStringLiteral(":/gamedata.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The built-in game data cannot be read");
    return file.readAll().toStdString();
}

// Returns an empty array when the file cannot be opened, so a before-and-after comparison also
// fails if the store file disappears.
QByteArray fileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Checks every top-level widget for a visible InstructionsWindow and returns null when none is
// showing; the tests poll this to see the window open and close again.
InstructionsWindow* openInstructions()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<InstructionsWindow*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

class TestWatch : public QObject {
    Q_OBJECT

private slots:
    // m_home is kept for the whole run and checked for validity before any test uses the score
    // store.
    void initTestCase()
    {
        m_home = std::make_unique<gloam::testing::TestHome>();
        QVERIFY(m_home->isValid());
        m_gameData = builtInGameData();
    }

    // Watching writes nothing to the store, and leaves the player's game
    // and its picture exactly as they were.
    void watchingStoresNothingAndGivesThePictureBack()
    {
        // The recorded game is played in its own Rig first, so m_played already holds the stored
        // count before this test's rig plays anything.
        const replay::Replay game = recordedGame();
        Rig rig;
        // Pending writes are flushed before the snapshot is taken; the store must already be
        // non-empty because recordedGame stored a game.
        rig.window.scoreKeeper().finishWrites();
        const std::string storePath = rig.window.scoreStore().filePath();
        const QByteArray storeBefore = fileBytes(storePath);
        QVERIFY(!storeBefore.isEmpty());
        const QImage pictureBefore = rig.form.screenImage();
        const QString titleBefore = rig.form.windowTitle();

        // watch returns false when it starts a watch; the calls at 80 and 143 show that true means
        // it refused.
        QVERIFY(!rig.window.watch(game, m_gameData));
        ReplayWatch* watch = rig.window.watching();
        QVERIFY(watch);
        QCOMPARE(rig.form.windowTitle(), QStringLiteral("Gloamreach - replay"));
        QCOMPARE(rig.form.replayMark(), QStringLiteral("Replay 1x"));
        // The player's own game hears nothing meanwhile.
        emit rig.form.noClicked();
        QVERIFY(rig.state().AskingInstructions);
        QVERIFY(!rig.game.gameTimerRunning());
        // A second watch waits for this one to end.
        QVERIFY(rig.window.watch(game, m_gameData));

        // A digit key sets the speed directly; Minus then takes it from 4 to 2.
        QTest::keyClick(&rig.form, Qt::Key_4);
        QCOMPARE(watch->speed(), 4);
        QTest::keyClick(&rig.form, Qt::Key_Minus);
        QCOMPARE(watch->speed(), 2);
        QTest::keyClick(&rig.form, Qt::Key_Space);
        QVERIFY(watch->paused());
        QCOMPARE(rig.form.replayMark(), QStringLiteral("Replay paused"));
        // While paused, the watch clock keeps the same value across a 30 ms wait. A mouse release
        // then toggles pause just as Space does.
        const std::uint32_t pausedAt = watch->now();
        QTest::qWait(30);
        QCOMPARE(watch->now(), pausedAt);
        QTest::keyClick(&rig.form, Qt::Key_Space);
        QVERIFY(!watch->paused());
        emit rig.form.mouseReleased(QPointF(60, 60));
        QVERIFY(watch->paused());
        emit rig.form.mouseReleased(QPointF(60, 60));
        QVERIFY(!watch->paused());

        // End runs the watch to its finish. TimeLeft is below StartingSeconds, which shows that
        // replayed time passed, and differs() must stay false for this recording.
        QTest::keyClick(&rig.form, Qt::Key_End);
        QVERIFY(watch->finished());
        QVERIFY(!watch->differs());
        QVERIFY(watch->game().state().TimeLeft < StartingSeconds);

        // Escape ends the watch and must restore the title, clear the mark, show the Yes button
        // again and give back a pixel-equal picture.
        QTest::keyClick(&rig.form, Qt::Key_Escape);
        QVERIFY(!rig.window.watching());
        QCOMPARE(rig.form.windowTitle(), titleBefore);
        QVERIFY(rig.form.replayMark().isEmpty());
        QVERIFY(!rig.form.control(Control::YesButton)->isHidden());
        QCOMPARE(rig.form.screenImage(), pictureBefore);
        // And the player's game goes on from its welcome question.
        QTest::keyClick(&rig.form, Qt::Key_N);
        QVERIFY(rig.game.gameTimerRunning());
        // Exiting stores this one game, so the played count grows by exactly one over the count
        // taken after the recorded game.
        rig.window.apply(GameEvent::of(EventKind::Exit));
        // Only that game is stored; nothing of the watch.
        rig.window.scoreKeeper().finishWrites();
        QCOMPARE(rig.window.scoreStore().statistics().played, m_played + 1);
    }

    void theStoreIsByteForByteUnchangedByAWholeWatch()
    {
        const replay::Replay game = recordedGame();
        Rig rig;
        rig.window.scoreKeeper().finishWrites();
        const std::string storePath = rig.window.scoreStore().filePath();
        const QByteArray before = fileBytes(storePath);
        QVERIFY(!rig.window.watch(game, m_gameData));
        // Speed 8 lets the whole replay finish within the 10 s poll.
        QTest::keyClick(&rig.form, Qt::Key_8);
        QTRY_VERIFY_WITH_TIMEOUT(rig.window.watching()->finished(), 10000);
        QVERIFY(!rig.window.watching()->differs());
        QTest::keyClick(&rig.form, Qt::Key_Escape);
        // The form is closed and writes are flushed before the byte comparison, so a write caused
        // by the watch or by closing would change the file.
        rig.form.close();
        rig.window.scoreKeeper().finishWrites();
        QCOMPARE(fileBytes(storePath), before);
    }

    void noWatchDuringAnAdventure()
    {
        const replay::Replay game = recordedGame();
        Rig rig;
        // N starts the player's adventure; while its timer runs, mayWatch is false and watch
        // refuses without starting a watch.
        QTest::keyClick(&rig.form, Qt::Key_N);
        QVERIFY(rig.game.gameTimerRunning());
        QVERIFY(!rig.window.mayWatch());
        QVERIFY(rig.window.watch(game, m_gameData));
        QVERIFY(!rig.window.watching());
    }

    // The Instructions the recorded player read open by themselves and close
    // when the player's next event comes.
    void recordedInstructionsOpenAndCloseByThemselves()
    {
        // A hand-built replay: Yes at time 0 and Exit at 300, with the current rules and outcome
        // Abandoned.
        replay::Replay game;
        game.rules = RulesVersion;
        game.seed = 99;
        game.events = {{0, GameEvent::of(EventKind::Yes)}, {300, GameEvent::of(EventKind::Exit)}};
        game.outcome = GameOutcome::Abandoned;
        Rig rig;
        QVERIFY(!rig.window.watch(game, m_gameData));
        // Both conditions are polled; by the time the watch finishes, the Exit event has closed
        // the Instructions again.
        QTRY_VERIFY(openInstructions());
        QTRY_VERIFY(rig.window.watching()->finished());
        QVERIFY(!openInstructions());
        QTest::keyClick(&rig.form, Qt::Key_Escape);
        QVERIFY(!rig.window.watching());
    }

    // The high-score window's lit game and the statistics window's last
    // game are handed out to watch, unless an adventure runs.
    void theScoreWindowsHandOutTheirGame_data()
    {
        // Four rows: each score window, with and without watching allowed.
        QTest::addColumn<bool>("statistics");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("high scores") << false << true;
        QTest::newRow("high scores, adventure") << false << false;
        QTest::newRow("statistics") << true << true;
        QTest::newRow("statistics, adventure") << true << false;
    }

    void theScoreWindowsHandOutTheirGame()
    {
        QFETCH(bool, statistics);
        QFETCH(bool, allowed);
        const replay::Replay game = recordedGame();
        Rig rig;
        records::ScoreStore& store = rig.window.scoreStore();
        // A win with that replay, so the high-score table lights it.
        records::GameResult won;
        won.outcome = GameOutcome::Win;
        won.score = 9000;
        won.replay = replay::EncodeStored(game);
        QVERIFY(store.record(won));
        // One generic lambda serves both window types; the template keyword is required because
        // findChild is a member template called on a dependent type. When watching is refused, W
        // yields no replay and the status shows watchLaterText.
        const auto check = [&](auto& window) {
            window.setWatchAllowed(allowed);
            QCOMPARE(
                window.template findChild<QWidget*>(QStringLiteral("WatchButton"))->isEnabled(),
                allowed);
            QTest::keyClick(&window, Qt::Key_W);
            QCOMPARE(window.replayToWatch().has_value(), allowed);
            if (allowed)
                QCOMPARE(*window.replayToWatch(), game);
            else
                QCOMPARE(window.status(), watchLaterText());
        };
        if (statistics) {
            StatisticsWindow window(store);
            check(window);
        } else {
            HighScoresWindow window(store);
            check(window);
        }
    }

    void watchChosenInAScoreWindowPlaysInTheMainWindow()
    {
        const replay::Replay game = recordedGame();
        Rig rig;
        // The statistics window is found as the active modal widget. A 5 ms timer presses W in it
        // while showStatistics runs, then stops itself so W is pressed only once.
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&press] {
            if (auto* window = qobject_cast<StatisticsWindow*>(QApplication::activeModalWidget())) {
                press.stop();
                QTest::keyClick(window, Qt::Key_W);
            }
        });
        press.start(5);
        rig.window.showStatistics();
        // Once showStatistics returns, the chosen game is already playing in the main window.
        QVERIFY(rig.window.watching());
        QCOMPARE(rig.form.windowTitle(), QStringLiteral("Gloamreach - replay"));
        rig.window.stopWatching();
        QVERIFY(!rig.window.watching());
    }

private:
    // A game played in the window by keys, then left: its stored replay.
    replay::Replay recordedGame()
    {
        // The fixed seed 4242 keeps the recorded game the same each time. N starts play, three
        // keys move and act, and the wait of up to 5 s until TimeLeft drops below 600 ensures the
        // countdown ticked before Exit.
        Rig rig(std::make_unique<GameSeeds>([] { return 4242u; }));
        QTest::keyClick(&rig.form, Qt::Key_N);
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_F})
            QTest::keyClick(&rig.form, key);
        if (!QTest::qWaitFor([&] { return rig.state().TimeLeft < 600; }, 5000))
            qFatal("The countdown did not tick");
        rig.window.apply(GameEvent::of(EventKind::Exit));
        rig.window.scoreKeeper().finishWrites();
        // The played count after this game is stored here; later tests compare their own stored
        // games against it.
        m_played = rig.window.scoreStore().statistics().played;
        // The replay of the last recorded game is fetched and decoded; std::get throws if
        // DecodeStored returns the other alternative of its variant.
        const auto stored = rig.window.scoreStore().replay(*rig.window.lastRecorded());
        if (!stored)
            qFatal("The game was stored without its replay");
        return std::get<replay::Replay>(replay::DecodeStored(*stored));
    }

    // Owned for the whole run, from initTestCase onward.
    std::unique_ptr<gloam::testing::TestHome> m_home;
    std::string m_gameData;
    // The store's played count as of the latest recordedGame call.
    std::int64_t m_played = 0;
};

// QTEST_MAIN creates the application and runs each private slot in turn.
QTEST_MAIN(TestWatch)
#include "tst_watch.moc"
