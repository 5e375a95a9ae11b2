// The main window's picture, pixel by pixel: the health bar, the icons'
// transparency, the message panel's wrapping and clipping, the status lines,
// the clock plate and the map panel's marks.
#include "core/Presentation.h"
#include "data/GameData.h"
#include "ui/pixel/GameFont.h"
#include "ui/pixel/Pictures.h"
#include "ui/screen/ClockPanel.h"
#include "ui/screen/MapPanel.h"
#include "ui/screen/ScreenPainter.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

using namespace gloam;

namespace {

// Only the colour bytes are kept, so images whose alpha bytes differ still compare equal where
// their colours match.
QRgb rgb(QRgb pixel)
{
    return pixel & 0x00ffffffu;
}

// A state as a new game leaves it, with the shipped tables.
GameState newGameState()
{
    GameState state;
    QFile file(QStringLiteral(":/gamedata.txt"));
    // qFatal ends the whole test run, since no test can go on without the game tables.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The game data is not built in");
    const std::string bytes = file.readAll().toStdString();
    // A true result from LoadGameData is taken as a refusal of the tables.
    if (LoadGameData(bytes, state.Tables))
        qFatal("The built-in game data is refused");
    state.Health = 100;
    state.ManaCrystals = 1;
    state.WeaponLevel = state.ArmorLevel = state.SpellLevel = 1;
    state.Potions = 3;
    state.TimeLeft = 600;
    state.RoomName = "Gloamreach";
    state.MessageText = "Welcome to Gloamreach!  Do you need instructions?";
    state.MessageIcons = {Icon::GreenFace, Icon::Player, 0};
    return state;
}

QImage painted(const GameState& state)
{
    QImage screen(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    screen.fill(Qt::magenta); // PaintScreen must cover all of it
    PaintScreen(screen, state, gameFont());
    return screen;
}

// Pixels of a and b that differ inside area.
int differences(const QImage& a, const QImage& b, const QRect& area)
{
    // Both bounds are inclusive, since QRect's bottom() and right() are the last row and column
    // inside the area.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += rgb(a.pixel(x, y)) != rgb(b.pixel(x, y));
    return count;
}

// Every pixel of a and b that differs lies inside area.
bool differOnlyInside(const QImage& a, const QImage& b, const QRect& area)
{
    // The scan covers all of a, and b is read at the same coordinates, so b must be at least as
    // large as a.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!area.contains(x, y) && rgb(a.pixel(x, y)) != rgb(b.pixel(x, y)))
                return false;
    return true;
}

// The mask-AND-then-image-XOR result of icon over base at its cell offset.
QRgb iconOver(QRgb base, int icon, int dx, int dy)
{
    // The static pictures are loaded once and reused by every call.
    static const QImage masks = picture(QStringLiteral("icons_and"));
    static const QImage images = picture(QStringLiteral("icons_xor"));
    // Icons lie seven to a row in 16 by 16 cells, e.g. icon 20 is column 6, row 2, with its cell
    // starting at (96, 32).
    const int sx = 16 * (icon % 7) + dx;
    const int sy = 16 * (icon / 7) + dy;
    // Where the mask is white and the image black, the base shows through unchanged; this is how
    // icons become transparent.
    return rgb((base & masks.pixel(sx, sy)) ^ images.pixel(sx, sy));
}

// The window's face as text output draws it: one glyph per character.
QFont plainFont()
{
    QFont font = gameFont();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

// The text as Qt's own painter prints it: the reference for our printing.
void paintText(QImage& screen, int x, int y, const QString& text, const QRect& clip = QRect())
{
    QPainter painter(&screen);
    painter.setFont(plainFont());
    painter.setPen(QColor(ScreenTextColor));
    if (!clip.isEmpty())
        painter.setClipRect(clip);
    // drawText takes a baseline point, so the ascent is added to turn the top edge y into the
    // baseline.
    painter.drawText(QPoint(x, y + QFontMetrics(plainFont()).ascent()), text);
}

// Every text the game data can put on the screen, and every printable
// character it could use.
QStringList gameTexts()
{
    const GameTables tables = newGameState().Tables;
    QStringList texts;
    const auto add = [&](const std::string& t) { texts << QString::fromStdString(t); };
    // Levels 1 to 7 and monster kinds 1 to 3 are read; index 0 of each table is not used.
    for (int i = 1; i <= 7; ++i) {
        add(tables.WeaponNames[std::size_t(i)]);
        add(tables.ArmorNames[std::size_t(i)]);
        add(tables.SpellNames[std::size_t(i)]);
        for (int kind = 1; kind <= 3; ++kind)
            add(tables.MonsterNames[std::size_t(kind)][std::size_t(i)]);
    }
    for (const RoomInfo& room : tables.RoomTable) {
        add(room.Name);
        for (const std::string& description : room.Descriptions)
            add(description);
    }
    QString all;
    // All printable characters from 0x20 to 0xff go into one string, so every Latin-1 glyph the
    // font offers is stamped and compared.
    for (int c = 0x20; c <= 0xff; ++c)
        if (QChar(c).isPrint())
            all += QChar(c);
    // The extra strings cover a combat line, a clock text below zero and typographic punctuation
    // from outside Latin-1.
    texts << all << QStringLiteral("Fighting Kobold  (100%).") << QStringLiteral("10:00 -7")
          << QString::fromUtf8(" \u2022 a Flame sword \u2013 \u201cIt\u2019s\u201d\u2026");
    return texts;
}

} // namespace

class PaintingTest : public QObject {
    Q_OBJECT

private slots:
    void coversTheWholeScreen();
    void healthBarShowsHealthColumns_data();
    void healthBarShowsHealthColumns();
    void iconsAreTransparentOverTheRoomView();
    void drawIconMatchesTheRasterOperations_data();
    void drawIconMatchesTheRasterOperations();
    void printingMatchesThePainter();
    void statusLinesPrintTheirValues_data();
    void statusLinesPrintTheirValues();
    void wrapMessageBreaksLines_data();
    void wrapMessageBreaksLines();
    void longWordsAndLinesStayInsideTheWidth();
    void messageStaysInsideItsRectangle();
    void ampersandIsPrintedAsItself();
    void emptyMessageStillShowsItsFirstIcon();
    void clockTextIsCentredOnThePlate_data();
    void clockTextIsCentredOnThePlate();
    void clearedClockIsTheBarePlate();
    void mapPanelShowsMarks_data();
    void mapPanelShowsMarks();
};

void PaintingTest::coversTheWholeScreen()
{
    // Before the first room only the background, texts and icons are drawn.
    const QImage screen = painted(newGameState());
    // Any pixel still magenta was left unpainted by PaintScreen, since painted() fills the screen
    // with magenta first.
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            QVERIFY2(rgb(screen.pixel(x, y)) != rgb(qRgb(255, 0, 255)),
                     qPrintable(QStringLiteral("(%1, %2) not painted").arg(x).arg(y)));
}

void PaintingTest::healthBarShowsHealthColumns_data()
{
    QTest::addColumn<int>("health");
    QTest::addColumn<int>("columns");
    // Health below zero draws no columns at all, the same as zero.
    QTest::newRow("dead, below zero") << -12 << 0;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one column at the dark end") << 1 << 1;
    QTest::newRow("half") << 50 << 50;
    QTest::newRow("full") << 100 << 100;
}

void PaintingTest::healthBarShowsHealthColumns()
{
    QFETCH(int, health);
    QFETCH(int, columns);
    GameState state = newGameState();
    state.Health = health;
    const QImage screen = painted(state);
    const QImage bar = picture(QStringLiteral("health"));
    const QImage background = picture(QStringLiteral("background"));
    const int x0 = state.Anchors.HealthBarX;
    const int y0 = state.Anchors.HealthBarY;
    // For example, with health 50, columns 0 to 49 come from the bar picture and the rest show the
    // background at the same screen spot.
    for (int x = 0; x < bar.width(); ++x) {
        for (int y = 0; y < bar.height(); ++y) {
            const QRgb expected = x < columns ? bar.pixel(x, y) : background.pixel(x0 + x, y0 + y);
            QCOMPARE(rgb(screen.pixel(x0 + x, y0 + y)), rgb(expected));
        }
    }
}

void PaintingTest::iconsAreTransparentOverTheRoomView()
{
    GameState state = newGameState();
    // Room pictures are 120 pixels wide in one strip, so picture 3 is read from x = 240.
    state.RoomPicture = 3;
    state.MonsterCount = 2;
    // The expected picture below stamps icon 0 at (40, 30) and icon 20 at (48, 38), the last two
    // fields of these Monsters.
    state.Monsters = {Monster{1, 1, 5, 5, 40, 30}, Monster{7, 3, 5, 5, 48, 38}};
    const QImage screen = painted(state);
    const QImage rooms = picture(QStringLiteral("rooms"));
    const int vx = state.Anchors.RoomViewX;
    const int vy = state.Anchors.RoomViewY;
    const auto room = [&](int x, int y) { return rooms.pixel(240 + x - vx, y - vy); };

    // The rat first, then the sorcerer over it where they overlap.
    QImage expected = rooms.copy(240, 0, 120, 120);
    const auto stamp = [&](int icon, int ox, int oy) {
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 16; ++dx)
                expected.setPixel(ox + dx, oy + dy,
                                  iconOver(expected.pixel(ox + dx, oy + dy), icon, dx, dy));
    };
    // The player is stamped first, so every later icon is combined over it and over the room.
    stamp(Icon::Player, 10, 52);
    stamp(0, 40, 30);
    stamp(20, 48, 38);
    for (int y = vy; y < vy + 120; ++y)
        for (int x = vx; x < vx + 120; ++x)
            QCOMPARE(rgb(screen.pixel(x, y)), rgb(expected.pixel(x - vx, y - vy)));
    // Around the icons the room shows unchanged.
    QCOMPARE(rgb(screen.pixel(vx + 2, vy + 2)), rgb(room(vx + 2, vy + 2)));
}

void PaintingTest::drawIconMatchesTheRasterOperations_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("rat, icon 0") << 0 << QPoint(40, 40);
    QTest::newRow("red demon") << Icon::RedDemon << QPoint(100, 7);
    QTest::newRow("player, last icon") << Icon::Player << QPoint(200, 200);
    QTest::newRow("cut at the top left") << Icon::Key << QPoint(-7, -9);
    QTest::newRow("cut at the bottom right") << Icon::Ring << QPoint(325, 255);
    // Icons outside 0 to 48 must draw nothing, so for these rows the expected image stays the
    // plain noise.
    QTest::newRow("no such icon below") << -1 << QPoint(50, 50);
    QTest::newRow("no such icon above") << 49 << QPoint(50, 50);
}

