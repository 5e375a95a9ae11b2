/*
 * Paints a run's end-of-game card into a fixed RunCardWidth by RunCardHeight image and gives the
 * same facts as short sentences for a screen reader. CardPainter draws in one pass in a fixed
 * order: heading, map panel and tiles, path, marks, figures panel and footer. Each layer paints
 * over the pixels of the earlier ones, so changing the order changes what stays visible. Every
 * place taken from the run is checked with onGrid before it is drawn. Numbers pass through the
 * caller's ScoreFormatter when one is given, otherwise plain decimal, after being clamped to 32
 * bits, and EnlargedPicture scales any picture by a whole factor from 1 to 8.
 */
#include "ui/card/RunCard.h"

#include "ui/pixel/GameFont.h"
#include "ui/pixel/GlyphCache.h"
#include "ui/pixel/PixelScale.h"
#include "ui/pixel/RaisedPanel.h"
#include "ui/screen/ScreenPainter.h"

#include <QPainter>

#include <algorithm>

namespace gloam {

namespace {

using replay::Place;
using replay::RunSummary;

constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Text = ScreenTextColor;
constexpr QRgb Grey = qRgb(150, 150, 150);
// The map panel's colours: the player's red and the treasure's blue.
constexpr QRgb PathRed = qRgb(255, 0, 0);
constexpr QRgb TreasureBlue = qRgb(0, 0, 255);
constexpr QRgb TrapOrange = qRgb(255, 160, 64);
constexpr QRgb ExitGreen = qRgb(64, 208, 64);
constexpr QRgb Unknown = qRgb(20, 20, 20);
constexpr QRgb UnknownEdge = qRgb(56, 56, 56);

// The dungeon: 5 x 5 tiles of CellSize in a raised panel.
constexpr int CellSize = 40;
constexpr int GridLeft = 8;
constexpr int GridTop = 24;
// The panel leaves 4 pixels around the tiles, except 8 on the east side, where the exit gap is
// painted just outside the last column.
constexpr QRect GridPanel(4, 20, 5 * CellSize + 12, 5 * CellSize + 8);
// The figures beside it.
constexpr QRect FigurePanel(220, 20, 110, 5 * CellSize + 8);
constexpr int FigureLeft = 226;
constexpr int FigureRight = 323;
constexpr int LineHeight = 13;
constexpr int IconSize = 16;

QRect cellRect(Place p)
{
    // Rows and columns count from 1: place (1,1) is the tile at (8,24), and place (2,3) is at
    // (88,64).
    return {GridLeft + CellSize * (p.column - 1), GridTop + CellSize * (p.row - 1), CellSize,
            CellSize};
}

// The centre of a cell: the two pixels in the middle of each side of it,
// the gap its four icons leave, where the path runs.
QPoint centreOf(Place p)
{
    // For the tile at (8,24) this gives (27,27); together with (28,28) those are the middle two
    // pixels of each side of the 40-pixel tile.
    return cellRect(p).topLeft() + QPoint(CellSize / 2 - 1, CellSize / 2 - 1);
}

bool onGrid(Place p)
{
    // Guards the known table, which is indexed from row and column, and keeps stray places off the
    // picture.
    return p.row >= 1 && p.row <= GridSize && p.column >= 1 && p.column <= GridSize;
}

QString runTitle(const RunSummary& run)
{
    switch (run.end.outcome) {
    case GameOutcome::Win:
        return QStringLiteral("Escaped the dungeon");
    case GameOutcome::Death:
        return run.slainBy.empty()
                   ? QStringLiteral("Slain in the dungeon")
                   : QStringLiteral("Slain by %1").arg(QString::fromStdString(run.slainBy));
    case GameOutcome::Timeout:
        return QStringLiteral("Lost in the dark when time ran out");
    case GameOutcome::Abandoned:
        break;
    }
    // Abandoned runs, and any outcome not listed above, end up here.
    return QStringLiteral("Left the adventure");
}

QString usedTime(const GameEnd& end)
{
    // A negative playing time shows as 0:00; 125 seconds shows as 2:05, with the seconds padded to
    // two digits.
    const std::int32_t used = std::max(end.secondsPlayed, 0);
    return QStringLiteral("%1:%2").arg(used / 60).arg(used % 60, 2, 10, QLatin1Char('0'));
}

QString numberText(const ScoreFormatter& score, std::int64_t value)
{
    // The formatter is handed an int32, so wider values are clamped first: anything above
    // INT32_MAX prints as INT32_MAX.
    const auto held =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    // An empty formatter falls back to std::to_string.
    return QString::fromStdString(score ? score(held) : std::to_string(held));
}

QString dungeonText(const RunSummary& run)
{
    QString dungeon = QStringLiteral("Seed %1").arg(run.seed);
    if (!run.dailyDate.empty())
        dungeon +=
            QStringLiteral(", daily dungeon of %1").arg(QString::fromStdString(run.dailyDate));
    return dungeon;
}

std::size_t movesOf(const RunSummary& run)
{
    // Moves are steps between places: a path of 4 places is 3 moves, and an empty path is 0
    // instead of wrapping below zero.
    return run.path.empty() ? 0 : run.path.size() - 1;
}

class CardPainter {
public:
    CardPainter(const RunSummary& run, const ScoreFormatter& score)
        : m_run(run), m_score(score), m_image(RunCardWidth, RunCardHeight, QImage::Format_RGB32),
          m_glyphs(GlyphCache::forFont(gameFont()))
    {
        // Pixels that no layer covers stay black.
        m_image.fill(Qt::black);
    }

