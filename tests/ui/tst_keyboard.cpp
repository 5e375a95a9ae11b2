// Playing with the keyboard alone: every key of the key table acting on a
// real game window, the options menu walked with the arrow keys, and the keys
// going back to the game the moment any window or menu closes.
#include "ui/GameRig.h"
#include "ui/KeyBindings.h"
#include "ui/TestHome.h"
#include "ui/WhenReady.h"
#include "ui/WindowSize.h"
#include "ui/screen/OptionsMenu.h"
#include "ui/windows/AboutWindow.h"

#include <QtTest>

#include <memory>

using namespace gloam;
using gloam::testing::Rig;
using gloam::testing::when;
using gloam::testing::WindowCloser;

Q_DECLARE_METATYPE(KeyCommand)

namespace {

constexpr QRgb LitItem = qRgb(96, 96, 96);

// A key pressed wherever the keyboard is now, as a player presses it.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow* focus = QGuiApplication::focusWindow();
    QVERIFY2(focus, "no window has the keyboard");
    QTest::keyClick(focus, key, modifiers);
}

// Whether a modal window is open and has the keyboard.
bool modalHasTheKeyboard()
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->windowHandle() &&
           QGuiApplication::focusWindow() == modal->windowHandle();
}

// Whether the item is drawn lit in the menu's picture.
bool drawnLit(const PixelMenu* menu, QAction* item)
{
    const QRect at = menu->actionGeometry(item);
    const int k = menu->zoom();
    return menu->designPicture().pixel(at.left() / k + 2, at.top() / k + 2) == LitItem;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyKeyIsDocumented_data();
    void everyKeyIsDocumented();
    void everyKeyOfTheTable_data();
    void everyKeyOfTheTable();
    void answersOnlyWhileAsked();
    void heldKeysAnswerNothing_data();
    void heldKeysAnswerNothing();
    void menuWalkedByKeys();
    void keysComeBackAfterAWindowCloses_data();
    void keysComeBackAfterAWindowCloses();

private:
    std::unique_ptr<gloam::testing::TestHome> m_home;
    std::unique_ptr<Rig> m_rig;
};

void KeyboardTest::initTestCase()
{
    // The keys change the size and the sound: in a home of this test's own.
    m_home = std::make_unique<gloam::testing::TestHome>();
    QVERIFY(m_home->isValid());
}

void KeyboardTest::init()
{
    m_rig = std::make_unique<Rig>();
    m_rig->window.windowSize().setZoom(1);
    QVERIFY(QTest::qWaitForWindowActive(&m_rig->form));
}

void KeyboardTest::cleanup()
{
    // Settings are kept from one window to the next: start each afresh.
    m_rig->window.windowSize().setFullScreen(false);
    m_rig->window.windowSize().setZoom(1);
    m_rig->window.setSoundOn(true);
    m_rig.reset();
}

void KeyboardTest::everyKeyIsDocumented_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("README") << "README.md";
    QTest::newRow("manual page") << "dist/gloamreach.6";
}

void KeyboardTest::everyKeyIsDocumented()
{
    // The player's documentation names every key the table binds.
    QFETCH(QString, document);
    QFile file(QStringLiteral(GLOAM_SOURCE_DIR "/") + document);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QString text = QString::fromUtf8(file.readAll());
    for (const KeyBinding& binding : keyBindings())
        QVERIFY2(text.contains(QLatin1String(binding.name)), binding.name);
}

void KeyboardTest::everyKeyOfTheTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<KeyCommand>("command");
    for (const KeyBinding& binding : keyBindings())
        QTest::addRow("%s%s", binding.name,
                      binding.modifiers & Qt::KeypadModifier ? " (keypad)" : "")
            << int(binding.key) << int(binding.modifiers) << binding.command;
}