void PaintingTest::drawIconMatchesTheRasterOperations()
{
    QFETCH(int, icon);
    QFETCH(QPoint, at);
    QImage noise(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    // The fixed seed makes the noise the same on every run, and the top byte forces each pixel
    // opaque.
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000u);

    QImage expected = noise;
    // The reference runs the same two raster operations through QPainter on the icon's 16 by 16
    // cell.
    if (icon >= 0 && icon <= 48) {
        const QRect cell(16 * (icon % 7), 16 * (icon / 7), 16, 16);
        QPainter painter(&expected);
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.drawImage(at, picture(QStringLiteral("icons_and")), cell);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.drawImage(at, picture(QStringLiteral("icons_xor")), cell);
    }
    QImage screen = noise;
    DrawIcon(screen, at.x(), at.y(), icon);
    // The whole screen is compared, so a stray pixel outside the cell fails too; the cut rows
    // check clipping at the image's edges.
    QCOMPARE(differences(screen, expected, screen.rect()), 0);
}

void PaintingTest::printingMatchesThePainter()
{
    // Stamped glyphs give exactly the pixels and widths of Qt's own text.
    const QFontMetrics metrics(plainFont());
    const QImage background = picture(QStringLiteral("background"));
    // Each text must match Qt's pixels and stay on one line at its own advance. If it has a blank,
    // one pixel less must break it.
    for (const QString& text : gameTexts()) {
        QImage ours = background.copy();
        QImage qts = background.copy();
        PrintAt(ours, 3, 40, text, gameFont());
        paintText(qts, 3, 40, text);
        QVERIFY2(differences(ours, qts, ours.rect()) == 0, qPrintable(text));
        const QStringList oneLine = WrapMessage(text, gameFont(), 10000);
        QCOMPARE(oneLine, QStringList{text});
        QVERIFY(WrapMessage(text, gameFont(), metrics.horizontalAdvance(text)).size() == 1);
        // Texts with no blank have no place to break, so only those with a blank are checked for a
        // break at one pixel less.
        if (text.contains(' '))
            QVERIFY2(WrapMessage(text, gameFont(), metrics.horizontalAdvance(text) - 1).size() > 1,
                     qPrintable(text));
    }
    // Clipped at the given rectangle.
    QImage ours = background.copy();
    QImage qts = background.copy();
    const QRect clip(10, 42, 30, 6);
    // The last text is the typographic string, clipped to a 30 by 6 strip that cuts through its
    // glyphs.
    PrintAt(ours, 3, 40, gameTexts().last(), gameFont(), clip);
    paintText(qts, 3, 40, gameTexts().last(), clip);
    QCOMPARE(differences(ours, qts, ours.rect()), 0);
}

