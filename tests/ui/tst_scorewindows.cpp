// The high-score and statistics windows over a score store in a private data
// folder, and their place in the options menu.
#include "GameRig.h"
#include "ReaderView.h"

#include "core/RulesVersion.h"
#include "records/Locations.h"
#include "records/ScoreStore.h"
#include "replay/Codec.h"
#include "ui/TestPictures.h"
#include "ui/desktop/Settings.h"
#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/PixelEntry.h"
#include "ui/pixel/PixelLabel.h"
#include "ui/pixel/PixelScale.h"
#include "ui/pixel/SpokenLine.h"
#include "ui/screen/OptionsMenu.h"
#include "ui/windows/ConfirmWindow.h"
#include "ui/windows/HighScoresWindow.h"
#include "ui/windows/ScoreTable.h"
#include "ui/windows/StatisticsWindow.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QtTest>

#include <memory>

using namespace gloam;
using namespace gloam::testing;
using gloam::testing::Rig;
using gloam::testing::WindowCloser;

namespace {

records::GameResult game(std::int32_t score, records::Outcome outcome, std::int64_t endTime,
                         std::uint32_t seed, std::string daily = {})
{
    records::GameResult result;
    result.endTime = endTime;
    result.outcome = outcome;
    result.score = score;
    result.timeLeft = 300;
    result.secondsPlayed = 300;
    result.seed = seed;
    result.dailyDate = std::move(daily);
    result.playerName = "Ada";
    result.version = "1.0";
    return result;
}

QStringList rowText(const ScoreRow& row)
{
    return {row.rank, row.name, row.score, row.outcome, row.date, QString::number(row.seed)};
}

// A point on the seed of a table's line, in the table's own pixels.
QPoint onSeed(const ScoreTable& table, int line)
{
    const int zoom = zoomOf(&table);
    return QPoint(ScoreTable::DesignWidth - 2, ScoreTable::RowHeight * (line + 1) + 6) * zoom;
}

// Types text into entry as a keyboard or an input method sends it: one key
// event per character the reader sees, a surrogate pair or a combining
// sequence in one event.
void typeText(PixelEntry* entry, const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                        text.mid(start, end - start));
        QApplication::sendEvent(entry, &press);
        start = end;
    }
}

int inkPixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) == qRgb(224, 224, 224) ? 1 : 0;
    return count;
}

// Answers the question a window asks with a key, as a player at the keyboard
// does, after first letting a held key (0 for none) repeat at it; notes what
// a screen reader read of it and whether the held key left it open.
class QuestionAnswerer : public QObject {
public:
    QuestionAnswerer(int answer, int held = 0) : m_answer(answer), m_held(held)
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto* question = qobject_cast<ConfirmWindow*>(QApplication::activeModalWidget());
            if (!question)
                return;
            m_poll.stop();
            asked = true;
            read = linesReadOnOpening(question);
            if (m_held) {
                QKeyEvent repeat(QEvent::KeyPress, m_held, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(question, &repeat);
            }
            openAfterHeld = question->isVisible();
            QTest::keyClick(question, Qt::Key(m_answer));
            if (question->isVisible())
                question->reject();
        });
        m_poll.start();
    }

    bool asked = false;
    bool openAfterHeld = false;
    QStringList read;

private:
    int m_answer;
    int m_held;
    QTimer m_poll;
};

} // namespace

class ScoreWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void tablesShowTheStore();
    void highlightFollowsTheGameAsked();
    void seedIsCopied();
    void shareLineIsCopied();
    void nameIsRememberedForLaterGames();
    void namesRoundTripWhole_data();
    void namesRoundTripWhole();
    void statisticsAndReset();
    void statisticsResetAsksFirst_data();
    void statisticsResetAsksFirst();
    void statisticsCopyTheLastGamesSeed();
    void storeProblemIsToldOnce();
    void cardLinksAskForTheChosenGame();
    void statisticsChartTheLastGames();
    void crispAtEveryScale_data();
    void crispAtEveryScale();
    void menuItemsOpenTheWindowsWhileTheClockRuns();
    void aScreenReaderReadsWhatTheWindowsShow();

private:
    records::ScoreStore& store() { return *m_store; }

    QTemporaryDir m_home;
    std::unique_ptr<records::ScoreStore> m_store;
};

void ScoreWindowsTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath("config")));
}