void KeyboardTest::everyKeyOfTheTable()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(KeyCommand, command);
    Rig& rig = *m_rig;
    GameState& s = rig.state();
    WindowSize& size = rig.window.windowSize();
    const auto send = [&] { press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)); };

    switch (command) {
    case KeyCommand::North:
    case KeyCommand::West:
    case KeyCommand::East:
    case KeyCommand::South:
        // Only the passage east of (2, 2) is open.
        rig.standStill(2, 2);
        send();
        QCOMPARE(QPoint(s.PlayerX, s.PlayerY), command == KeyCommand::North   ? QPoint(2, 1)
                                               : command == KeyCommand::East  ? QPoint(3, 2)
                                               : command == KeyCommand::South ? QPoint(2, 3)
                                                                              : QPoint(2, 2));
        if (command == KeyCommand::West)
            QCOMPARE(s.TimeLeft, 597);
        break;
    case KeyCommand::Fight:
    case KeyCommand::Magic:
    case KeyCommand::Potion: {
        rig.fight();
        const GameState before = s;
        send();
        if (command == KeyCommand::Fight)
            QVERIFY(!s.ActionText.empty());
        if (command == KeyCommand::Magic)
            QCOMPARE(s.ManaCrystals, before.ManaCrystals - 1);
        if (command == KeyCommand::Potion)
            QCOMPARE(s.Potions, before.Potions - 1);
        break;
    }
    case KeyCommand::Yes: {
        // "yes" at the welcome question: the instructions, then the adventure.
        WindowCloser closer;
        send();
        QCOMPARE(closer.seen, QStringLiteral("gloam::InstructionsWindow"));
        QVERIFY(rig.view.gameTimer().isActive());
        break;
    }
    case KeyCommand::No:
        send();
        QVERIFY(rig.view.gameTimer().isActive());
        QVERIFY(rig.child("YesButton")->isHidden());
        break;
    case KeyCommand::Pause:
        // During an adventure only; the same key goes on.
        send();
        QVERIFY(!rig.game.paused());
        rig.game.NoClicked();
        send();
        QVERIFY(rig.game.paused());
        QVERIFY(!rig.view.gameTimer().isActive());
        send();
        QVERIFY(!rig.game.paused());
        QVERIFY(rig.view.gameTimer().isActive());
        break;
    case KeyCommand::Instructions: {
        // Over a running adventure, whose countdown goes on.
        rig.game.NoClicked();
        WindowCloser closer;
        send();
        QCOMPARE(closer.seen, QStringLiteral("gloam::InstructionsWindow"));
        QVERIFY(rig.view.gameTimer().isActive());
        break;
    }
    case KeyCommand::OptionsMenu: {
        QAction* lit = nullptr;
        WindowCloser closer([&] {
            lit = rig.form.optionsMenu()->activeAction();
            return lit != nullptr;
        });
        send();
        QCOMPARE(closer.seen, QStringLiteral("gloam::OptionsMenu"));
        QCOMPARE(closer.where, rig.form.mapToGlobal(MainForm::OptionsMenuPosition));
        QCOMPARE(lit, rig.form.optionsMenu()->aboutAction());
        break;
    }
    case KeyCommand::Exit:
        // As the Exit item: the adventure is kept as abandoned.
        rig.game.NoClicked();
        send();
        QCOMPARE(rig.quits, 1);
        rig.window.scoreKeeper().finishWrites();
        QVERIFY(rig.window.lastRecorded());
        QCOMPARE(rig.window.scoreStore().latestGame(), rig.window.lastRecorded());
        break;
    case KeyCommand::NewGame: {
        // Over an adventure the player is asked first; "no" changes nothing.
        rig.game.NoClicked();
        rig.standStill(2, 2);
        {
            WindowCloser closer;
            send();
            QCOMPARE(closer.seen, QStringLiteral("gloam::ConfirmWindow"));
        }
        QVERIFY(rig.game.gameTimerRunning());
        QCOMPARE(QPoint(s.PlayerX, s.PlayerY), QPoint(2, 2));
        when(rig.form, modalHasTheKeyboard, [] { press(Qt::Key_Y); });
        send();
        QVERIFY(!rig.game.gameTimerRunning());
        QVERIFY(!rig.child("YesButton")->isHidden());
        // At the welcome question there is nothing to lose: no question.
        const int rooms = s.RoomsExplored;
        send();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(s.RoomsExplored, rooms);
        break;
    }
    case KeyCommand::ShowKeys: {
        WindowCloser closer;
        send();
        QCOMPARE(closer.seen, QStringLiteral("gloam::KeysWindow"));
        break;
    }
    case KeyCommand::ToggleSound:
        send();
        QVERIFY(!rig.window.soundOn());
        send();
        QVERIFY(rig.window.soundOn());
        break;
    case KeyCommand::ZoomIn:
        send();
        QCOMPARE(size.zoom(), 2);
        break;
    case KeyCommand::ZoomOut:
    case KeyCommand::ActualSize:
        size.setZoom(2);
        send();
        QCOMPARE(size.zoom(), 1);
        break;
    case KeyCommand::FullScreen:
        send();
        QVERIFY(size.isFullScreen());
        QTRY_VERIFY(QGuiApplication::focusWindow());
        send();
        QVERIFY(!size.isFullScreen());
        break;
    case KeyCommand::LeaveFullScreen:
        size.setFullScreen(true);
        QTRY_VERIFY(QGuiApplication::focusWindow());
        send();
        QVERIFY(!size.isFullScreen());
        break;
    }
    if (command != KeyCommand::Exit)
        QCOMPARE(rig.quits, 0);
}