void PaintingTest::statusLinesPrintTheirValues_data()
{
    QTest::addColumn<int>("potions");
    QTest::addColumn<int>("crystals");
    QTest::addColumn<int>("spell");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QString>("text");
    const GameState state = newGameState();
    const ScreenAnchors& a = state.Anchors;
    // SpellNames[1] is the first spell and SpellNames[7] the best, matching SpellLevel 1 and 7 in
    // the rows.
    const QString spark = QString::fromStdString(state.Tables.SpellNames[1]);
    const QString best = QString::fromStdString(state.Tables.SpellNames[7]);
    QTest::newRow("no potions shows 0")
        << 0 << 1 << 1 << QRect(a.PotionLabelX, a.PotionLabelY, 17, 15) << "0";
    QTest::newRow("twelve potions")
        << 12 << 1 << 1 << QRect(a.PotionLabelX, a.PotionLabelY, 17, 15) << "12";
    QTest::newRow("spell line with no crystals")
        << 3 << 0 << 1 << QRect(a.SpellLabelX, a.SpellLabelY, 97, 15) << "0: " + spark;
    QTest::newRow("spell line, best spell")
        << 3 << 14 << 7 << QRect(a.SpellLabelX, a.SpellLabelY, 97, 15) << "14: " + best;
}