    QImage draw(const QString& date)
    {
        heading(date);
        raisedPanel::draw(m_image, GridPanel);
        for (int row = 1; row <= GridSize; ++row)
            for (int column = 1; column <= GridSize; ++column)
                tile({row, column});
        path();
        marks();
        figures();
        footer();
        return m_image;
    }

private:
    void fill(const QRect& rect, QRgb colour)
    {
        // Each fill is cut to the image, so a rectangle running past an edge paints only its
        // inside part; every call opens and closes its own painter.
        QPainter(&m_image).fillRect(rect & m_image.rect(), QColor::fromRgb(colour));
    }
    // A one-pixel outline made of four fills, using QRect's inclusive right() and bottom().
    void frame(const QRect& r, QRgb colour)
    {
        fill({r.left(), r.top(), r.width(), 1}, colour);
        fill({r.left(), r.bottom(), r.width(), 1}, colour);
        fill({r.left(), r.top(), 1, r.height()}, colour);
        fill({r.right(), r.top(), 1, r.height()}, colour);
    }
    void print(int x, int y, const QString& text, QRgb colour)
    {
        m_glyphs.print(m_image, x, y, text, colour);
    }
    void printRight(int right, int y, const QString& text, QRgb colour)
    {
        // The text is shifted left by its own width so that it ends at right, whatever its length.
        print(right - m_glyphs.width(text), y, text, colour);
    }
    QString number(std::int64_t value) const { return numberText(m_score, value); }
    const replay::KnownCell& known(Place p) const
    {
        // The table is indexed [row - 1][column - 1]; the only caller, tile, is reached from the
        // grid loop in draw, so its places are always on the grid.
        return m_run
            .known[static_cast<std::size_t>(p.row - 1)][static_cast<std::size_t>(p.column - 1)];
    }

    void heading(const QString& date)
    {
        print(8, 4, runTitle(m_run), White);
        printRight(330, 4, date, Grey);
    }

    // A visited room is a raised tile with its room's icon; a room never
    // entered stays dark, with the map's blue mark where it showed treasure.
    void tile(Place p)
    {
        // The 1-pixel inset leaves a 2-pixel dark seam between neighbouring tiles.
        const QRect r = cellRect(p).adjusted(1, 1, -1, -1);
        const replay::KnownCell& cell = known(p);
        if (!cell.visited) {
            fill(r, Unknown);
            frame(r, UnknownEdge);
            if (cell.treasureOnMap)
                fill(QRect(centreOf(p) - QPoint(1, 1), QSize(4, 4)), TreasureBlue);
            return;
        }
        raisedPanel::draw(m_image, r);
        DrawIcon(m_image, r.left() + 2, r.top() + 2, cell.roomIcon);
    }

    void line(QPoint from, QPoint to, QRgb colour)
    {
        // Straight runs only: neighbours share a row or a column.
        const QRect box = QRect(from, to).normalized();
        // normalized lets a step run west or north as well as east or south.
        fill(QRect(box.topLeft(), box.size() + QSize(1, 1)), colour);
    }