void KeyboardTest::answersOnlyWhileAsked()
{
    // Y, N and Enter answer a question only while its links are shown.
    Rig& rig = *m_rig;
    rig.game.NoClicked();
    rig.standStill(1, 1);
    const GameState before = rig.state();
    for (const Qt::Key key : {Qt::Key_Y, Qt::Key_N, Qt::Key_Return, Qt::Key_Enter})
        press(key);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(rig.quits, 0);
    QCOMPARE(QPoint(rig.state().PlayerX, rig.state().PlayerY), QPoint(1, 1));
    QCOMPARE(rig.state().TimeLeft, before.TimeLeft);

    // At the replay question N leaves as the "no" link does; a held key
    // answers once.
    rig.game.LoseGame();
    QKeyEvent held(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"), true);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &rig.form,
                            &held);
    QCOMPARE(rig.quits, 0);
    press(Qt::Key_N);
    QCOMPARE(rig.quits, 1);
}

void KeyboardTest::heldKeysAnswerNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Y") << int(Qt::Key_Y) << 0;
    QTest::newRow("N") << int(Qt::Key_N) << 0;
}

void KeyboardTest::heldKeysAnswerNothing()
{
    // A key held down since before the welcome question answers nothing:
    // no instructions open and the clock does not start until a fresh press.
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Rig& rig = *m_rig;
    QVERIFY(!rig.child("YesButton")->isHidden());
    WindowCloser closer;
    for (int repeat = 0; repeat < 5; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
        QApplication::sendEvent(
            QApplication::focusWidget() ? QApplication::focusWidget() : &rig.form, &held);
    }
    QTest::qWait(20);
    QVERIFY(closer.seen.isEmpty());
    QVERIFY(!rig.view.gameTimer().isActive());
    QVERIFY(!rig.child("YesButton")->isHidden());

    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(rig.view.gameTimer().isActive());
}