void PaintingTest::statusLinesPrintTheirValues()
{
    QFETCH(int, potions);
    QFETCH(int, crystals);
    QFETCH(int, spell);
    QFETCH(QRect, area);
    QFETCH(QString, text);
    GameState state = newGameState();
    state.Potions = potions;
    state.ManaCrystals = crystals;
    state.SpellLevel = spell;
    const QImage screen = painted(state);

    // The same place with only the expected text printed on the background.
    QImage expected = screen.copy();
    {
        QPainter painter(&expected);
        // The background is first drawn over the area to erase what PaintScreen printed there;
        // then the expected text is printed, clipped to the area.
        painter.drawImage(area.topLeft(), picture(QStringLiteral("background")), area);
    }
    paintText(expected, area.left(), area.top(), text, area);
    QCOMPARE(differences(screen, expected, area), 0);
    // This guards against a row that passes only because both images show bare background.
    QVERIFY(differences(screen, picture(QStringLiteral("background")), area) > 0);
}

void PaintingTest::wrapMessageBreaksLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // CR LF is one break, not two; only a doubled pair leaves an empty line.
    QTest::newRow("CR LF breaks") << "One.\r\nTwo." << QStringList{"One.", "Two."};
    QTest::newRow("doubled CR LF leaves an empty line")
        << "Hit.\r\n\r\nMiss." << QStringList{"Hit.", "", "Miss."};
    QTest::newRow("ending in a break") << "Hit.\r\n" << QStringList{"Hit.", ""};
    QTest::newRow("lone LF and CR break too") << "a\nb\rc" << QStringList{"a", "b", "c"};
    QTest::newRow("double blanks inside a line stay") << "Hi!  Go." << QStringList{"Hi!  Go."};
    QTest::newRow("ampersand is a character") << "Salt & pepper" << QStringList{"Salt & pepper"};
}

