// Switching the sound: the options menu's "Sound" item and Ctrl+M, the choice
// kept in the settings, and no audio output opened while sound is off.
#include "ui/GameRig.h"
#include "ui/screen/OptionsMenu.h"
#include "ui/sound/SoundPlayer.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace gloam;
using gloam::testing::Rig;

namespace {

// The default of true makes a missing key count as sound on, matching a first start.
bool storedSound()
{
    return QSettings(QString::fromLatin1(SettingsOrganisation),
                     QString::fromLatin1(SettingsApplication))
        .value(QStringLiteral("sound"), true)
        .toBool();
}

void storeSound(bool on)
{
    QSettings(QString::fromLatin1(SettingsOrganisation), QString::fromLatin1(SettingsApplication))
        .setValue(QStringLiteral("sound"), on);
}

} // namespace

class SoundControlTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void menuHasSoundBetweenAboutAndExit();
    void menuItemAndKeySwitchTheSound_data();
    void menuItemAndKeySwitchTheSound();
    void spellKeyLeavesTheSoundAlone();
    void choiceIsKeptForTheNextStart_data();
    void choiceIsKeptForTheNextStart();
    void soundOffOpensNoOutput();

private:
    // The temporary directory lasts for the whole test case and is removed when the test object is
    // destroyed.
    QTemporaryDir m_config;
};

void SoundControlTest::initTestCase()
{
    // Settings go to a fresh directory, never the user's own.
    QVERIFY(m_config.isValid());
    // On Unix, QSettings places its files under XDG_CONFIG_HOME, so setting it here, before any
    // QSettings exists, sends every settings read and write below into the temporary directory.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

void SoundControlTest::init()
{
    // Clearing before each test stops a choice stored by one test from changing the next.
    // storedSound() then reads true again.
    QSettings(QString::fromLatin1(SettingsOrganisation), QString::fromLatin1(SettingsApplication))
        .clear();
}

void SoundControlTest::menuHasSoundBetweenAboutAndExit()
{
    Rig rig;
    const OptionsMenu* menu = rig.form.optionsMenu();
    QAction* sound = rig.window.soundAction();
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.first(), menu->aboutAction());
    QCOMPARE(items.last(), menu->exitAction());
    // The Sound item must lie strictly between About, which is first, and Exit, which is last.
    QVERIFY(items.indexOf(sound) > 0 && items.indexOf(sound) < items.size() - 1);
    QCOMPARE(menu->defaultAction(), menu->aboutAction());
    // About is the default action and is drawn bold. The Sound item is not.
    QVERIFY(menu->aboutAction()->font().bold());
    QVERIFY(!sound->font().bold());
    QCOMPARE(sound->text(), QStringLiteral("&Sound"));
    QVERIFY(sound->isCheckable());
    // On by default, as a player who never touches it hears the game.
    QVERIFY(sound->isChecked());
    QVERIFY(rig.window.soundOn());
}

void SoundControlTest::menuItemAndKeySwitchTheSound_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("menu item") << false;
    QTest::newRow("Ctrl+M") << true;
}

void SoundControlTest::menuItemAndKeySwitchTheSound()
{
    QFETCH(bool, byKey);
    Rig rig(std::make_unique<SoundPlayer>());
    QVERIFY(QTest::qWaitForWindowExposed(&rig.form));
    const auto toggle = [&] {
        if (byKey)
            QTest::keyClick(rig.form.windowHandle(), Qt::Key_M, Qt::ControlModifier);
        else
            rig.window.soundAction()->trigger();
    };
    // Sound starts on, so three switches give off, on, off. After each one, the menu check mark,
    // the player and the stored setting must all agree.
    for (const bool expected : {false, true, false}) {
        toggle();
        QCOMPARE(rig.window.soundOn(), expected);
        QCOMPARE(rig.window.soundAction()->isChecked(), expected);
        QCOMPARE(rig.window.sounds()->isEnabled(), expected);
        QCOMPARE(storedSound(), expected);
    }
}

void SoundControlTest::spellKeyLeavesTheSoundAlone()
{
    // M alone is the spell: in a fight it spends a crystal, and the sound stays on.
    Rig rig;
    QVERIFY(QTest::qWaitForWindowExposed(&rig.form));
    rig.fight();
    const int crystals = rig.state().ManaCrystals;
    // Without Ctrl, M is the spell key. It must spend one crystal and leave the sound untouched.
    QTest::keyClick(rig.form.windowHandle(), Qt::Key_M);
    QVERIFY(rig.window.soundOn());
    QCOMPARE(rig.state().ManaCrystals, crystals - 1);
}

void SoundControlTest::choiceIsKeptForTheNextStart_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

void SoundControlTest::choiceIsKeptForTheNextStart()
{
    QFETCH(bool, on);
    {
        Rig first;
        // The opposite value is set first so that the final call is a real change; for the "on"
        // row a lone setSoundOn(true) would match the default.
        first.window.setSoundOn(!on);
        first.window.setSoundOn(on);
    }
    QCOMPARE(storedSound(), on);
    // The first rig is gone at this point, so this rig's state can only come from the stored
    // setting.
    Rig next(std::make_unique<SoundPlayer>());
    QCOMPARE(next.window.soundOn(), on);
    QCOMPARE(next.window.soundAction()->isChecked(), on);
    QCOMPARE(next.window.sounds()->isEnabled(), on);
}

void SoundControlTest::soundOffOpensNoOutput()
{
    // With sound off no audio output is opened, whatever the game plays;
    // switching on opens it.
    storeSound(false);
    Rig rig(std::make_unique<SoundPlayer>());
    SoundPlayer& sounds = *rig.window.sounds();
    QVERIFY(!sounds.isEnabled());
    rig.game.StartAdventure(); // plays the opening sound
    // Values 0 to 9 cover all ten sound names, as the player test's name table shows.
    for (int i = 0; i < 10; ++i)
        rig.view.playSound(static_cast<SoundName>(i));
    QVERIFY(!sounds.outputOpened());
    QVERIFY(!sounds.hasOutput());
    // With sound off, the player still records the last sound asked for: value 9 is "end".
    QCOMPARE(sounds.currentSound(), QStringLiteral("end"));

    rig.window.setSoundOn(true);
    // Switching sound on is enough to open the output, without any new sound being played.
    QVERIFY(sounds.outputOpened());
    sounds.stop();
}

QTEST_MAIN(SoundControlTest)
#include "tst_soundcontrol.moc"
