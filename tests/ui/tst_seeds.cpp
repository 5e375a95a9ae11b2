// Every game the window plays has a seed that gives back its dungeon, stored
// with the game; new games with a chosen seed or the daily dungeon from the
// menu; a finished game in the top ten opens the high-score table.
#include "GameRig.h"
#include "TestHome.h"

#include "data/DungeonGenerator.h"
#include "records/Locations.h"
#include "ui/pixel/PixelEntry.h"
#include "ui/screen/OptionsMenu.h"
#include "ui/windows/ConfirmWindow.h"
#include "ui/windows/HighScoresWindow.h"
#include "ui/windows/ScoreTable.h"
#include "ui/windows/SeedWindow.h"
#include "util/Seeds.h"

#include <QtTest>

using namespace gloam;
using gloam::testing::Rig;
using gloam::testing::WindowCloser;

namespace {

// Fresh seeds 9001, 9002, ... in turn.
std::unique_ptr<GameSeeds> countingSeeds(std::optional<std::uint32_t> first = std::nullopt)
{
    auto next = std::make_shared<std::uint32_t>(9000);
    auto seeds = std::make_unique<GameSeeds>([next] { return ++*next; });
    if (first)
        seeds->chooseNext(*first);
    return seeds;
}

bool sameDungeon(const GameState& state, std::uint32_t seed)
{
    auto generated = std::make_unique<GameState>();
    generated->Tables = state.Tables;
    SeededRandom rng(seed);
    GenerateDungeon(*generated, rng);
    for (int r = 1; r <= GridSize; ++r)
        for (int c = 1; c <= GridSize; ++c) {
            const Cell& a = state.cell(r, c);
            const Cell& b = generated->cell(r, c);
            if (a.Room != b.Room || a.EastOpen != b.EastOpen || a.Treasure != b.Treasure ||
                a.Loot != b.Loot)
                return false;
        }
    return true;
}

// Ends the running game by the countdown's own tick.
void runOutOfTime(Rig& rig)
{
    rig.state().TimeLeft = 1;
    rig.game.GameTimerTick();
}

records::GameResult storedGame(Rig& rig)
{
    // The latest game, read back through the tables that show seeds.
    rig.window.scoreKeeper().finishWrites();
    for (const auto& entry : rig.window.scoreStore().highScores(100000))
        if (entry.id == rig.window.lastRecorded()) {
            records::GameResult game;
            game.seed = entry.seed;
            game.dailyDate = entry.dailyDate;
            game.score = entry.score;
            return game;
        }
    return {};
}

} // namespace

class SeedsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<gloam::testing::TestHome>();
        QVERIFY(m_home->isValid());
    }

    void menuOrder()
    {
        Rig rig(countingSeeds());
        QStringList texts;
        for (const QAction* action : rig.form.optionsMenu()->actions())
            texts << action->text();
        QCOMPARE(texts, QStringList({"&About...", "&Pause", "&New game", "New game with s&eed...",
                                     "&Daily dungeon", "&High scores...", "S&tatistics...", "Si&ze",
                                     "&Full screen", "&Keys...", "&Sound", "High-&contrast marks",
                                     "E&xit"}));
        // Every item with a key shows it, from the key table.
        QStringList keys;
        for (const QAction* action : rig.form.optionsMenu()->actions())
            if (!action->shortcut().isEmpty())
                keys << action->text() + QLatin1Char(' ') + action->shortcut().toString();
        QCOMPARE(keys, QStringList({"&Pause Pause", "&New game Ctrl+N", "&Full screen F11",
                                    "&Keys... Ctrl+?", "&Sound Ctrl+M", "E&xit Ctrl+Q"}));
    }

    // The first game plays the seed asked for; the replay after it, a fresh one.
    void everyGameHasASeedThatGivesBackItsDungeon()
    {
        Rig rig(countingSeeds(2026));
        QCOMPARE(rig.window.seeds()->seed(), 2026u);
        QVERIFY(sameDungeon(rig.state(), 2026));
        rig.game.NoClicked();
        runOutOfTime(rig);
        QCOMPARE(storedGame(rig).seed, 2026u);
        QVERIFY(storedGame(rig).dailyDate.empty());

        rig.game.YesClicked();
        QCOMPARE(rig.window.seeds()->seed(), 9001u);
        QVERIFY(sameDungeon(rig.state(), 9001));
        rig.game.NoClicked();
        runOutOfTime(rig);
        QCOMPARE(storedGame(rig).seed, 9001u);
    }

    // A new game mid-adventure stores the running one as abandoned, with its
    // seed, and plays the seed chosen.
    void newGameWithSeedMidAdventure()
    {
        Rig rig(countingSeeds());
        rig.game.NoClicked();
        QVERIFY(rig.game.gameTimerRunning());
        const std::int64_t before = rig.window.scoreStore().statistics().played;
        rig.window.newGameWithSeed(4294967295u);
        rig.window.scoreKeeper().finishWrites();
        QCOMPARE(rig.window.scoreStore().statistics().played, before + 1);
        QVERIFY(!rig.game.gameTimerRunning());
        QVERIFY(rig.game.promptShown());
        QVERIFY(rig.state().AskingInstructions);
        QCOMPARE(rig.window.seeds()->seed(), 4294967295u);
        QVERIFY(sameDungeon(rig.state(), 4294967295u));
    }

    // Only a good number starts a game; a bad one is explained in the window
    // and cancelling leaves the game as it was.
    void seedEntryFromTheMenu_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "12x"
                                 << "Digits only";
        QTest::newRow("too large") << "4294967296"
                                   << "Too large";
        QTest::newRow("empty") << ""
                               << "Type a whole number";
    }

    void seedEntryFromTheMenu()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Rig rig(countingSeeds());
        rig.game.NoClicked();
        const std::uint32_t seed = rig.window.seeds()->seed();
        const std::int64_t before = rig.window.scoreStore().statistics().played;
        QString shown;
        bool stillOpen = false;
        QTimer::singleShot(0, &rig.form, [&] {
            auto* ask = qobject_cast<SeedWindow*>(QApplication::activeModalWidget());
            QVERIFY(ask);
            ask->entry()->setText(typed);
            QTest::keyClick(ask, Qt::Key_Return);
            shown = ask->message();
            stillOpen = ask->isVisible();
            ask->reject();
        });
        rig.form.findChild<QAction*>(QStringLiteral("NewGameWithSeedItem"))->trigger();
        QVERIFY2(shown.startsWith(message), qPrintable(shown));
        QVERIFY(stillOpen);
        QVERIFY(rig.game.gameTimerRunning());
        QCOMPARE(rig.window.seeds()->seed(), seed);
        QCOMPARE(rig.window.scoreStore().statistics().played, before);

        // A good number starts its game once the player agrees to lose the
        // running one.
        QTimer::singleShot(0, &rig.form, [&] {
            auto* ask = qobject_cast<SeedWindow*>(QApplication::activeModalWidget());
            QVERIFY(ask);
            ask->entry()->setText(QStringLiteral(" 31337 "));
            QTimer::singleShot(0, &rig.form, [] {
                auto* sure = qobject_cast<ConfirmWindow*>(QApplication::activeModalWidget());
                QVERIFY(sure);
                QTest::keyClick(sure, Qt::Key_Y);
            });
            QTest::keyClick(ask, Qt::Key_Return);
        });
        rig.form.findChild<QAction*>(QStringLiteral("NewGameWithSeedItem"))->trigger();
        QCOMPARE(rig.window.seeds()->seed(), 31337u);
        QVERIFY(sameDungeon(rig.state(), 31337));
    }

    // The first finished daily game of a day is ranked in the daily table;
    // the next of the same day is stored as a repeat.
    void dailyRepeatsAreStoredButNotRanked()
    {
        const std::uint32_t today = DailySeedAt(records::now());
        const std::string date = DailyDate(today);
        Rig rig(countingSeeds());
        const auto dailyRows = [&] {
            return rig.window.scoreStore().dailyScores(100, date).size();
        };
        QCOMPARE(dailyRows(), std::size_t(0));
        for (int attempt = 0; attempt < 2; ++attempt) {
            rig.form.findChild<QAction*>(QStringLiteral("DailyDungeonItem"))->trigger();
            QCOMPARE(rig.window.seeds()->seed(), today);
            QVERIFY(rig.window.seeds()->daily());
            QVERIFY(sameDungeon(rig.state(), today));
            rig.game.NoClicked();
            QCOMPARE(rig.window.pauseCardText().dungeon,
                     QStringLiteral("Daily dungeon of ") + QString::fromStdString(date));
            runOutOfTime(rig);
            QCOMPARE(storedGame(rig).dailyDate, date);
            QCOMPARE(storedGame(rig).seed, today);
        }
        QCOMPARE(dailyRows(), std::size_t(1));
        // The replay of a daily game is an ordinary game.
        rig.game.YesClicked();
        QVERIFY(!rig.window.seeds()->daily());
    }

    // A finished game in the top ten opens the table over its end message,
    // lit; closing it leaves the replay question.  Abandoned games do not.
    void aNewHighScoreOpensTheTable()
    {
        Rig rig(countingSeeds());
        rig.window.setShowsNewHighScores(true);
        rig.game.NoClicked();
        rig.state().RoomsExplored = 10;
        rig.state().TreasureFound = 5;
        std::optional<std::int64_t> lit;
        std::string messageUnder;
        WindowCloser closer([&] {
            if (auto* table = qobject_cast<HighScoresWindow*>(QApplication::activeModalWidget())) {
                const int row = table->bestTable()->highlightedRow();
                if (row >= 0)
                    lit = table->bestTable()->rows()[std::size_t(row)].id;
                messageUnder = rig.state().MessageText;
            }
            return true;
        });
        rig.state().TimeLeft = 600;
        rig.game.WinGame();
        QTRY_VERIFY_WITH_TIMEOUT(!closer.seen.isEmpty(), 10000);
        QCOMPARE(closer.seen, QString("gloam::HighScoresWindow"));
        QCOMPARE(lit, rig.window.lastRecorded());
        QVERIFY(messageUnder.starts_with("You win!  Score:  "));
        QVERIFY(rig.game.promptShown());

        // Left mid-adventure: stored, never shown.
        rig.game.YesClicked();
        rig.game.NoClicked();
        WindowCloser none;
        rig.window.newGameWithSeed(1);
        QTest::qWait(50);
        QVERIFY(none.seen.isEmpty());
    }

private:
    std::unique_ptr<gloam::testing::TestHome> m_home;
};

QTEST_MAIN(SeedsTest)
#include "tst_seeds.moc"