void PaintingTest::wrapMessageBreaksLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    // 202 is the message rectangle's width.
    QCOMPARE(WrapMessage(text, gameFont(), 202), lines);
}

void PaintingTest::longWordsAndLinesStayInsideTheWidth()
{
    const QFontMetrics metrics(plainFont());
    const QString text = QStringLiteral(
        "You find a Flaming sword, an Enchanted Elven armor and a scroll of Lightning.  "
        "Unbreakablesupercalifragilisticexpialidociousword follows.");
    const QStringList lines = WrapMessage(text, gameFont(), 202);
    // The text is wide enough at 202 pixels to need at least three lines.
    QVERIFY(lines.size() > 2);
    for (const QString& line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= 202, qPrintable(line));
    // Nothing but the blanks at the breaks is lost.
    QCOMPARE(lines.join(QString()).remove(' '), QString(text).remove(' '));
    // Each line is as full as it can be: the next line's first word (where
    // that word is whole) would not have fitted after it.
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    // The last line has no next line to compare with, so it is not checked.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString next = lines[i + 1].section(' ', 0, 0);
        // A next line starting with a piece of a split long word is skipped, since that piece is
        // not a whole word of the text.
        if (words.contains(next))
            QVERIFY2(metrics.horizontalAdvance(lines[i] + ' ' + next) > 202, qPrintable(lines[i]));
    }
}

void PaintingTest::messageStaysInsideItsRectangle()
{
    GameState state = newGameState();
    QString longText;
    // Thirty lines at 13 pixels each are far taller than the 92-pixel rectangle, so clipping at
    // the bottom is exercised.
    for (int i = 1; i <= 30; ++i)
        longText += QStringLiteral("Line %1 of a long message.\r\n").arg(i);
    state.MessageText = longText.toStdString();
    const QImage withText = painted(state);
    state.MessageText.clear();
    const QImage without = painted(state);

    const QRect rect = MessageRect(state.Anchors);
    // The rectangle is 202 by 92: 24 pixels right of the message anchor at 98.
    QCOMPARE(rect, QRect(122, 162, 202, 92));
    QVERIFY(differences(withText, without, rect) > 0);
    QVERIFY(differOnlyInside(withText, without, rect));
    // Seven whole lines of 13 pixels fit; the eighth would show only its top
    // row inside the rectangle and is not drawn at all.
    const int spacing = gameLineSpacing();
    // 92 / 13 gives 7 whole lines, 91 pixels, leaving a one-pixel row at y = 253 that must stay
    // blank.
    const int whole = rect.height() / spacing;
    const QRect partLine(rect.left(), rect.top() + whole * spacing, rect.width(),
                         rect.height() - whole * spacing);
    // This makes sure a partial row exists, so the check below it has something to test.
    QVERIFY(!partLine.isEmpty());
    QCOMPARE(differences(withText, without, partLine), 0);
    const QRect lastWhole(rect.left(), rect.top() + (whole - 1) * spacing, rect.width(), spacing);
    QVERIFY(differences(withText, without, lastWhole) > 0);
}

