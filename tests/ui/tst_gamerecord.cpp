// Every game the window plays is in the score store the moment it ends:
// before the replay question is answered, and when it is left mid-adventure
// by Exit or the close box (then as abandoned, once).
#include "GameRig.h"
#include "TestHome.h"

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

        // What the store held when the end message was drawn.
        std::int64_t playedAtEndMessage = -1;
        QObject::connect(&rig.view, &QtGameView::repaintRequested, &rig.form, [&] {
            if (rig.state().MessageText.find("Score:") != std::string::npos)
                playedAtEndMessage = rig.window.scoreStore().statistics().played;
        });
        rig.state().TimeLeft = 1;
        if (dies)
            rig.state().Health = 0;
        // The countdown's own tick ends the game.
        QTRY_VERIFY_WITH_TIMEOUT(rig.game.promptShown(), 5000);

        QCOMPARE(playedAtEndMessage, before + 1);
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
        QCOMPARE(rig.window.scoreStore().statistics().played, before);
        QVERIFY(!rig.window.lastRecorded());
    }

private:
    std::unique_ptr<gloam::testing::TestHome> m_home;
};

QTEST_MAIN(TestGameRecord)
#include "tst_gamerecord.moc"
