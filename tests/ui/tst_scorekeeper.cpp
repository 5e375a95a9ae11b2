// The window's side of the score store: where it lives, the player's name
// written with each game, and one message for a store that cannot be used.
#include "TestHome.h"
#include "records/Locations.h"
#include "ui/ScoreKeeper.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <sqlite3.h>

using gloam::ScoreKeeper;
namespace records = gloam::records;

class TestScoreKeeper : public QObject {
    Q_OBJECT

private slots:
    // Qt reads the folders once, so one temporary home serves every case.
    void initTestCase()
    {
        m_home = std::make_unique<gloam::testing::TestHome>();
        QVERIFY(m_home->isValid());
    }

    void theStoreIsInTheDataFolder()
    {
        QCOMPARE(ScoreKeeper::dataFolder(), m_home->filePath(QStringLiteral("data/gloamreach")));
        QCOMPARE(ScoreKeeper::dataFolder().toStdString(), records::defaultDataFolder());
    }

    void aGameIsStampedWithNameVersionAndTime()
    {
        ScoreKeeper keeper(ScoreKeeper::dataFolder());
        QSignalSpy problems(&keeper, &ScoreKeeper::problemFound);
        records::GameResult game;
        game.outcome = records::Outcome::Win;
        game.score = 6000;
        const std::int64_t before = records::now();
        QSignalSpy stored(&keeper, &ScoreKeeper::gameStored);
        keeper.record(game);
        keeper.finishWrites();
        QCOMPARE(stored.count(), 1);
        const std::int64_t id = stored.at(0).at(0).toLongLong();
        QCOMPARE(keeper.highScoreRank(id), std::optional<std::int32_t>(1));
        const auto rows = keeper.store().highScores();
        QCOMPARE(rows.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(rows[0].playerName), keeper.playerName());
        QVERIFY(rows[0].endTime >= before && rows[0].endTime <= records::now());
        QCOMPARE(problems.count(), 0);
    }

    void theNameSetIsRememberedAndAnEmptyOneGivesTheDefault()
    {
        const QString account = QString::fromStdString(records::defaultPlayerName());
        {
            ScoreKeeper keeper(ScoreKeeper::dataFolder());
            QCOMPARE(keeper.playerName(), account);
            keeper.setPlayerName(QStringLiteral("  Ada  "));
        }
        ScoreKeeper keeper(ScoreKeeper::dataFolder());
        QCOMPARE(keeper.playerName(), QStringLiteral("Ada"));
        QVERIFY(
            QFile::exists(m_home->filePath(QStringLiteral("config/gloamreach/gloamreach.conf"))));
        keeper.setPlayerName(QString());
        QCOMPARE(keeper.playerName(), account);
    }

    void aStoreThatCannotBeUsedIsToldOnce()
    {
        // A plain file where the data folder should be.
        QFile blocker(m_home->filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScoreKeeper keeper(blocker.fileName() + QStringLiteral("/gloamreach"));
        QSignalSpy problems(&keeper, &ScoreKeeper::problemFound);
        QSignalSpy stored(&keeper, &ScoreKeeper::gameStored);
        keeper.record({});
        keeper.record({});
        keeper.finishWrites();
        QCOMPARE(stored.count(), 0);
        QCOMPARE(problems.count(), 1);
        QVERIFY(
            problems.at(0).at(0).toString().startsWith(QStringLiteral("Scores cannot be saved: ")));
    }

    // A store held by another program never holds up the window: the game
    // is handed over at once and goes in when the store is free.
    void aBusyStoreDoesNotHoldUpTheWindow()
    {
        const QString folder = m_home->filePath(QStringLiteral("busy"));
        {
            records::ScoreStore store(folder.toStdString());
            QVERIFY(store.record({}));
        }
        {
            ScoreKeeper keeper(folder);
            keeper.finishWrites();
            sqlite3* holder = nullptr;
            QCOMPARE(sqlite3_open((folder + QStringLiteral("/scores.sqlite")).toUtf8().constData(),
                                  &holder),
                     SQLITE_OK);
            QCOMPARE(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            QSignalSpy stored(&keeper, &ScoreKeeper::gameStored);
            records::GameResult game;
            game.score = 4242;
            keeper.record(game);
            // Back here with the lock still held: nothing is stored yet.
            QCOMPARE(stored.count(), 0);
            sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
            QTRY_COMPARE_WITH_TIMEOUT(stored.count(), 1, 20000);
        }
        records::ScoreStore store(folder.toStdString());
        QCOMPARE(store.highScores().front().score, 4242);
    }

private:
    std::unique_ptr<gloam::testing::TestHome> m_home;
};

QTEST_GUILESS_MAIN(TestScoreKeeper)
#include "tst_scorekeeper.moc"