    // The path as a red line two pixels wide from room to room, a ring
    // where it began, a block where it ended short of the exit, and the
    // exit's gap in the dungeon's east wall.
    void path()
    {
        const auto& steps = m_run.path;
        // Each pair of consecutive places is joined; a pair with either end off the grid loses
        // only that segment, and the rest still draw.
        for (std::size_t i = 1; i < steps.size(); ++i)
            if (onGrid(steps[i - 1]) && onGrid(steps[i]))
                line(centreOf(steps[i - 1]), centreOf(steps[i]) + QPoint(1, 1), PathRed);
        if (m_run.exit && onGrid(*m_run.exit)) {
            const QRect r = cellRect(*m_run.exit);
            // The exit gap is 3 pixels wide, just east of the exit tile in the panel's wider east
            // margin, and 8 pixels in from the tile's top and bottom, so 24 pixels tall.
            fill(QRect(r.right() + 1, r.top() + 8, 3, CellSize - 16), ExitGreen);
            // Only an escaped run carries the red line on into the gap.
            if (m_run.escaped)
                line(centreOf(*m_run.exit), QPoint(r.right() + 1, centreOf(*m_run.exit).y() + 1),
                     PathRed);
        }
        if (!steps.empty() && onGrid(steps.front()))
            frame(QRect(centreOf(steps.front()) - QPoint(3, 3), QSize(8, 8)), PathRed);
        // The end block is drawn only when the run did not escape; an escape already ends in the
        // exit gap.
        if (!m_run.escaped && !steps.empty() && onGrid(steps.back()))
            fill(QRect(centreOf(steps.back()) - QPoint(2, 2), QSize(6, 6)), PathRed);
    }

    // Top right of a tile the best find (key, map, treasure), bottom left the
    // strongest monster slain there; a sprung trap rings the tile in orange.
    void marks()
    {
        // Places a 16-pixel icon 2 pixels inside a tile's inset corner; for the tile at (8,24) the
        // top-right icon starts at x 29 and the bottom-left at x 11.
        const auto corner = [](Place p, bool right, bool bottom) {
            const QRect r = cellRect(p).adjusted(1, 1, -1, -1);
            return QPoint(right ? r.right() - 1 - IconSize : r.left() + 2,
                          bottom ? r.bottom() - 1 - IconSize : r.top() + 2);
        };
        // The orange outline lies on the raised tile's outer edge, with the icons drawn inside it
        // afterwards.
        for (const Place& trap : m_run.traps)
            if (onGrid(trap))
                frame(cellRect(trap).adjusted(1, 1, -1, -1), TrapOrange);
        // Chest, then map, then key share the top-right corner, so when several fall in one room
        // the later icon covers the earlier: the key wins over the map, and the map over the
        // chest.
        for (const auto& find : m_run.treasure)
            if (onGrid(find.place))
                drawIcon(corner(find.place, true, false), Icon::Chest);
        if (m_run.map && onGrid(*m_run.map))
            drawIcon(corner(*m_run.map, true, false), Icon::Scroll);
        if (m_run.key && onGrid(*m_run.key))
            drawIcon(corner(*m_run.key, true, false), Icon::Key);
        // The strongest kill of each room is drawn last, over weaker ones.
        std::vector<replay::Kill> kills = m_run.kills;
        // stable_sort keeps equal levels in their recorded order, so of two equally strong kills
        // in one room the later one is drawn on top.
        std::stable_sort(kills.begin(), kills.end(),
                         [](const auto& a, const auto& b) { return a.level < b.level; });
        for (const auto& kill : kills)
            if (onGrid(kill.place))
                drawIcon(corner(kill.place, false, true), Icon::monster(kill.level, kill.kind));
    }
    void drawIcon(QPoint at, int icon) { DrawIcon(m_image, at.x(), at.y(), icon); }

    void figure(int& y, const QString& label, const QString& value, QRgb valueColour = Text)
    {
        print(FigureLeft, y, label, Grey);
        printRight(FigureRight, y, value, valueColour);
        // Each figure takes one text line; callers add half lines between groups.
        y += LineHeight;
    }