// Every test starts with an empty store and no settings.
void ScoreWindowsTest::init()
{
    m_store.reset();
    QDir(m_home.filePath("data")).removeRecursively();
    QDir(m_home.filePath("config")).removeRecursively();
    m_store = std::make_unique<records::ScoreStore>(dataFolder().toStdString());
}

void ScoreWindowsTest::tablesShowTheStore()
{
    using records::Outcome;
    // Twelve games, best last; the two weakest fall off the table.
    for (int i = 0; i < 12; ++i)
        QVERIFY(store().record(game(100 * i - 200, Outcome::Death, 1'800'000'000 + i, 7u + i)));
    QVERIFY(store().record(game(9375, Outcome::Win, 1'800'000'100, 4'294'967'295u)));
    QVERIFY(store().record(game(600, Outcome::Timeout, 1'800'000'200, 20261213u, "2026-12-13")));
    QVERIFY(store().record(game(5, Outcome::Abandoned, 1'800'000'300, 1u)));

    HighScoresWindow window(store());
    QCOMPARE(window.size(), QSize(HighScoresWindow::ClientWidth, HighScoresWindow::ClientHeight));
    const auto& best = window.bestTable()->rows();
    QCOMPARE(best.size(), std::size_t(10));
    QCOMPARE(rowText(best[0]),
             (QStringList{"1", "Ada", "9,375", "won", localDate(1'800'000'100), "4294967295"}));
    QCOMPARE(rowText(best[1]),
             (QStringList{"2", "Ada", "900", "died", localDate(1'800'000'011), "18"}));
    // The daily game ranks among the best (after an equal, earlier score)
    // and in its own table by its day.
    QCOMPARE(best[5].score, QString("600"));
    QCOMPARE(best[5].outcome, QString("time out"));
    const auto& daily = window.dailyTable()->rows();
    QCOMPARE(daily.size(), std::size_t(1));
    QCOMPARE(rowText(daily[0]),
             (QStringList{"1", "Ada", "600", "time out", "2026-12-13", "20261213"}));
    // The latest game was abandoned: it is in no table, so nothing is lit.
    QCOMPARE(window.bestTable()->highlightedRow(), -1);
    QVERIFY(window.status().isEmpty());

    // The game's own formatter writes the scores.
    HighScoresWindow formatted(store(), nullptr, std::nullopt, [](std::int32_t score) {
        return "<" + std::to_string(score) + ">";
    });
    QCOMPARE(formatted.bestTable()->rows()[0].score, QString("<9375>"));
}

void ScoreWindowsTest::highlightFollowsTheGameAsked()
{
    using records::Outcome;
    const auto first = store().record(game(3000, Outcome::Win, 1'800'000'000, 1));
    QVERIFY(store().record(game(200, Outcome::Death, 1'800'000'001, 2, "2026-12-13")));
    QVERIFY(first);

    // By default the most recent game, in both tables where it stands.
    HighScoresWindow latest(store());
    QCOMPARE(latest.bestTable()->highlightedRow(), 1);
    QCOMPARE(latest.dailyTable()->highlightedRow(), 0);
    // A game named by the caller instead.
    HighScoresWindow asked(store(), nullptr, *first);
    QCOMPARE(asked.bestTable()->highlightedRow(), 0);
    QCOMPARE(asked.dailyTable()->highlightedRow(), -1);
    // A screen reader hears the rows in words, the lit game as the player's.
    const QString heard = asked.bestTable()->accessibleDescription();
    QVERIFY2(heard.startsWith("Your game: 1. ") && heard.contains(", won, ") &&
                 heard.contains(" 2. ") && heard.contains(", seed 2."),
             qPrintable(heard));
    // The lit line is drawn differently from the same line unlit.
    const QImage lit = asked.bestTable()->designPicture();
    asked.bestTable()->setHighlight(std::nullopt);
    QVERIFY(asked.bestTable()->designPicture() != lit);
}

void ScoreWindowsTest::seedIsCopied()
{
    using records::Outcome;
    QVERIFY(store().record(game(3000, Outcome::Win, 1'800'000'000, 4'000'000'000u)));
    QVERIFY(store().record(game(200, Outcome::Death, 1'800'000'001, 12345u)));
    HighScoresWindow window(store());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(window.bestTable(), Qt::LeftButton, {}, onSeed(*window.bestTable(), 0));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("4000000000"));
    QCOMPARE(window.status(), QString("Seed 4000000000 copied to the clipboard."));
    // Outside the seed a click copies nothing.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(window.bestTable(), Qt::LeftButton, {}, QPoint(30, 20));
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    // C copies the highlighted (latest) game's seed.
    QTest::keyClick(&window, Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("12345"));
}

// S and the share link copy the lit game's replay as one share line; a game
// without a replay says so.
void ScoreWindowsTest::shareLineIsCopied()
{
    using records::Outcome;
    replay::Replay played;
    played.rules = RulesVersion;
    played.seed = 77;
    played.events = {{0, GameEvent::of(EventKind::No)}, {1000, GameEvent::keyDown(39)}};
    played.outcome = GameOutcome::Win;
    played.score = 3000;
    records::GameResult withReplay = game(3000, Outcome::Win, 1'800'000'000, 77);
    withReplay.replay = replay::EncodeStored(played);
    const auto shared = store().record(withReplay);
    QVERIFY(store().record(game(200, Outcome::Death, 1'800'000'001, 12345u)));

    HighScoresWindow window(store(), nullptr, shared);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_S);
    const QString line = QGuiApplication::clipboard()->text();
    QVERIFY(line.startsWith(QStringLiteral("GLR1.")));
    const auto read = replay::ReadShareLine(line.toStdString());
    QVERIFY(std::holds_alternative<replay::Replay>(read));
    QVERIFY(std::get<replay::Replay>(read) == played);
    QCOMPARE(window.status(),
             QStringLiteral("Game %1's share line copied to the clipboard.").arg(*shared));

    HighScoresWindow latest(store());
    latest.show();
    QVERIFY(QTest::qWaitForWindowExposed(&latest));
    QGuiApplication::clipboard()->clear();
    auto* link = latest.findChild<QWidget*>(QStringLiteral("ShareButton"));
    QVERIFY(link);
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    QCOMPARE(latest.status(),
             QStringLiteral("Game %1 was stored before replays were kept.").arg(*shared + 1));
}

void ScoreWindowsTest::nameIsRememberedForLaterGames()
{
    // Nothing stored: the account's name.
    QCOMPARE(playerName(), QString::fromStdString(records::defaultPlayerName()));
    {
        HighScoresWindow window(store());
        QCOMPARE(window.nameEntry()->text(), playerName());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PixelEntry* entry = window.nameEntry();
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_VERIFY(entry->hasFocus());
        for (int i = int(entry->text().size()); i > 0; --i)
            QTest::keyClick(entry, Qt::Key_Backspace);
        QTest::keyClicks(entry, "Zoe Ng");
        QCOMPARE(entry->text(), QString("Zoe Ng"));
        // Escape leaves the entry to the window, which closes and keeps the name.
        QTest::keyClick(entry, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }
    QCOMPARE(playerName(), QString("Zoe Ng"));
    QCOMPARE(openSettings()->value("player/name").toString(), QString("Zoe Ng"));
    QVERIFY(settingsFile().startsWith(m_home.filePath("config") + "/gloamreach/"));
    {
        HighScoresWindow again(store());
        QCOMPARE(again.nameEntry()->text(), QString("Zoe Ng"));
        // A blank name goes back to the account's.
        again.nameEntry()->setText("   ");
        again.done(0);
    }
    QCOMPARE(playerName(), QString::fromStdString(records::defaultPlayerName()));
}

void ScoreWindowsTest::namesRoundTripWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typedAs"); // what typing the name into an empty entry keeps
    const QString longName =
        QStringLiteral("Bartholomew Fitzgerald-Montgomery of the Eastern Gate");
    QTest::newRow("emoji") << QStringLiteral("\U0001F600\U0001F409 Dragon")
                           << QStringLiteral("\U0001F600\U0001F409 Dragon");
    QTest::newRow("emoji among letters")
        << QStringLiteral("Zo\u00EB \U0001F600 ok") << QStringLiteral("Zo\u00EB \U0001F600 ok");
    QTest::newRow("family of one emoji")
        << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467 Kin")
        << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467 Kin");
    QTest::newRow("right-to-left with marks")
        << QStringLiteral("\u200F\u05E9\u05DC\u05D5\u05DD \u0639\u0644\u064A\u200E")
        << QStringLiteral("\u200F\u05E9\u05DC\u05D5\u05DD \u0639\u0644\u064A\u200E");
    QTest::newRow("combining marks") << QStringLiteral("Zoe\u0308 Nguye\u0302\u0303n")
                                     << QStringLiteral("Zoe\u0308 Nguye\u0302\u0303n");
    // Longer than typing may make it: kept whole unless edited, typed up to
    // 48 code points.
    QTest::newRow("long name") << longName << longName.left(48);
}

void ScoreWindowsTest::namesRoundTripWhole()
{
    // A name the player did not edit is never rewritten; typed, any
    // printable character is kept whole and drawn.
    QFETCH(QString, name);
    QFETCH(QString, typedAs);
    openSettings()->setValue("player/name", name);
    {
        HighScoresWindow window(store());
        QCOMPARE(window.nameEntry()->text(), name);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.nameEntry()->setFocus();
        QTRY_VERIFY(window.nameEntry()->hasFocus());
        window.close();
    }
    QCOMPARE(openSettings()->value("player/name").toString(), name);

    HighScoresWindow window(store());
    PixelEntry* entry = window.nameEntry();
    entry->setText(QString());
    const int emptyInk = inkPixels(entry->designPicture());
    typeText(entry, name);
    QCOMPARE(entry->text(), typedAs);
    // Every character shows, from the face or as a box where it has none.
    QVERIFY(inkPixels(entry->designPicture()) > emptyInk + 8 * 3);
    // Backspace takes the last character whole and leaves no half of it.
    const QString before = entry->text();
    QTest::keyClick(entry, Qt::Key_Backspace);
    QVERIFY(before.startsWith(entry->text()));
    QCOMPARE(QString(entry->text() + before.mid(entry->text().size())), before);
    QVERIFY(entry->text().isEmpty() || !entry->text().back().isHighSurrogate());
    typeText(entry, before.mid(entry->text().size()));
    QTest::keyClick(entry, Qt::Key_Return);
    window.done(0);
    QCOMPARE(openSettings()->value("player/name").toString(), typedAs.trimmed());
}

void ScoreWindowsTest::statisticsAndReset()
{
    using records::Outcome;
    QVERIFY(store().record(game(5600, Outcome::Win, 1'800'000'000, 1)));
    QVERIFY(store().record(game(7000, Outcome::Win, 1'800'000'010, 2)));
    QVERIFY(store().record(game(-200, Outcome::Death, 1'800'000'020, 3)));
    QVERIFY(store().record(game(1400, Outcome::Win, 1'800'000'030, 4)));

    StatisticsWindow window(store(), nullptr, {}, [] { return std::int64_t(1'800'000'040); });
    const QStringList labels{"Games played",      "Games won",      "Win rate",       "Best score",
                             "Mean score",        "Current streak", "Longest streak", "Fastest win",
                             "Total time played", "Counted since"};
    QStringList values;
    for (const QString& label : labels)
        values << window.figure(label);
    QCOMPARE(values, (QStringList{"4", "3", "75 %", "7,000", "3,450", "1", "2", "5:00", "20:00",
                                  "the first game"}));

    QuestionAnswerer yes(Qt::Key_Y);
    QTest::mouseClick(window.findChild<LinkLabel*>("ResetButton"), Qt::LeftButton);
    QVERIFY(yes.asked);
    QCOMPARE(window.figure("Games played"), QString("0"));
    QCOMPARE(window.figure("Best score"), QString("-"));
    QCOMPARE(window.figure("Counted since"), localDate(1'800'000'040));
    QVERIFY(window.status().contains("every game is kept"));
    // Nothing was deleted.
    QCOMPARE(store().highScores().size(), std::size_t(4));
}

void ScoreWindowsTest::statisticsResetAsksFirst_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("resets");
    QTest::newRow("link, Y") << "link" << 0 << int(Qt::Key_Y) << true << true;
    QTest::newRow("link, N") << "link" << 0 << int(Qt::Key_N) << true << false;
    QTest::newRow("Z, Y") << "Z" << 0 << int(Qt::Key_Y) << true << true;
    QTest::newRow("Z, Enter") << "Z" << 0 << int(Qt::Key_Return) << true << true;
    QTest::newRow("Z, N") << "Z" << 0 << int(Qt::Key_N) << true << false;
    QTest::newRow("Z, Escape") << "Z" << 0 << int(Qt::Key_Escape) << true << false;
    QTest::newRow("Z, held Enter, N")
        << "Z" << int(Qt::Key_Return) << int(Qt::Key_N) << true << false;
    QTest::newRow("Z, held Y, Escape")
        << "Z" << int(Qt::Key_Y) << int(Qt::Key_Escape) << true << false;
    QTest::newRow("held Z") << "held Z" << 0 << int(Qt::Key_Y) << false << false;
    QTest::newRow("Shift+Z") << "Shift+Z" << 0 << int(Qt::Key_Y) << false << false;
}

// A reset asks first, by the link or by Z alike; only a fresh yes resets,
// and a held key neither asks nor answers.
void ScoreWindowsTest::statisticsResetAsksFirst()
{
    QFETCH(QString, how);
    QFETCH(int, held);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, resets);
    using records::Outcome;
    QVERIFY(store().record(game(5600, Outcome::Win, 1'800'000'000, 1)));
    QVERIFY(store().record(game(-200, Outcome::Death, 1'800'000'010, 2)));
    StatisticsWindow window(store(), nullptr, {}, [] { return std::int64_t(1'800'000'040); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QuestionAnswerer player(answer, held);
    if (how == QLatin1String("link")) {
        QTest::mouseClick(window.findChild<LinkLabel*>("ResetButton"), Qt::LeftButton);
    } else if (how == QLatin1String("Shift+Z")) {
        QTest::keyClick(&window, Qt::Key_Z, Qt::ShiftModifier);
    } else {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"),
                        how == QLatin1String("held Z"));
        QApplication::sendEvent(&window, &press);
    }
    QCOMPARE(player.asked, asked);
    if (asked) {
        QVERIFY(player.openAfterHeld);
        QVERIFY2(player.read.contains(
                     QStringLiteral("Count the figures afresh from now? Every game is kept.")),
                 qPrintable(player.read.join('|')));
        QVERIFY2(
            player.read.contains(QStringLiteral("Keys: Y or Enter says yes, N or Escape says no.")),
            qPrintable(player.read.join('|')));
    }
    QCOMPARE(window.figure("Games played"), resets ? QString("0") : QString("2"));
    QCOMPARE(window.figure("Counted since"),
             resets ? localDate(1'800'000'040) : QString("the first game"));
    QCOMPARE(window.status().contains("every game is kept"), resets);
    QVERIFY(window.isVisible());
    QCOMPARE(store().highScores().size(), std::size_t(2));
}

// The last game's seed, abandoned or daily or not, is shown and copied;
// a reset does not hide it.
void ScoreWindowsTest::statisticsCopyTheLastGamesSeed()
{
    using records::Outcome;
    StatisticsWindow empty(store());
    QCOMPARE(empty.figure("Last game's seed"), QString("-"));
    QTest::keyClick(&empty, Qt::Key_C);
    QCOMPARE(empty.status(), QString("No game has been played yet."));

    QVERIFY(store().record(game(5600, Outcome::Win, 1'800'000'000, 11)));
    QVERIFY(store().record(game(0, Outcome::Abandoned, 1'800'000'010, 20261213, "2026-12-13")));
    StatisticsWindow window(store());
    QCOMPARE(window.figure("Last game's seed"), QString("20261213 (daily)"));
    window.reset();
    QCOMPARE(window.figure("Last game's seed"), QString("20261213 (daily)"));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("20261213"));
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(window.findChild<LinkLabel*>("CopySeedButton"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("20261213"));
    QCOMPARE(window.status(), QString("Seed 20261213 copied to the clipboard."));
}

// The card link and R ask for the lit game's card in the high-score window
// and the last game's in the statistics; a card that cannot be shown says
// why in the window.
void ScoreWindowsTest::cardLinksAskForTheChosenGame()
{
    using records::Outcome;
    const auto best = store().record(game(9000, Outcome::Win, 1'800'000'000, 1));
    const auto last = store().record(game(200, Outcome::Death, 1'800'000'001, 2));
    QVERIFY(best && last);
    std::vector<std::int64_t> asked;
    const CardOpener opener = [&asked](std::int64_t id) -> std::optional<QString> {
        asked.push_back(id);
        return QStringLiteral("Game %1 has no card.").arg(id);
    };

    HighScoresWindow scores(store(), nullptr, best, {}, opener);
    scores.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scores));
    QTest::mouseClick(scores.findChild<LinkLabel*>("CardButton"), Qt::LeftButton);
    QTest::keyClick(&scores, Qt::Key_R);
    QCOMPARE(scores.status(), QStringLiteral("Game %1 has no card.").arg(*best));

    StatisticsWindow stats(store(), nullptr, {}, {}, opener);
    stats.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stats));
    QTest::mouseClick(stats.findChild<LinkLabel*>("CardButton"), Qt::LeftButton);
    QCOMPARE(asked, (std::vector<std::int64_t>{*best, *best, *last}));
    QCOMPARE(stats.status(), QStringLiteral("Game %1 has no card.").arg(*last));

    // Without an opener there is no link to miss.
    QVERIFY(!HighScoresWindow(store()).findChild<LinkLabel*>("CardButton"));
}

// One bar a game, oldest on the left, the best the full height, coloured by
// how the game ended.
void ScoreWindowsTest::statisticsChartTheLastGames()
{
    using records::Outcome;
    QVERIFY(store().record(game(9000, Outcome::Win, 1'800'000'000, 1)));
    QVERIFY(store().record(game(3000, Outcome::Death, 1'800'000'001, 2)));
    QVERIFY(store().record(game(-200, Outcome::Timeout, 1'800'000'002, 3)));
    StatisticsWindow window(store());
    const QImage chart = window.chart();
    QCOMPARE(chart.size(), QSize(StatisticsWindow::ClientWidth - 16, 36));
    const int bottom = chart.height() - 2;
    const auto barHeight = [&](int bar) {
        const int x = bar * (chart.width() / 20) + 2;
        int height = 0;
        while (height <= bottom && chart.pixel(x, bottom - height) != qRgb(0, 0, 0))
            ++height;
        return height;
    };
    QCOMPARE(barHeight(0), 34);
    QCOMPARE(barHeight(1), 34 / 3);
    QCOMPARE(barHeight(2), 1);
    QCOMPARE(barHeight(3), 0);
    QCOMPARE(chart.pixel(2, bottom), qRgb(64, 208, 64));
    QCOMPARE(chart.pixel(chart.width() / 20 + 2, bottom), qRgb(208, 48, 48));
    QCOMPARE(window.findChild<PixelLabel*>("ScoreChart")->accessibleDescription(),
             QStringLiteral("9,000, 3,000, -200"));
}

void ScoreWindowsTest::storeProblemIsToldOnce()
{
    // A file that is not a database is moved aside; the player hears of it
    // in the first window that reads the store, and only there.
    QVERIFY(QDir().mkpath(dataFolder()));
    QFile bad(dataFolder() + "/scores.sqlite");
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(4096, 'x'));
    bad.close();

    HighScoresWindow first(store());
    QVERIFY(!first.status().isEmpty());
    QVERIFY(first.bestTable()->rows().empty());
    StatisticsWindow second(store());
    QVERIFY(second.status().isEmpty());
    QCOMPARE(second.figure("Games played"), QString("0"));
}

void ScoreWindowsTest::crispAtEveryScale_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("zoom");
    for (const char* window : {"scores", "statistics"})
        for (const int zoom : {2})
            QTest::addRow("%s at %dx", window, zoom) << QString(window) << zoom;
}

// A window at zoom k is its 1x picture with every pixel repeated k x k times
// (2x: the larger windows would not fit the test screen at 3x).
void ScoreWindowsTest::crispAtEveryScale()
{
    QFETCH(QString, window);
    QFETCH(int, zoom);
    using records::Outcome;
    QVERIFY(store().record(game(9375, Outcome::Win, 1'800'000'000, 4'294'967'295u)));
    QVERIFY(store().record(game(-200, Outcome::Death, 1'800'000'001, 7u, "2026-12-13")));

    const auto make = [&](QWidget* owner) -> std::unique_ptr<QWidget> {
        if (window == QLatin1String("scores")) {
            auto scores = std::make_unique<HighScoresWindow>(store(), owner);
            scores->nameEntry()->setText("Ada");
            return scores;
        }
        return std::make_unique<StatisticsWindow>(store(), owner);
    };
    QWidget designOwner;
    auto design = make(&designOwner);
    QWidget owner;
    setZoomProperty(&owner, zoom);
    auto zoomed = make(&owner);
    // A window never grows past its screen: on a doubled desktop it may stay
    // smaller than asked, and is then checked at the zoom it took.
    const int taken = static_cast<PixelDialog*>(zoomed.get())->zoom();
    QVERIFY(taken >= 1 && taken <= zoom);
    QCOMPARE(zoomed->size(), design->size() * taken);

    const QImage designed = designPicture(*design);
    const QImage shown = zoomed->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int factor = taken * int(shown.devicePixelRatio());
    const QImage expected =
        designed.scaled(designed.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_RGB32);
    QVERIFY(shown == expected);
}

void ScoreWindowsTest::menuItemsOpenTheWindowsWhileTheClockRuns()
{
    Rig rig;
    const QList<QAction*> items = rig.form.optionsMenu()->actions();
    QCOMPARE(items.first(), rig.form.optionsMenu()->aboutAction());
    QCOMPARE(items.last(), rig.form.optionsMenu()->exitAction());
    const auto item = [&](const char* name) {
        for (QAction* action : items)
            if (action->objectName() == QLatin1String(name))
                return action;
        return static_cast<QAction*>(nullptr);
    };
    QVERIFY(item("HighScoresItem"));
    QCOMPARE(item("HighScoresItem")->text(), QString("&High scores..."));
    QCOMPARE(item("StatisticsItem")->text(), QString("S&tatistics..."));

    rig.game.StartAdventure();
    rig.view.gameTimer().start(1);
    for (const char* name : {"HighScoresItem", "StatisticsItem"}) {
        const int start = rig.state().TimeLeft;
        WindowCloser closer([&] { return rig.state().TimeLeft < start - 2; });
        item(name)->trigger();
        QVERIFY(closer.seen == "gloam::HighScoresWindow" ||
                closer.seen == "gloam::StatisticsWindow");
        QVERIFY(rig.state().TimeLeft < start - 2);
    }
}

// A screen reader reads what each score window shows as it opens: every row
// of the tables with the player's game marked, every figure with its name;
// and the lines it reads add nothing to the picture.
void ScoreWindowsTest::aScreenReaderReadsWhatTheWindowsShow()
{
    using records::Outcome;
    const auto first = store().record(game(3000, Outcome::Win, 1'800'000'000, 1));
    QVERIFY(first);
    QVERIFY(store().record(game(200, Outcome::Death, 1'800'000'001, 2, "2026-12-13")));

    HighScoresWindow scores(store(), nullptr, *first);
    scores.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scores));
    const QStringList expected = {
        QStringLiteral("Your game: 1. Ada, 3,000, won, %1, seed 1.").arg(localDate(1'800'000'000)),
        QStringLiteral("2. Ada, 200, died, 2026-12-13, seed 2."),
        QStringLiteral("1. Ada, 200, died, 2026-12-13, seed 2."),
        QStringLiteral("Click a seed, or press C, to copy it."),
        QStringLiteral("Keys: S copies the share line, W watches the game, Tab goes to your name, "
                       "Enter closes."),
    };
    QCOMPARE(linesReadOnOpening(&scores), expected);
    // The player's game moves down a place: the lines follow.
    QVERIFY(store().record(game(5000, Outcome::Win, 1'800'000'002, 3)));
    HighScoresWindow later(store(), nullptr, *first);
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    QCOMPARE(linesReadOnOpening(&later).mid(0, 2),
             (QStringList{
                 QStringLiteral("1. Ada, 5,000, won, %1, seed 3.").arg(localDate(1'800'000'002)),
                 QString(expected[0]).replace(QStringLiteral(": 1. "), QStringLiteral(": 2. "))}));

    StatisticsWindow statistics(store());
    statistics.show();
    QVERIFY(QTest::qWaitForWindowExposed(&statistics));
    const QStringList figures = linesReadOnOpening(&statistics);
    for (const char* line :
         {"Games played: 3.", "Win rate: 67 %.", "Best score: 5,000.", "Fastest win: 5:00.",
          "Last game's seed: 3.", "Last games' scores, oldest first: 3,000, 200, 5,000."})
        QVERIFY2(figures.contains(QString::fromLatin1(line)), qPrintable(figures.join('|')));
    QCOMPARE(figures.filter(QStringLiteral("Games played")).size(), 1);
    QCOMPARE(figures.back(),
             QStringLiteral("Keys: C copies the seed, W watches the last game, Z resets the "
                            "figures, Enter closes."));

    // The spoken lines paint nothing.
    const QImage heard = later.grab().toImage();
    for (SpokenLine* line : later.findChildren<SpokenLine*>())
        line->hide();
    QCOMPARE(later.grab().toImage(), heard);
}

QTEST_MAIN(ScoreWindowsTest)
#include "tst_scorewindows.moc"
