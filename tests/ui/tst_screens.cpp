// Every screen a player meets, built with a real game: each draws only
// inside the places the layout gives it (no name or message spills out of its
// slot or well), and shows the controls that belong to it.
//
// With GLOAM_SCREENSHOT_DIR set, each screen is also saved there as a PNG,
// taken from the screen itself (run under a real X server for real pixels).
#include "ui/GameRig.h"
#include "ui/pixel/GameFont.h"
#include "ui/pixel/Pictures.h"
#include "ui/screen/ScreenPainter.h"

#include <QDir>
#include <QFontMetrics>
#include <QScreen>
#include <QtTest>

using namespace gloam;
using gloam::testing::Rig;
using gloam::testing::WindowCloser;

enum class Scene { Welcome, Fight, Exchange, Search, Map, Win, Death, Timeout };
Q_DECLARE_METATYPE(Scene)

namespace {

// Where the window's picture may differ from the bare background.
QList<QRect> drawingPlaces()
{
    return {
        {8, 16, 120, 120},  // room view with the player and the monsters
        {136, 8, 134, 15},  // room name, up to the clock
        {136, 32, 16, 16},  // weapon icon
        {160, 33, 168, 15}, // weapon name, up to the edge of the status area
        {136, 52, 16, 16},  // armor icon
        {160, 53, 168, 15}, // armor name
        {160, 73, 168, 15}, // spell line
        {158, 94, 100, 12}, // health bar
        {288, 93, 17, 15},  // potion count
        {311, 92, 16, 16},  // key
        {98, 162, 230, 92}, // message panel
    };
}

QString strayPixel(const QImage& screen)
{
    const QImage background = picture(QStringLiteral("background"));
    const QList<QRect> places = drawingPlaces();
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            if ((screen.pixel(x, y) & 0xffffff) == (background.pixel(x, y) & 0xffffff))
                continue;
            if (std::none_of(places.begin(), places.end(),
                             [&](const QRect& r) { return r.contains(x, y); }))
                return QStringLiteral("(%1, %2)").arg(x).arg(y);
        }
    return {};
}

// Saves what the screen shows in area, when screenshots are asked for.
void saveScreen(const QString& name, const QRect& area)
{
    const QString dir = qEnvironmentVariable("GLOAM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    QVERIFY(shot.save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

void settle(QWidget& window)
{
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100); // let the server show the last paint
}

// The first monster room of a fight: three monsters, the prompt shown.
void startFight(Rig& rig)
{
    rig.game.NoClicked(); // "no" to the instructions
    GameState& s = rig.state();
    s.RoomPicture = 6;
    s.RoomName = s.Tables.RoomTable[2].Name;
    s.Monsters = {Monster{2, 2, 14, 14, 44, 20}, Monster{5, 1, 30, 30, 70, 60},
                  Monster{3, 3, 20, 20, 52, 90}};
    s.MonsterCount = 3;
    s.CurrentMonster = 1;
    s.CanMove = false;
    s.InEncounter = true;
    for (int second = 0; second < 17; ++second)
        rig.game.GameTimerTick();
    rig.game.DelayTimerTick();
}

void build(Rig& rig, Scene scene)
{
    GameState& s = rig.state();
    switch (scene) {
    case Scene::Welcome:
        break;
    case Scene::Fight:
        startFight(rig);
        break;
    case Scene::Exchange:
        startFight(rig);
        rig.game.FightButton();
        break;
    case Scene::Search:
        startFight(rig);
        s.Monsters.clear();
        s.MonsterCount = 0;
        s.CurrentMonster = 0;
        s.playerCell().Room = 2; // the den: its search finds the map
        s.playerCell().Treasure = 3;
        s.playerCell().Loot = 3;
        rig.game.DelayTimerTick();
        break;
    case Scene::Map:
        rig.game.NoClicked(); // "no" to the instructions
        s.HasMap = true;
        s.CanMove = true;
        s.InEncounter = false;
        for (int row = 1; row <= GridSize; ++row)
            for (int column = 1; column <= GridSize; ++column) {
                s.cell(row, column).Visited = (row + column) % 3 == 0;
                s.cell(row, column).Treasure = (row * column) % 4 == 1 ? 1 : 0;
            }
        rig.form.drawMapPanel(rig.state());
        rig.form.setControlVisible(Control::Map, true);
        break;
    case Scene::Win:
        rig.game.NoClicked(); // "no" to the instructions
        s.TimeLeft = 312;
        s.RoomsExplored = 14;
        s.TreasureFound = 3;
        rig.game.WinGame();
        break;
    case Scene::Death:
        startFight(rig);
        s.Health = 0;
        rig.game.LoseGame();
        break;
    case Scene::Timeout:
        rig.game.NoClicked(); // "no" to the instructions
        s.TimeLeft = 1;
        rig.game.GameTimerTick();
        break;
    }
}

} // namespace

