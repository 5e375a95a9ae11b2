// The run card: the path, the exit, traps and unknown rooms where a player
// looks for them, and whole-pixel enlargement that keeps it crisp.
#include "ReaderView.h"
#include "ui/card/CardWindow.h"
#include "ui/card/RunCard.h"
#include "ui/pixel/GameFont.h"
#include "ui/pixel/SpokenLine.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace gloam;
using replay::Place;

namespace {

// A run of three rooms along the top row, a trap in the second, a kill in
// the third, and the exit on row 1: escaped.
replay::RunSummary escapedRun()
{
    replay::RunSummary run;
    run.seed = 42;
    run.path = {{1, 3}, {1, 4}, {1, 5}};
    for (const Place& p : run.path) {
        auto& cell = run.known[std::size_t(p.row - 1)][std::size_t(p.column - 1)];
        cell.visited = true;
        cell.room = RoomType::Hallway;
        cell.roomIcon = Icon::Player;
    }
    run.traps = {{1, 4}};
    run.kills = {{{1, 5}, 3, 1, "Skeleton"}};
    run.exit = Place{1, 5};
    run.escaped = true;
    run.end.outcome = GameOutcome::Win;
    run.end.score = 9000;
    run.end.killLevel = 3;
    run.end.killName = "Skeleton";
    return run;
}

// Design pixels from the card's layout: 40-pixel cells from (8, 24).
QPoint centre(int row, int column)
{
    return {8 + 40 * (column - 1) + 19, 24 + 40 * (row - 1) + 19};
}

} // namespace

class RunCardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installGameFonts(); }
    void marksStandWhereTheRunWent();
    void enlargedEveryPixelIsABlock();
    void windowSavesTheCardOrSaysWhyNot();
    void aScreenReaderReadsTheCard();
};

void RunCardTest::marksStandWhereTheRunWent()
{
    const QImage card = DrawRunCard(escapedRun(), QStringLiteral("2026-12-14"), {});
    QCOMPARE(card.size(), QSize(RunCardWidth, RunCardHeight));
    const QRgb red = qRgb(255, 0, 0);
    // The path runs between the rooms and on through the exit.
    QCOMPARE(card.pixel(centre(1, 3) + QPoint(20, 0)), red);
    QCOMPARE(card.pixel(centre(1, 4) + QPoint(20, 1)), red);
    QCOMPARE(card.pixel(centre(1, 5) + QPoint(19, 0)), red);
    // Nothing red where the player never went.
    QVERIFY(card.pixel(centre(2, 3) + QPoint(20, 0)) != red);
    QVERIFY(card.pixel(centre(1, 2) + QPoint(20, 0)) != red);
    // The exit's gap on the east wall beside row 1, none beside row 3.
    QCOMPARE(card.pixel(8 + 200 + 1, 24 + 10), qRgb(64, 208, 64));
    QVERIFY(card.pixel(8 + 200 + 1, 24 + 80 + 10) != qRgb(64, 208, 64));
    // The trap's room is ringed in orange; an unknown room stays dark.
    QCOMPARE(card.pixel(8 + 120 + 1, 24 + 10), qRgb(255, 160, 64));
    QCOMPARE(card.pixel(centre(4, 2) + QPoint(-10, 0)), qRgb(20, 20, 20));
    // The kill's icon in its room's lower left corner.
    const QRect killCorner(8 + 160 + 3, 24 + 21, 16, 16);
    const QRgb face = card.pixel(killCorner.topLeft() + QPoint(0, -10));
    int drawn = 0;
    for (int y = killCorner.top(); y <= killCorner.bottom(); ++y)
        for (int x = killCorner.left(); x <= killCorner.right(); ++x)
            drawn += card.pixel(x, y) != face ? 1 : 0;
    QVERIFY2(drawn > 20, qPrintable(QString::number(drawn)));
}

