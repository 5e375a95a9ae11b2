// Every game the window plays goes to the score store the moment it ends,
// written on the keeper's own thread: a finished one, and one left
// mid-adventure by Exit or the close box (then as abandoned, once).
#include "GameRig.h"
#include "TestHome.h"

#include "replay/Codec.h"
#include "replay/Player.h"

#include <QtTest>

using namespace gloam;
using gloam::testing::Rig;

class TestGameRecord : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<gloam::testing::TestHome>();
        QVERIFY(m_home->isValid());
    }

    void aFinishedGameIsStoredBeforeTheReplayQuestion_data()
    {
        QTest::addColumn<bool>("dies");
        QTest::addColumn<int>("outcome");
        QTest::newRow("time out") << false << int(records::Outcome::Timeout);
        QTest::newRow("death") << true << int(records::Outcome::Death);
    }

    void aFinishedGameIsStoredBeforeTheReplayQuestion()
    {
        QFETCH(bool, dies);
        QFETCH(int, outcome);
        Rig rig;
        QStringList problems;
        rig.window.setProblemHandler([&](const QString& text) { problems << text; });
        const std::int64_t before = rig.window.scoreStore().statistics().played;
        rig.game.NoClicked(); // no instructions: the adventure starts
        QVERIFY(rig.game.gameTimerRunning());

        rig.state().TimeLeft = 1;
        if (dies)
            rig.state().Health = 0;
        // The countdown's own tick ends the game.
        QTRY_VERIFY_WITH_TIMEOUT(rig.game.promptShown(), 5000);

        rig.window.scoreKeeper().finishWrites();
        QCOMPARE(rig.window.scoreStore().statistics().played, before + 1);
        const auto id = rig.window.lastRecorded();
        QVERIFY(id);
        QCOMPARE(rig.window.scoreStore().latestGame(), id);
        const auto best = rig.window.scoreStore().highScores(100);
        const auto row = std::find_if(best.begin(), best.end(),
                                      [&](const records::ScoreEntry& e) { return e.id == *id; });
        QVERIFY(row != best.end());
        QCOMPARE(int(row->outcome), outcome);
        QCOMPARE(row->score, rig.state().Score);
        QVERIFY(problems.isEmpty());

        // Exit at the replay question adds nothing.
        emit rig.form.exitRequested();
        QCOMPARE(rig.quits, 1);
        rig.window.scoreKeeper().finishWrites();
        QCOMPARE(rig.window.scoreStore().statistics().played, before + 1);
    }

    void leavingMidAdventureIsRecordedOnceAsAbandoned_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("exit") << false;
        QTest::newRow("close box") << true;
    }

    void leavingMidAdventureIsRecordedOnceAsAbandoned()
    {
        QFETCH(bool, closeBox);
        Rig rig;
        rig.game.NoClicked();
        QVERIFY(rig.game.gameTimerRunning());
        const std::int64_t before = rig.window.scoreStore().statistics().played;
        const auto best = rig.window.scoreStore().highScores(100).size();
        if (closeBox)
            rig.form.close();
        else
            emit rig.form.exitRequested();
        QCOMPARE(rig.quits, 1);
        rig.window.scoreKeeper().finishWrites();
        QCOMPARE(rig.window.scoreStore().statistics().played, before + 1);
        QCOMPARE(rig.window.scoreStore().latestGame(), rig.window.lastRecorded());
        // Abandoned games never enter the high-score table.
        QCOMPARE(rig.window.scoreStore().highScores(100).size(), best);
    }

    void closingAtTheWelcomeQuestionRecordsNothing()
    {
        Rig rig;
        const std::int64_t before = rig.window.scoreStore().statistics().played;
        rig.form.close();
        QCOMPARE(rig.quits, 1);
        rig.window.scoreKeeper().finishWrites();
        QCOMPARE(rig.window.scoreStore().statistics().played, before);
        QVERIFY(!rig.window.lastRecorded());
    }

    // A game played in the window is stored with a replay that plays back,
    // also from its exported text, to the stored end and score.
    void aPlayedGameIsStoredWithAReplayThatVerifies()
    {
        auto seeds = std::make_unique<GameSeeds>([] { return 777u; });
        Rig rig(std::move(seeds));
        QTest::keyClick(&rig.form, Qt::Key_N); // no instructions
        QVERIFY(rig.game.gameTimerRunning());
        // Keys and a click on the compass, and a tick of the real countdown,
        // all through the window's own paths.
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_F, Qt::Key_Up})
            QTest::keyClick(&rig.form, key);
        const ScreenAnchors& at = rig.state().Anchors;
        QTest::mouseClick(&rig.form, Qt::LeftButton, {}, QPoint(at.MapLeft + 64, at.MapTop + 40));
        QTRY_VERIFY_WITH_TIMEOUT(rig.state().TimeLeft < 600, 5000);
        rig.window.apply(GameEvent::of(EventKind::Exit));

        rig.window.scoreKeeper().finishWrites();
        const auto id = rig.window.lastRecorded();
        QVERIFY(id);
        const auto stored = rig.window.scoreStore().replay(*id);
        QVERIFY(stored);
        const auto decoded = replay::DecodeStored(*stored);
        QVERIFY(std::holds_alternative<replay::Replay>(decoded));
        const replay::Replay& game = std::get<replay::Replay>(decoded);
        QCOMPARE(game.seed, 777u);
        QCOMPARE(game.score, rig.window.scoreStore().game(*id)->score);
        QVERIFY(game.events.size() >= 3);

        QFile file(QStringLiteral(":/gamedata.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::string gameData = file.readAll().toStdString();
        const auto exported = replay::ReadText(replay::WriteText(game));
        QVERIFY(std::holds_alternative<replay::Replay>(exported));
        for (const replay::Replay& form : {game, std::get<replay::Replay>(exported)}) {
            const replay::Verdict verdict = replay::Verify(form, gameData);
            QVERIFY2(verdict.verified, (std::to_string(verdict.event) + ": " + verdict.why + "\n" +
                                        replay::WriteText(game))
                                           .c_str());
        }
    }

private:
    std::unique_ptr<gloam::testing::TestHome> m_home;
};

QTEST_MAIN(TestGameRecord)
#include "tst_gamerecord.moc"
