// What a screen reader finds on the main window through Qt's accessibility
// layer: the readouts and their values, the buttons and their Press action,
// the announcements of new messages and of the clock, and that none of it
// shows on the picture.
#include "ui/GameRig.h"
#include "ui/screen/AccessibleForm.h"
#include "ui/screen/Announcer.h"
#include "ui/screen/MainForm.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <optional>

using namespace gloam;
using gloam::testing::Rig;

namespace {

// An event as the handler saw it: what it was about and, for a showing,
// the name then.
struct Seen {
    QAccessible::Event type;
    QObject* object;
    QString text;
};

std::vector<Seen>& seenEvents()
{
    static std::vector<Seen> events;
    return events;
}

void recordEvent(QAccessibleEvent* event)
{
    QString text;
    if (event->type() == QAccessible::ObjectShow && event->accessibleInterface())
        text = event->accessibleInterface()->text(QAccessible::Name);
    seenEvents().push_back({event->type(), event->object(), text});
}

// What the form's notice showed since the events were last cleared.
QStringList announcements(QObject* form)
{
    QObject* notice = form->findChild<ScreenNotice*>();
    QStringList said;
    for (const Seen& seen : seenEvents())
        if (seen.type == QAccessible::ObjectShow && seen.object == notice)
            said << seen.text;
    return said;
}

int eventsOn(QObject* object, QAccessible::Event type)
{
    int count = 0;
    for (const Seen& seen : seenEvents())
        count += seen.type == type && seen.object == object;
    return count;
}

// The accessible child of parent named name, or null.
QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child && child->text(QAccessible::Name) == name)
            return child;
    }
    return nullptr;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readoutsCarryWhatThePictureShows_data();
    void readoutsCarryWhatThePictureShows();
    void buttonsAreNamedByTheirKeysAndPress_data();
    void buttonsAreNamedByTheirKeysAndPress();
    void hiddenButtonsDoNotPress();
    void eachNewMessageIsAnnouncedOnce();
    void clockAnnouncements_data();
    void clockAnnouncements();
    void aWholeCountdownIsAnnouncedAtItsMarks();
    void nothingShowsOnThePicture();

private:
    std::unique_ptr<Rig> m_rig;
    QAccessibleInterface* m_window = nullptr;
};

void AccessibilityTest::initTestCase()
{
    QAccessible::installUpdateHandler(recordEvent);
    QAccessible::setActive(true);
    // Events flow only through a platform with an accessibility bridge (not
    // the offscreen one); the run under the desktop bus must have one.
    if (qEnvironmentVariableIsSet("GLOAM_EXPECT_ACCESSIBILITY"))
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
}

void AccessibilityTest::init()
{
    m_rig = std::make_unique<Rig>();
    m_window = QAccessible::queryAccessibleInterface(&m_rig->form);
    QVERIFY(m_window);
    seenEvents().clear();
}

void AccessibilityTest::cleanup()
{
    m_rig.reset();
    seenEvents().clear();
}

void AccessibilityTest::readoutsCarryWhatThePictureShows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("room") << "Room"
                          << "Dark Temple";
    QTest::newRow("message") << "Message"
                             << "First line.\nSecond line.\nThird.";
    QTest::newRow("time as the clock shows it") << "Time left"
                                                << "9:05";
    QTest::newRow("health") << "Health"
                            << "75 of 100";
    QTest::newRow("weapon") << "Weapon"
                            << "Weapon3";
    QTest::newRow("armor") << "Armor"
                           << "Armor2";
    QTest::newRow("spell") << "Spell"
                           << "Spell4";
    QTest::newRow("potions") << "Potions"
                             << "0";
    QTest::newRow("mana crystals") << "Mana crystals"
                                   << "12";
    QTest::newRow("key") << "Key"
                         << "carried";
}

