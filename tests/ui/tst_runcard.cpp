// The run card: the path, the exit, traps and unknown rooms where a player
// looks for them, and whole-pixel enlargement that keeps it crisp.
#include "ui/card/CardWindow.h"
#include "ui/card/RunCard.h"
#include "ui/pixel/GameFont.h"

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

QTEST_MAIN(RunCardTest)
#include "tst_runcard.moc"