void PaintingTest::ampersandIsPrintedAsItself()
{
    GameState state = newGameState();
    state.MessageText = "&";
    const QImage screen = painted(state);
    state.MessageText.clear();
    QImage expected = painted(state);
    const QRect rect = MessageRect(state.Anchors);
    // The expected & is printed at the rectangle's top left, where the first message line starts.
    paintText(expected, rect.left(), rect.top(), QStringLiteral("&"));
    QCOMPARE(differences(screen, expected, screen.rect()), 0);
    // This guards against a pass where the & printed nothing at all.
    QVERIFY(differences(screen, painted(state), MessageRect(state.Anchors)) > 0);
}

void PaintingTest::emptyMessageStillShowsItsFirstIcon()
{
    GameState state = newGameState();
    state.MessageText.clear();
    state.MessageIcons = {0, 0, 0}; // the rat, then no second or third icon
    const QImage screen = painted(state);
    QImage expected = picture(QStringLiteral("background")).copy();
    // The strip is the icon column left of the message, x 100 to 115 and y 164 to 219; only its
    // first 16 rows, y < 180, carry the rat.
    const QRect strip(100, 164, 16, 56);
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            if (y < 180)
                expected.setPixel(x, y, iconOver(expected.pixel(x, y), 0, x - 100, y - 164));
    QCOMPARE(differences(screen, expected, strip), 0);
    // With an empty message, the whole message rectangle must stay bare background.
    QCOMPARE(differences(screen, expected, MessageRect(state.Anchors)), 0);
}

void PaintingTest::clockTextIsCentredOnThePlate_data()
{
    QTest::addColumn<int>("timeLeft");
    QTest::newRow("ten minutes") << 600;
    QTest::newRow("one minute one") << 61;
    QTest::newRow("sixty seconds") << 60;
    QTest::newRow("nine") << 9;
    QTest::newRow("zero") << 0;
    QTest::newRow("below zero") << -7;
    QTest::newRow("far below zero") << -88;
}

void PaintingTest::clockTextIsCentredOnThePlate()
{
    QFETCH(int, timeLeft);
    // The plate is drawn into an image of the plate's own size, so its coordinates match the clock
    // picture.
    QImage clock(ClockPanel::PlateWidth, ClockPanel::PlateHeight, QImage::Format_RGB32);
    DrawClock(clock, timeLeft, gameFont());
    const QImage plate = picture(QStringLiteral("clock"));

    // The text's own cell, centred by the rule, and the ink inside the plate.
    const QString text = QString::fromStdString(ClockText(timeLeft));
    const QFontMetrics metrics(gameFont());
    // The text is centred on the 32 by 16 plate, e.g. an advance of 26 gives left = 16 - 13 = 3.
    const int left = 16 - metrics.horizontalAdvance(text) / 2;
    // The top is set the same way, from the middle row 8 and half the font height.
    const int top = 8 - metrics.height() / 2;
    QVERIFY2(left >= 0 && left + metrics.horizontalAdvance(text) <= 32, qPrintable(text));

    QRect ink;
    for (int y = 0; y < clock.height(); ++y)
        for (int x = 0; x < clock.width(); ++x)
            if (rgb(clock.pixel(x, y)) != rgb(plate.pixel(x, y))) {
                ink |= QRect(x, y, 1, 1);
                // Every changed pixel must be exactly the clock text colour, so no shaded edge
                // pixels are allowed.
                QCOMPARE(rgb(clock.pixel(x, y)), rgb(ClockTextColor));
            }
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.left() >= left && ink.top() >= top, qPrintable(text));
    // The ink's centre may sit at most two pixels from the plate's centre column 16.
    QVERIFY2(qAbs(ink.center().x() - 16) <= 2, qPrintable(text));
}

void PaintingTest::clearedClockIsTheBarePlate()
{
    ClockPanel panel;
    panel.drawClock(600);
    panel.clear();
    // Clearing must restore the plate exactly, leaving no trace of the drawn time.
    QCOMPARE(panel.image(), picture(QStringLiteral("clock")));
}