void KeyboardTest::menuWalkedByKeys()
{
    // F10 lights the default item; the arrows move the light, Right opens
    // the "Size" submenu lit on its first item, Escape closes one level and
    // Enter chooses.
    Rig& rig = *m_rig;
    OptionsMenu* menu = rig.form.optionsMenu();
    PixelMenu* sizes = rig.window.windowSize().sizeMenu();
    QStringList seen;
    QObject scope;
    when(
        scope, [&] { return menu->isVisible() && menu->activeAction(); },
        [&] {
            seen << (menu->activeAction() == menu->aboutAction() ? "about lit" : "?")
                 << (drawnLit(menu, menu->aboutAction()) ? "drawn" : "not drawn");
            for (int i = 0;
                 i < menu->actions().size() && menu->activeAction() != sizes->menuAction(); ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            seen << (menu->activeAction() == sizes->menuAction() ? "size lit" : "?")
                 << (drawnLit(menu, sizes->menuAction()) ? "drawn" : "not drawn");
            QTest::keyClick(menu, Qt::Key_Right);
        });
    when(
        scope, [&] { return sizes->isVisible() && sizes->activeAction(); },
        [&] {
            QAction* first = sizes->actions().value(0);
            seen << (sizes->activeAction() == first ? "1x lit" : "?")
                 << (drawnLit(sizes, first) ? "drawn" : "not drawn");
            QTest::keyClick(sizes, Qt::Key_Escape);
        });
    when(
        scope, [&] { return !sizes->isVisible(); },
        [&] {
            seen << (menu->isVisible() ? "menu still open" : "menu closed");
            for (int i = 0;
                 i < menu->actions().size() && menu->activeAction() != menu->aboutAction(); ++i)
                QTest::keyClick(menu, Qt::Key_Up);
            seen << (menu->activeAction() == menu->aboutAction() ? "about lit" : "?");
            // Enter opens the About window; Enter closes it.
            // Keys are pressed where the keyboard is: wait until it is there.
            when(scope, modalHasTheKeyboard, [&] {
                seen << QString::fromLatin1(
                    QApplication::activeModalWidget()->metaObject()->className());
                press(Qt::Key_Return);
            });
            QTest::keyClick(menu, Qt::Key_Return);
        });
    press(Qt::Key_F10);
    QCOMPARE(seen, QStringList({"about lit", "drawn", "size lit", "drawn", "1x lit", "drawn",
                                "menu still open", "about lit", "gloam::AboutWindow"}));
    QVERIFY(!menu->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

void KeyboardTest::keysComeBackAfterAWindowCloses_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("closingKey");
    QTest::newRow("About, Enter") << "About" << int(Qt::Key_Return);
    QTest::newRow("About, Escape") << "About" << int(Qt::Key_Escape);
    QTest::newRow("Instructions, Enter") << "Instructions" << int(Qt::Key_Enter);
    QTest::newRow("Instructions, Escape") << "Instructions" << int(Qt::Key_Escape);
    QTest::newRow("high scores, Escape") << "HighScores" << int(Qt::Key_Escape);
    QTest::newRow("statistics, Enter") << "Statistics" << int(Qt::Key_Return);
    QTest::newRow("options menu, Escape") << "Menu" << int(Qt::Key_Escape);
}

void KeyboardTest::keysComeBackAfterAWindowCloses()
{
    QFETCH(QString, window);
    QFETCH(int, closingKey);
    Rig& rig = *m_rig;
    rig.game.NoClicked();
    rig.standStill(1, 1);
    bool closed = false;
    QObject scope;
    when(
        scope,
        [] {
            // The menu is closed only once it is the active window, so its
            // activation cannot arrive after it has gone.
            return modalHasTheKeyboard() ||
                   (QApplication::activePopupWidget() && QGuiApplication::focusWindow() &&
                    QApplication::activeWindow() == QApplication::activePopupWidget());
        },
        [&] {
            closed = true;
            press(Qt::Key(closingKey));
        });
    if (window == QLatin1String("About"))
        rig.form.optionsMenu()->aboutAction()->trigger();
    else if (window == QLatin1String("Instructions"))
        press(Qt::Key_F1);
    else if (window == QLatin1String("HighScores"))
        rig.form.findChild<QAction*>("HighScoresItem")->trigger();
    else if (window == QLatin1String("Statistics"))
        rig.form.findChild<QAction*>("StatisticsItem")->trigger();
    else
        press(Qt::Key_F10);
    QVERIFY(closed);
    QVERIFY(!QApplication::activeModalWidget() && !QApplication::activePopupWidget());

    // The very next key walks: nothing else holds the keyboard.
    QTRY_COMPARE(QApplication::activeWindow(), &rig.form);
    press(Qt::Key_Right);
    QCOMPARE(rig.state().PlayerX, 2);
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
