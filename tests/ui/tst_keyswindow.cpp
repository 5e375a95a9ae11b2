// Choosing keys of one's own in the Keys window of a real game window,
// with the keyboard alone: a row chosen and given a key, a key that is
// taken refused, Escape, held keys and Shift alone while a key is asked for,
// "defaults" and "one hand"; the choice kept in the settings and read back
// by the next window, a stored entry that cannot be used left as it was,
// and the game played with the keys chosen.
#include "ui/GameRig.h"
#include "ui/TestHome.h"
#include "ui/WhenReady.h"
#include "ui/desktop/Settings.h"
#include "ui/pixel/LinkLabel.h"
#include "ui/windows/KeysWindow.h"

#include <QtTest>

#include <memory>

using namespace gloam;
using gloam::testing::Rig;
using gloam::testing::when;

namespace {

KeysWindow* keysWindowWithTheKeyboard()
{
    auto* window = qobject_cast<KeysWindow*>(QApplication::activeModalWidget());
    return window && window->windowHandle() &&
                   QGuiApplication::focusWindow() == window->windowHandle() && window->focusWidget()
               ? window
               : nullptr;
}

// A key pressed where the keyboard is, as a player presses it; "held:X" is
// a repeat of X, as a key held down sends.
void press(const QString& step)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY2(target, "no widget has the keyboard");
    if (step.startsWith(QLatin1String("held:"))) {
        const QKeyCombination key =
            QKeySequence::fromString(step.mid(5), QKeySequence::PortableText)[0];
        QKeyEvent repeat(QEvent::KeyPress, key.key(), key.keyboardModifiers(), QString(), true);
        QApplication::sendEvent(target, &repeat);
        return;
    }
    const QKeyCombination key = step == QLatin1String("Shift")
                                    ? QKeyCombination(Qt::ShiftModifier, Qt::Key_Shift)
                                    : QKeySequence::fromString(step, QKeySequence::PortableText)[0];
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

QString written(const KeyMap& map)
{
    QStringList parts;
    const QMap<QString, QString> stored = map.differences();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value();
    return parts.join(QLatin1Char(' '));
}

QByteArray settingsBytes()
{
    QFile file(settingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class KeysWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void chooseWithTheKeyboard_data();
    void chooseWithTheKeyboard();
    void clickChoosesARow();
    void chosenKeysPlay();
    void damagedEntryIsLeftAsRead();

private:
    std::unique_ptr<gloam::testing::TestHome> m_home;
    std::unique_ptr<Rig> m_rig;
};

void KeysWindowTest::initTestCase()
{
    m_home = std::make_unique<gloam::testing::TestHome>();
    QVERIFY(m_home->isValid());
}

void KeysWindowTest::init()
{
    QFile::remove(settingsFile());
    m_rig = std::make_unique<Rig>();
    QVERIFY(QTest::qWaitForWindowActive(&m_rig->form));
}

void KeysWindowTest::cleanup()
{
    m_rig.reset();
}

void KeysWindowTest::chooseWithTheKeyboard_data()
{
    QTest::addColumn<bool>("oneHandFirst");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    const QString oneHand = written(KeyMap::oneHanded());
    QTest::newRow("assign") << false << QStringList{"Return", "W"} << "Walk north: W."
                            << "north=W";
    QTest::newRow("the arrows pick the row")
        << false << QStringList{"Down", "Return", "Ctrl+D"} << "Walk west: Ctrl+D."
        << "west=Ctrl+D";
    QTest::newRow("Tab picks the row")
        << false << QStringList{"Tab", "Tab", "Space", ","} << "Walk east: ,."
        << "east=,";
    QTest::newRow("a taken key refused")
        << false << QStringList{"Return", "F"} << "F already fights."
        << "";
    QTest::newRow("a window's key refused")
        << false << QStringList{"Return", "Ctrl+Q"} << "Ctrl+Q already ends the game."
        << "";
    QTest::newRow("Escape cancels") << false << QStringList{"Return", "Esc"} << "Nothing changed."
                                    << "";
    QTest::newRow("held keys and Shift alone let go")
        << false << QStringList{"Return", "held:X", "Shift", "G"} << "Walk north: G."
        << "north=G";
    QTest::newRow("one hand") << false << QStringList{"Up", "Up", "Return"}
                              << "One hand: WASD walk, F fights, R casts, E drinks." << oneHand;
    QTest::newRow("defaults") << true << QStringList{"Up", "Up", "Up", "Return"}
                              << "The usual keys are back."
                              << "";
}

void KeysWindowTest::chooseWithTheKeyboard()
{
    QFETCH(bool, oneHandFirst);
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    Rig& rig = *m_rig;
    if (oneHandFirst)
        rig.window.playerKeys().setMap(KeyMap::oneHanded());
    QString seen;
    bool stillOpen = false;
    QObject scope;
    when(
        scope, [] { return keysWindowWithTheKeyboard() != nullptr; },
        [&] {
            KeysWindow* window = keysWindowWithTheKeyboard();
            for (const QString& step : steps)
                press(step);
            seen = window->message();
            stillOpen = window->isVisible() && !window->asking();
            // Escape closes the window once no key is asked for.
            press(QStringLiteral("Esc"));
        });
    rig.window.showKeys();
    QCOMPARE(seen, message);
    QVERIFY(stillOpen);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(written(rig.window.keyMap()), stored);
    // Kept in the settings at once: the next window plays with them.
    QVERIFY(PlayerKeys().map() == rig.window.keyMap());
}

void KeysWindowTest::clickChoosesARow()
{
    Rig& rig = *m_rig;
    QStringList seen;
    QObject scope;
    when(
        scope, [] { return keysWindowWithTheKeyboard() != nullptr; },
        [&] {
            KeysWindow* window = keysWindowWithTheKeyboard();
            const auto rows = window->findChildren<LinkLabel*>(QStringLiteral("KeyRow"));
            QTest::mouseClick(rows.value(4), Qt::LeftButton);
            seen << window->rowKeys(4) << window->message();
            press(QStringLiteral("G"));
            seen << window->rowKeys(4) << rows.value(4)->accessibleName();
            window->close();
        });
    rig.window.showKeys();
    QCOMPARE(seen, QStringList({"press a key", "Press the new key for Fight. Escape cancels.", "G",
                                "Fight: G"}));
    QCOMPARE(rig.form.control(Control::FightButton)->accessibleName(), QStringLiteral("Fight (G)"));
}

void KeysWindowTest::chosenKeysPlay()
{
    // The main window answers the chosen keys, and the usual key of a
    // command given another no longer.
    Rig& rig = *m_rig;
    KeyMap keys = KeyMap::oneHanded();
    QCOMPARE(keys.assign(KeyCommand::Pause, QKeyCombination(Qt::Key_X)), QString());
    rig.window.playerKeys().setMap(keys);
    GameState& s = rig.state();
    rig.standStill(2, 2);
    QTest::keyClick(&rig.form, Qt::Key_Up);
    QCOMPARE(QPoint(s.PlayerX, s.PlayerY), QPoint(2, 2));
    QCOMPARE(s.TimeLeft, 600);
    QTest::keyClick(&rig.form, Qt::Key_W);
    QCOMPARE(QPoint(s.PlayerX, s.PlayerY), QPoint(2, 1));

    rig.fight();
    const int crystals = s.ManaCrystals;
    QTest::keyClick(&rig.form, Qt::Key_M);
    QCOMPARE(s.ManaCrystals, crystals);
    QTest::keyClick(&rig.form, Qt::Key_R);
    QCOMPARE(s.ManaCrystals, crystals - 1);
    QCOMPARE(rig.form.control(Control::MagicButton)->accessibleName(), QStringLiteral("Magic (R)"));
    QCOMPARE(rig.form.control(Control::FightButton)->accessibleName(), QStringLiteral("Fight (F)"));

    // The pause card names the key that goes on.
    rig.game.NoClicked();
    QVERIFY(rig.game.mayPause());
    QTest::keyClick(&rig.form, Qt::Key_Space);
    QVERIFY(!rig.game.paused());
    QTest::keyClick(&rig.form, Qt::Key_X);
    QVERIFY(rig.game.paused());
    QCOMPARE(rig.window.pauseCardText().resume, QStringLiteral("Press X to go on."));
    QTest::keyClick(&rig.form, Qt::Key_X);
    QVERIFY(!rig.game.paused());
}

void KeysWindowTest::damagedEntryIsLeftAsRead()
{
    // A stored key that cannot be used gives its command the usual keys
    // alone, is told, and stays in the file until the player changes a key,
    // which stores the keys as the window shows them.
    m_rig.reset();
    {
        const std::unique_ptr<QSettings> settings = openSettings();
        settings->setValue(QStringLiteral("keys/north"), QStringLiteral("F"));
        settings->setValue(QStringLiteral("keys/west"), QStringLiteral("A"));
    }
    const QByteArray before = settingsBytes();
    m_rig = std::make_unique<Rig>();
    Rig& rig = *m_rig;
    QCOMPARE(written(rig.window.keyMap()), QStringLiteral("west=A"));
    QVERIFY(rig.window.playerKeys().damageReport().contains(
        QStringLiteral("\"Walk north\" (F) cannot be used: F already fights")));
    QCOMPARE(settingsBytes(), before);

    KeyMap keys = rig.window.keyMap();
    QCOMPARE(keys.assign(KeyCommand::South, QKeyCombination(Qt::Key_S)), QString());
    rig.window.playerKeys().setMap(keys);
    QVERIFY(rig.window.playerKeys().damageReport().isEmpty());
    const std::unique_ptr<QSettings> settings = openSettings();
    settings->beginGroup(QStringLiteral("keys"));
    QCOMPARE(settings->childKeys(), QStringList({"south", "west"}));
}

QTEST_MAIN(KeysWindowTest)
#include "tst_keyswindow.moc"
