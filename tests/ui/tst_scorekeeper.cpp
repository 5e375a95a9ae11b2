// The window's side of the score store: where it lives, the player's name
// written with each game, and one message for a store that cannot be used.
#include "TestHome.h"
#include "records/Locations.h"
#include "ui/ScoreKeeper.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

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
        const auto id = keeper.record(game);
        QVERIFY(id);
        QCOMPARE(keeper.highScoreRank(*id), std::optional<std::int32_t>(1));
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
        QVERIFY(!keeper.record({}));
        QVERIFY(!keeper.record({}));
        QCOMPARE(problems.count(), 1);
        QVERIFY(
            problems.at(0).at(0).toString().startsWith(QStringLiteral("Scores cannot be saved: ")));
    }

private:
    std::unique_ptr<gloam::testing::TestHome> m_home;
};

QTEST_GUILESS_MAIN(TestScoreKeeper)
#include "tst_scorekeeper.moc"