void AccessibilityTest::readoutsCarryWhatThePictureShows()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    GameState& s = m_rig->state();
    s.RoomName = "Dark Temple";
    s.MessageText = "First line.\r\nSecond line.\rThird.";
    s.Health = 75;
    s.Tables.WeaponNames[3] = "Weapon3";
    s.WeaponLevel = 3;
    s.Tables.ArmorNames[2] = "Armor2";
    s.ArmorLevel = 2;
    s.Tables.SpellNames[4] = "Spell4";
    s.SpellLevel = 4;
    s.Potions = 0;
    s.ManaCrystals = 12;
    s.HasKey = true;
    m_rig->form.paintScreen(s);
    m_rig->form.drawClock(545);

    QAccessibleInterface* readout = childNamed(m_window, name);
    QVERIFY(readout);
    QCOMPARE(readout->role(), QAccessible::StaticText);
    QVERIFY(!readout->state().invisible);
    QCOMPARE(readout->text(QAccessible::Value), value);
    QAccessibleTextInterface* text = readout->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), value);
}

void AccessibilityTest::buttonsAreNamedByTheirKeysAndPress_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("fight") << int(Control::FightButton) << "Fight (F)"
                           << QByteArray(SIGNAL(fightClicked()));
    QTest::newRow("magic") << int(Control::MagicButton) << "Magic (M)"
                           << QByteArray(SIGNAL(magicClicked()));
    QTest::newRow("potion") << int(Control::PotionButton) << "Potion (P)"
                            << QByteArray(SIGNAL(potionClicked()));
    QTest::newRow("yes") << int(Control::YesButton) << "Yes (Y)"
                         << QByteArray(SIGNAL(yesClicked()));
    QTest::newRow("no") << int(Control::NoButton) << "No (N)" << QByteArray(SIGNAL(noClicked()));
}

void AccessibilityTest::buttonsAreNamedByTheirKeysAndPress()
{
    QFETCH(int, control);
    QFETCH(QString, name);
    QFETCH(QByteArray, signal);
    QWidget* widget = m_rig->form.control(Control(control));
    widget->show();
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), name);
    QCOMPARE(childNamed(m_window, name), button);
    QAccessibleActionInterface* actions = button->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // Press does what a click does: the form reports the click, once.  The
    // game is left out (a "yes" would open the instructions and wait).
    QObject::disconnect(&m_rig->form, signal.constData(), nullptr, nullptr);
    QSignalSpy clicked(&m_rig->form, signal.constData());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(clicked.count(), 1);
    QTest::qWait(20);
    QCOMPARE(clicked.count(), 1);
}

void AccessibilityTest::hiddenButtonsDoNotPress()
{
    // A control that is not on show is marked so, and pressing it does nothing.
    QWidget* fight = m_rig->form.control(Control::FightButton);
    QVERIFY(!fight->isVisible());
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(fight);
    QVERIFY(button->state().invisible);
    QSignalSpy clicked(&m_rig->form, &MainForm::fightClicked);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(20);
    QCOMPARE(clicked.count(), 0);
}

void AccessibilityTest::eachNewMessageIsAnnouncedOnce()
{
    // A new message is spoken once; painting the same message again is not a
    // new message.
    MainForm& form = m_rig->form;
    GameState& s = m_rig->state();
    QObject* message = form.findChild<ScreenReadout*>(QStringLiteral("MessageReadout"));
    QVERIFY(message);
    QSignalSpy said(form.announcer(), &Announcer::announced);
    const bool active = QAccessible::isActive();

    s.MessageText = "A goblin blocks the way.";
    form.paintScreen(s);
    s.Health = 40;
    form.paintScreen(s);
    s.MessageText = "You hit the goblin.";
    form.paintScreen(s);
    // The notice is a notification named by the latest announcement.
    QAccessibleInterface* notice =
        QAccessible::queryAccessibleInterface(form.findChild<ScreenNotice*>());
    QVERIFY(notice);
    QCOMPARE(notice->role(), QAccessible::Notification);
    QCOMPARE(notice->text(QAccessible::Name), "You hit the goblin.");
    // An emptied panel has nothing to say.
    s.MessageText.clear();
    form.paintScreen(s);

    const QStringList expected{"A goblin blocks the way.", "You hit the goblin."};
    QCOMPARE(said.size(), 2);
    QCOMPARE(said.at(0).at(0).toString(), expected.at(0));
    QCOMPARE(said.at(1).at(0).toString(), expected.at(1));
    if (active) {
        QCOMPARE(announcements(&form), expected);
        QCOMPARE(eventsOn(message, QAccessible::TextUpdated), 3);
    }
}