    void figures()
    {
        raisedPanel::draw(m_image, FigurePanel);
        const GameEnd& end = m_run.end;
        // The parts are recomputed from the end figures, while the Score line below prints
        // end.score as recorded.
        const ScorePoints points = PointsFor(end.timeLeft, end.roomsExplored, end.treasureFound,
                                             end.outcome == GameOutcome::Win);
        int y = FigurePanel.top() + 6;
        figure(y, QStringLiteral("Time left"), number(points.time));
        figure(y, QStringLiteral("Rooms"), number(points.rooms));
        figure(y, QStringLiteral("Treasure"), number(points.treasure));
        figure(y, QStringLiteral("Exit"), number(points.exit));
        // A one-pixel rule under the last part, spanning FigureLeft to FigureRight inclusive.
        fill(QRect(FigureLeft, y + 1, FigureRight - FigureLeft + 1, 1), Grey);
        y += 4;
        figure(y, QStringLiteral("Score"), number(end.score), White);
        y += LineHeight / 2;
        figure(y, QStringLiteral("Time used"), usedTime(end));
        figure(y, QStringLiteral("Rooms seen"), QString::number(end.roomsExplored));
        figure(y, QStringLiteral("Treasure found"), QString::number(end.treasureFound));
        figure(y, QStringLiteral("Slain"), QString::number(m_run.kills.size()));
        figure(y, QStringLiteral("Traps"), QString::number(m_run.traps.size()));
        y += LineHeight / 2;
        // The strongest kill's icon beside its label, its name below.
        print(FigureLeft, y, QStringLiteral("Strongest kill"), Grey);
        const int kind = strongestKind();
        // The icon needs both a kill level and a recorded kill at that level to take its kind
        // from; without one only the label and the name below are shown.
        if (end.killLevel > 0 && kind > 0)
            drawIcon(QPoint(FigureRight - IconSize + 1, y - 2), Icon::monster(end.killLevel, kind));
        y += LineHeight + 3;
        printRight(FigureRight, y,
                   end.killLevel > 0 ? QString::fromStdString(end.killName)
                                     : QStringLiteral("none"),
                   Text);
    }
    int strongestKind() const
    {
        // The first kill at the end's kill level gives the kind; 0 means no kill matched.
        for (const auto& kill : m_run.kills)
            if (kill.level == m_run.end.killLevel)
                return kill.kind;
        return 0;
    }

    void footer()
    {
        // The footer starts 6 pixels under the map panel, with the legend one line and 2 pixels
        // further down.
        const int y = GridPanel.bottom() + 6;
        print(8, y, dungeonText(m_run), Text);
        printRight(330, y, QStringLiteral("%1 moves").arg(movesOf(m_run)), Grey);
        const int legend = y + LineHeight + 2;
        print(8, legend, QStringLiteral("Red: the path.  Green: the exit.  Orange: a trap sprung."),
              Grey);
    }

    const RunSummary& m_run;
    const ScoreFormatter& m_score;
    QImage m_image;
    const GlyphCache& m_glyphs;
};

} // namespace

QImage DrawRunCard(const replay::RunSummary& run, const QString& date, const ScoreFormatter& score)
{
    // The painter keeps references to run and score, which outlive it because it is a temporary
    // used only within this statement.
    return CardPainter(run, score).draw(date);
}

QStringList DescribeRunCard(const replay::RunSummary& run, const QString& date,
                            const ScoreFormatter& score)
{
    const GameEnd& end = run.end;
    const ScorePoints points = PointsFor(end.timeLeft, end.roomsExplored, end.treasureFound,
                                         end.outcome == GameOutcome::Win);
    QStringList lines;
    // Without a date the title stands alone as the first sentence.
    lines << (date.isEmpty() ? runTitle(run) + QLatin1Char('.')
                             : QStringLiteral("%1, %2.").arg(runTitle(run), date));
    lines << QStringLiteral("Score %1: time left %2, rooms %3, treasure %4, exit %5.")
                 .arg(numberText(score, end.score), numberText(score, points.time),
                      numberText(score, points.rooms), numberText(score, points.treasure),
                      numberText(score, points.exit));
    lines << QStringLiteral("Time used %1, rooms seen %2, treasure found %3, slain %4, traps %5.")
                 .arg(usedTime(end))
                 .arg(end.roomsExplored)
                 .arg(end.treasureFound)
                 .arg(run.kills.size())
                 .arg(run.traps.size());
    lines << QStringLiteral("Strongest kill: %1.")
                 .arg(end.killLevel > 0 ? QString::fromStdString(end.killName)
                                        : QStringLiteral("none"));
    // The last sentence matches the card's footer: dungeon seed, daily date if any, and moves.
    lines << QStringLiteral("%1, %2 moves.").arg(dungeonText(run)).arg(movesOf(run));
    return lines;
}

QImage EnlargedPicture(const QImage& picture, int zoom)
{
    // Out-of-range factors are pulled in: 0 becomes 1 and 12 becomes 8.
    zoom = std::clamp(zoom, 1, 8);
    QImage large(picture.size() * zoom, QImage::Format_RGB32);
    QPainter painter(&large);
    drawPixels(painter, large.rect(), picture);
    return large;
}

} // namespace gloam