void RunCardTest::enlargedEveryPixelIsABlock()
{
    const QImage card = DrawRunCard(escapedRun(), QString(), {});
    for (const int zoom : {1, 3}) {
        const QImage large = EnlargedPicture(card, zoom);
        QCOMPARE(large.size(), card.size() * zoom);
        for (int y = 0; y < card.height(); y += 7)
            for (int x = 0; x < card.width(); x += 5)
                for (const QPoint d : {QPoint(0, 0), QPoint(zoom - 1, zoom - 1)})
                    QCOMPARE(large.pixel(QPoint(x, y) * zoom + d), card.pixel(x, y));
    }
}

// A saved card is the card twice as large; a folder that is not there
// leaves nothing and says so.
void RunCardTest::windowSavesTheCardOrSaysWhyNot()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    CardWindow window(escapedRun(), 7, QStringLiteral("2026-12-14"), {});
    QCOMPARE(window.card(), DrawRunCard(escapedRun(), QStringLiteral("2026-12-14"), {}));
    const QString file = folder.filePath(QStringLiteral("card.png"));
    QVERIFY(window.saveTo(file));
    QCOMPARE(QImage(file).convertToFormat(QImage::Format_RGB32), EnlargedPicture(window.card(), 2));
    QCOMPARE(window.status(), QStringLiteral("Saved as card.png"));

    QVERIFY(!window.saveTo(folder.filePath(QStringLiteral("none/card.png"))));
    QVERIFY(window.status().startsWith(QStringLiteral("Not saved: ")));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("none/card.png"))));
}

// A screen reader reads the card in sentences as its window opens: how the
// game ended, the score and its parts, the figures, the strongest kill and
// the dungeon; the sentences add nothing to the picture.
void RunCardTest::aScreenReaderReadsTheCard()
{
    replay::RunSummary run = escapedRun();
    run.end.secondsPlayed = 75;
    run.end.roomsExplored = 3;
    run.end.treasureFound = 1;
    run.end.timeLeft = 525;
    const QStringList expected = {
        QStringLiteral("Escaped the dungeon, 2026-12-14."),
        QStringLiteral("Score 9000: time left %1, rooms %2, treasure %3, exit %4.")
            .arg(PointsFor(525, 3, 1, true).time)
            .arg(PointsFor(525, 3, 1, true).rooms)
            .arg(PointsFor(525, 3, 1, true).treasure)
            .arg(PointsFor(525, 3, 1, true).exit),
        QStringLiteral("Time used 1:15, rooms seen 3, treasure found 1, slain 1, traps 1."),
        QStringLiteral("Strongest kill: Skeleton."),
        QStringLiteral("Seed 42, 2 moves."),
    };
    QCOMPARE(DescribeRunCard(run, QStringLiteral("2026-12-14"), {}), expected);
    // A death with no kill, on a daily dungeon, on no known date.
    run.end.outcome = GameOutcome::Death;
    run.slainBy = "Orc";
    run.end.killLevel = 0;
    run.dailyDate = "2026-12-13";
    const QStringList death = DescribeRunCard(run, QString(), {});
    QCOMPARE(death.front(), QStringLiteral("Slain by Orc."));
    QCOMPARE(death[3], QStringLiteral("Strongest kill: none."));
    QCOMPARE(death.back(), QStringLiteral("Seed 42, daily dungeon of 2026-12-13, 2 moves."));

    CardWindow window(escapedRun(), 7, QStringLiteral("2026-12-14"), {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(testing::linesReadOnOpening(&window),
             DescribeRunCard(escapedRun(), QStringLiteral("2026-12-14"), {})
                 << QStringLiteral("Keys: S saves the card, Enter closes."));
    const QImage heard = window.grab().toImage();
    for (SpokenLine* line : window.findChildren<SpokenLine*>())
        line->hide();
    QCOMPARE(window.grab().toImage(), heard);
}

QTEST_MAIN(RunCardTest)
#include "tst_runcard.moc"