void PaintingTest::mapPanelShowsMarks_data()
{
    QTest::addColumn<bool>("hasMap");
    QTest::addColumn<bool>("canMove");
    // half is the x offset of the panel's surface in the map picture: 0 for the blank half, 80 for
    // the half with the rose.
    QTest::addColumn<int>("half");
    QTest::newRow("no map, moving: blank") << false << true << 0;
    QTest::newRow("no map, still: blank") << false << false << 0;
    QTest::newRow("map, still: marks on blank") << true << false << 0;
    QTest::newRow("map, moving: marks on the rose") << true << true << 80;
}

void PaintingTest::mapPanelShowsMarks()
{
    QFETCH(bool, hasMap);
    QFETCH(bool, canMove);
    QFETCH(int, half);
    GameState state = newGameState();
    state.HasMap = hasMap;
    state.CanMove = canMove;
    state.PlayerX = 2;
    state.PlayerY = 3;
    // cell takes the row first: cell(3, 2) is the player's own cell at PlayerX 2, PlayerY 3, and
    // cell(5, 4) is column 4, row 5.
    state.cell(1, 1).Treasure = 2;
    state.cell(5, 4).Visited = true;
    state.cell(3, 2).Treasure = 1;

    QImage panel(MapPanel::Size, MapPanel::Size, QImage::Format_RGB32);
    panel.fill(Qt::magenta);
    DrawMapPanel(panel, state);
    const QImage halves = picture(QStringLiteral("map"));
    // Reads the expected surface pixel from the chosen half of the map picture.
    const auto surface = [&](int x, int y) { return rgb(halves.pixel(half + x, y)); };

    // Far from every mark the chosen half shows.
    QCOMPARE(rgb(panel.pixel(40, 76)), surface(40, 76));
    QCOMPARE(rgb(panel.pixel(76, 40)), surface(76, 40));
    // Without a map, no mark is drawn, so every pixel of the panel is the blank surface.
    if (!hasMap) {
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                QCOMPARE(rgb(panel.pixel(x, y)), surface(x, y));
        return;
    }
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), grey = qRgb(192, 192, 192);
    // The player's box at column 2, row 3: corners (22, 37) and (26, 41).
    QCOMPARE(rgb(panel.pixel(22, 37)), rgb(red));
    QCOMPARE(rgb(panel.pixel(26, 41)), rgb(red));
    // Its own cell's treasure, (23, 38) .. (25, 40), lies inside it.
    QCOMPARE(rgb(panel.pixel(23, 38)), rgb(blue));
    QCOMPARE(rgb(panel.pixel(25, 40)), rgb(blue));
    QCOMPARE(rgb(panel.pixel(22, 39)), rgb(red));
    // Treasure at column 1, row 1: a filled box (8, 8) .. (10, 10).
    QCOMPARE(rgb(panel.pixel(8, 8)), rgb(blue));
    QCOMPARE(rgb(panel.pixel(9, 9)), rgb(blue));
    QCOMPARE(rgb(panel.pixel(10, 10)), rgb(blue));
    // Visited at column 4, row 5: a grey frame (53, 68) .. (55, 70).
    QCOMPARE(rgb(panel.pixel(53, 68)), rgb(grey));
    QCOMPARE(rgb(panel.pixel(55, 70)), rgb(grey));
    QCOMPARE(rgb(panel.pixel(54, 69)), surface(54, 69));

    // High-contrast marks add a white dot in the middle of each treasure box
    // and change nothing else.
    QImage marked(MapPanel::Size, MapPanel::Size, QImage::Format_RGB32);
    // The third argument turns on high-contrast marks; the image is otherwise drawn from the same
    // state as panel.
    DrawMapPanel(marked, state, true);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            // The two dots sit at the centres of the two treasure boxes, (8, 8) to (10, 10) and
            // (23, 38) to (25, 40).
            const bool dot = QPoint(x, y) == QPoint(9, 9) || QPoint(x, y) == QPoint(24, 39);
            QCOMPARE(rgb(marked.pixel(x, y)),
                     dot ? rgb(qRgb(255, 255, 255)) : rgb(panel.pixel(x, y)));
        }
}

QTEST_MAIN(PaintingTest)
#include "tst_painting.moc"