void AccessibilityTest::clockAnnouncements_data()
{
    QTest::addColumn<int>("before"); // -1: the clock was not showing
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("said");
    QTest::newRow("a new clock") << -1 << 600 << "";
    QTest::newRow("first second") << 600 << 599 << "";
    QTest::newRow("a whole minute") << 541 << 540 << "9 minutes left";
    QTest::newRow("one minute") << 61 << 60 << "1 minute left";
    QTest::newRow("between marks") << 60 << 59 << "";
    QTest::newRow("fifty seconds") << 51 << 50 << "50 seconds left";
    QTest::newRow("ten seconds") << 11 << 10 << "10 seconds left";
    QTest::newRow("nine seconds") << 10 << 9 << "";
    QTest::newRow("the last second") << 2 << 1 << "";
    QTest::newRow("time up") << 1 << 0 << "";
    QTest::newRow("a jump past a minute") << 542 << 539 << "8 minutes 59 seconds left";
    QTest::newRow("a jump past ten seconds") << 22 << 19 << "19 seconds left";
    QTest::newRow("a jump within a minute") << 538 << 535 << "";
    QTest::newRow("a jump from a mark") << 540 << 537 << "";
    QTest::newRow("the same time") << 540 << 540 << "";
    QTest::newRow("time going up") << 539 << 540 << "";
}

void AccessibilityTest::clockAnnouncements()
{
    QFETCH(int, before);
    QFETCH(int, shown);
    QFETCH(QString, said);
    QCOMPARE(ClockAnnouncement(before < 0 ? std::nullopt : std::optional<int>(before), shown),
             said);
}

void AccessibilityTest::aWholeCountdownIsAnnouncedAtItsMarks()
{
    // From a fresh clock to the end: each whole minute from nine down, then
    // every ten seconds; the readout follows every second without a word.
    MainForm& form = m_rig->form;
    QSignalSpy said(form.announcer(), &Announcer::announced);
    form.clearClock();
    for (int t = 600; t >= 0; --t)
        form.drawClock(t);
    QStringList spoken;
    for (const QList<QVariant>& arguments : said)
        spoken << arguments.at(0).toString();
    QCOMPARE(spoken,
             (QStringList{"9 minutes left", "8 minutes left", "7 minutes left", "6 minutes left",
                          "5 minutes left", "4 minutes left", "3 minutes left", "2 minutes left",
                          "1 minute left", "50 seconds left", "40 seconds left", "30 seconds left",
                          "20 seconds left", "10 seconds left"}));
    QObject* time = form.findChild<ScreenReadout*>(QStringLiteral("TimeleftReadout"));
    QVERIFY(time);
    if (QAccessible::isActive()) {
        QCOMPARE(announcements(&form), spoken);
        QCOMPARE(eventsOn(time, QAccessible::TextUpdated), 0);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(time)->text(QAccessible::Value), "0");

    // A cleared clock starts afresh: its first time is not a mark passed.
    said.clear();
    form.clearClock();
    form.drawClock(540);
    QCOMPARE(said.size(), 0);
}

void AccessibilityTest::nothingShowsOnThePicture()
{
    // The readouts paint nothing and take no click: the window looks the same
    // with them as without them, at 1x and enlarged.
    Rig& rig = *m_rig;
    rig.standStill(2, 3);
    rig.fight();
    rig.form.setControlVisible(Control::YesButton, true);
    rig.form.setControlVisible(Control::NoButton, true);
    rig.state().MessageText = "Every control on show.";
    rig.form.drawClock(545);
    rig.form.paintScreen(rig.state());
    QList<QWidget*> unseen;
    for (ScreenReadout* readout : rig.form.findChildren<ScreenReadout*>())
        unseen << readout;
    QCOMPARE(unseen.size(), 10);
    unseen << rig.form.findChild<ScreenNotice*>();
    for (int zoom : {1, 2}) {
        rig.form.setWindowZoom(zoom);
        const QImage with = rig.form.grab().toImage();
        for (QWidget* widget : unseen)
            widget->hide();
        const QImage without = rig.form.grab().toImage();
        for (QWidget* widget : unseen)
            widget->show();
        QCOMPARE(with, without);
        for (QWidget* widget : unseen)
            QVERIFY(widget->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