class ScreensTest : public QObject {
    Q_OBJECT

private slots:
    void namesFitTheirSlots();
    void screensStayInTheirPlaces_data();
    void screensStayInTheirPlaces();
    void windowsAndMenuShowOverTheGame();
};

void ScreensTest::namesFitTheirSlots()
{
    // Every name of the game data fits its row in the window's face: the
    // room name ends before the clock, the equipment lines before the edge of
    // the status area.
    Rig rig;
    const GameTables& t = rig.state().Tables;
    const QFontMetrics metrics(gameFont());
    const auto width = [&](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };
    for (int i = 1; i <= 7; ++i) {
        QVERIFY2(width(t.WeaponNames[std::size_t(i)]) <= 168,
                 t.WeaponNames[std::size_t(i)].c_str());
        QVERIFY2(width(t.ArmorNames[std::size_t(i)]) <= 168, t.ArmorNames[std::size_t(i)].c_str());
        // With two-digit charges in front.
        QVERIFY2(width("88: " + t.SpellNames[std::size_t(i)]) <= 168,
                 t.SpellNames[std::size_t(i)].c_str());
    }
    for (const RoomInfo& room : t.RoomTable)
        QVERIFY2(width(room.Name) <= 134, room.Name.c_str());
    QVERIFY(width("88") <= 17);
}

void ScreensTest::screensStayInTheirPlaces_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<QStringList>("shown");
    const QStringList prompt{"Map", "YesButton", "NoButton"};
    const QStringList combat{"FightButton", "MagicButton", "PotionButton"};
    QTest::newRow("welcome") << Scene::Welcome << prompt;
    QTest::newRow("fight") << Scene::Fight << (combat + QStringList{"Map"});
    QTest::newRow("exchange") << Scene::Exchange << QStringList{"Map"};
    QTest::newRow("search") << Scene::Search << QStringList{"Map"};
    QTest::newRow("map") << Scene::Map << QStringList{"Map"};
    QTest::newRow("win") << Scene::Win << prompt;
    QTest::newRow("death") << Scene::Death << prompt;
    QTest::newRow("timeout") << Scene::Timeout << prompt;
}

void ScreensTest::screensStayInTheirPlaces()
{
    QFETCH(Scene, scene);
    QFETCH(QStringList, shown);
    Rig rig;
    settle(rig.form);
    build(rig, scene);
    const QString stray = strayPixel(rig.form.screenImage());
    QVERIFY2(stray.isEmpty(), qPrintable("drawn outside its place at " + stray));
    for (const char* name :
         {"Map", "FightButton", "MagicButton", "PotionButton", "YesButton", "NoButton"})
        QVERIFY2(rig.child(name)->isVisible() == shown.contains(QLatin1String(name)), name);
    settle(rig.form);
    saveScreen(QString::fromLatin1(QTest::currentDataTag()), rig.form.geometry());
}

void ScreensTest::windowsAndMenuShowOverTheGame()
{
    Rig rig;
    settle(rig.form);
    const auto shootOpen = [](const QString& name) {
        return [name] {
            QWidget* open = QApplication::activePopupWidget();
            if (!open)
                open = QApplication::activeModalWidget();
            if (!open || !open->isVisible())
                return false;
            QTest::qWait(150);
            const QRect area =
                name == QLatin1String("menu")
                    ? open->geometry().united(open->parentWidget()->window()->geometry())
                    : open->geometry();
            saveScreen(name, area);
            return true;
        };
    };
    {
        WindowCloser closer(shootOpen(QStringLiteral("about")));
        rig.form.showModalWindow(ModalWindow::About);
        QCOMPARE(closer.seen, QStringLiteral("gloam::AboutWindow"));
    }
    {
        WindowCloser closer(shootOpen(QStringLiteral("menu")));
        rig.form.popupOptionsMenu();
        QCOMPARE(closer.seen, QStringLiteral("gloam::OptionsMenu"));
    }
    {
        WindowCloser closer(shootOpen(QStringLiteral("instructions")));
        rig.click(rig.child("YesButton")->geometry().center());
        QCOMPARE(closer.seen, QStringLiteral("gloam::InstructionsWindow"));
    }
    QVERIFY(rig.view.gameTimer().isActive());
}

QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
