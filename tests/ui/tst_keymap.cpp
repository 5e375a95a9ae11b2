// The player's key map on its own: which keys a command may take and which
// are refused, what a press means once keys are chosen, the differences kept
// in the settings read back as they were written, and stored entries that
// cannot be used giving their own command, alone, the usual keys.
#include "ui/KeyMap.h"

#include <QtTest>

using namespace gloam;

// Registers KeyCommand with Qt's type system so that it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(KeyCommand)

namespace {

// Turns a portable-text key name such as "Ctrl+D" into one key combination by taking only the
// first key of the parsed sequence, so "Ctrl+X, Ctrl+C" would give Ctrl+X alone.
QKeyCombination press(const QString& portable)
{
    return QKeySequence::fromString(portable, QKeySequence::PortableText)[0];
}

// A map's differences as "north=W west=A", in the settings' order.
QString written(const KeyMap& map)
{
    QStringList parts;
    const QMap<QString, QString> stored = map.differences();
    // QMap iterates in key order, so the text is sorted by stored name whatever order the keys
    // were chosen in: the one-handed map gives "east=D magic=R north=W potion=E south=S west=A".
    for (auto it = stored.begin(); it != stored.end(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value();
    return parts.join(QLatin1Char(' '));
}

// Builds stored settings from "name=key" pairs, splitting at the first '=' only: "magic=Ctrl+;"
// keeps "Ctrl+;" whole, "fight=," keeps ",", and "north=" gives an empty key. A repeated name
// keeps its later pair, because insert replaces.
QMap<QString, QString> entries(const QStringList& pairs)
{
    QMap<QString, QString> stored;
    for (const QString& pair : pairs)
        stored.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return stored;
}

} // namespace

// Each test builds its own KeyMap, so no state carries from one test to the next.
class KeyMapTest : public QObject {
    Q_OBJECT

private slots:
    void assign_data();
    void assign();
    void pressesFollowTheChosenKeys();
    void differencesReadBack_data();
    void differencesReadBack();
    void damagedEntries_data();
    void damagedEntries();
};

// Each row is a command, the key offered to it, the refusal text expected back (empty when the key
// is taken), and the command's key names afterwards. A refused command keeps its usual names, so
// North refused F still shows "Up".
void KeyMapTest::assign_data()
{
    QTest::addColumn<KeyCommand>("command");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("keys");
    using C = KeyCommand;
    QTest::newRow("a free letter") << C::North << "W"
                                   << ""
                                   << "W";
    // Shift is dropped from the chosen key, so Shift+W is kept as plain W.
    QTest::newRow("Shift does not count") << C::North << "Shift+W"
                                          << ""
                                          << "W";
    QTest::newRow("with Ctrl") << C::Potion << "Ctrl+D"
                               << ""
                               << "Ctrl+D";
    QTest::newRow("another game key") << C::North << "F"
                                      << "F already fights."
                                      << "Up";
    QTest::newRow("an arrow") << C::Fight << "Left"
                              << "Left already walks west."
                              << "F";
    QTest::newRow("an answer") << C::Magic << "Return"
                               << "Enter already answers yes."
                               << "M";
    QTest::newRow("the pause") << C::Yes << "Space"
                               << "Space already pauses the game."
                               << "Y, Enter";
    QTest::newRow("a window key") << C::Potion << "F1"
                                  << "F1 already opens the Instructions."
                                  << "P";
    QTest::newRow("a window Ctrl key") << C::Magic << "Ctrl+M"
                                       << "Ctrl+M already switches the sound."
                                       << "M";
    QTest::newRow("Escape") << C::No << "Esc"
                            << "Escape already leaves full screen."
                            << "N";
    // Plain Q is free even though Ctrl+Q exits, because the modifier makes it a different
    // combination.
    QTest::newRow("Q beside Ctrl+Q") << C::Fight << "Q"
                                     << ""
                                     << "Q";
    QTest::newRow("Tab") << C::Pause << "Tab"
                         << "Tab moves between the rows of the game's windows."
                         << "Pause, Space";
    QTest::newRow("its own usual key") << C::Fight << "F"
                                       << ""
                                       << "F";
    QTest::newRow("one of two usual keys") << C::Yes << "Y"
                                           << ""
                                           << "Y";
    // Exit is a window command: assigning to it is refused, whatever the key.
    QTest::newRow("a window command") << C::Exit << "X"
                                      << "Exit keeps its keys."
                                      << "Ctrl+Q";
}

void KeyMapTest::assign()
{
    QFETCH(KeyCommand, command);
    QFETCH(QString, key);
    QFETCH(QString, refusal);
    QFETCH(QString, keys);
    KeyMap map;
    // assign answers with the refusal text, or an empty string when the key is taken.
    QCOMPARE(map.assign(command, press(key)), refusal);
    QCOMPARE(map.names(command), keys);
    // A refusal changes nothing; a command given its one usual key is usual.
    if (!refusal.isEmpty() || (command == KeyCommand::Fight && key == QLatin1String("F")))
        QVERIFY(map == KeyMap());
    // isUsual must agree with equality to a fresh map. Fight given F equals the default, so it is
    // usual; North given W does not, so it is not.
    QCOMPARE(map.isUsual(command), map == KeyMap());
}

// Starts from the one-handed layout, then moves Fight to Q and Yes to Ctrl+J, and checks what
// single presses now mean.
void KeyMapTest::pressesFollowTheChosenKeys()
{
    KeyMap map = KeyMap::oneHanded();
    QVERIFY(map.assign(KeyCommand::Fight, press(QStringLiteral("Q"))).isEmpty());
    QVERIFY(map.assign(KeyCommand::Yes, press(QStringLiteral("Ctrl+J"))).isEmpty());
    using C = KeyCommand;
    // An empty command means the press does nothing. Up, M, Y and Return lost their commands to W,
    // R and Ctrl+J. J alone does nothing, because a key chosen with Ctrl needs Ctrl, while a plain
    // chosen key such as A acts even with Shift held.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<KeyCommand> command;
    } presses[] = {
        {Qt::Key_W, Qt::NoModifier, C::North},
        // The game's keys act whatever modifier is held, as the usual ones do.
        {Qt::Key_A, Qt::ShiftModifier, C::West},
        {Qt::Key_Up, Qt::NoModifier, std::nullopt},
        {Qt::Key_M, Qt::NoModifier, std::nullopt},
        {Qt::Key_R, Qt::NoModifier, C::Magic},
        {Qt::Key_Q, Qt::NoModifier, C::Fight},
        {Qt::Key_Q, Qt::ControlModifier, C::Exit},
        {Qt::Key_M, Qt::ControlModifier, C::ToggleSound},
        {Qt::Key_J, Qt::ControlModifier, C::Yes},
        {Qt::Key_J, Qt::NoModifier, std::nullopt},
        {Qt::Key_Y, Qt::NoModifier, std::nullopt},
        {Qt::Key_Return, Qt::NoModifier, std::nullopt},
        {Qt::Key_N, Qt::NoModifier, C::No},
        {Qt::Key_Space, Qt::NoModifier, C::Pause},
        {Qt::Key_F1, Qt::NoModifier, C::Instructions},
    };
    for (const auto& p : presses)
        QVERIFY2(map.command(p.key, p.modifiers) == p.command,
                 qPrintable(QKeySequence(p.key).toString()));
    // Once North has W, Up is gone from it, so W is its only sequence.
    QCOMPARE(map.sequences(C::North), QList<QKeySequence>{QKeySequence(Qt::Key_W)});
    QCOMPARE(map.names(C::Yes), QStringLiteral("Ctrl+J"));
}

// Each row lists assignment steps ("name=key", or "one hand" to start from the one-handed layout)
// and the differences they should leave.
void KeyMapTest::differencesReadBack_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("stored");
    QTest::newRow("the usual keys") << QStringList{} << "";
    QTest::newRow("one key") << QStringList{"north=W"} << "north=W";
    QTest::newRow("with Ctrl") << QStringList{"yes=Ctrl+J"} << "yes=Ctrl+J";
    QTest::newRow("punctuation") << QStringList{"fight=,", "magic=Ctrl+;"}
                                 << "fight=, magic=Ctrl+;";
    // Z first replaces Up on north, which frees Up for west, which then frees Left for north. Z
    // leaves no trace in the result.
    QTest::newRow("swapped arrows")
        << QStringList{"north=Z", "west=Up", "north=Left"} << "north=Left west=Up";
    // Giving potion its usual P again removes the difference that X made.
    QTest::newRow("back to usual") << QStringList{"potion=X", "potion=P"} << "";
    QTest::newRow("one hand") << QStringList{"one hand"}
                              << "east=D magic=R north=W potion=E south=S west=A";
}

void KeyMapTest::differencesReadBack()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, stored);
    KeyMap map;
    for (const QString& step : keys) {
        if (step == QLatin1String("one hand")) {
            map = KeyMap::oneHanded();
            continue;
        }
        const QString name = step.section(QLatin1Char('='), 0, 0);
        // Finds the command whose stored name matches the step. The North default only matters if
        // no changeable command has that name.
        KeyCommand command = KeyCommand::North;
        for (const KeyCommand c : KeyMap::changeableCommands())
            if (KeyMap::storedName(c) == name)
                command = c;
        // Every step in these rows has to be accepted; a refusal would fail here.
        QCOMPARE(map.assign(command, press(step.section(QLatin1Char('='), 1))), QString());
    }
    QCOMPARE(written(map), stored);
    std::vector<DamagedKey> damaged;
    // Reading back the map's own differences must rebuild an equal map and set nothing aside.
    QVERIFY(KeyMap::fromStored(map.differences(), &damaged) == map);
    QVERIFY(damaged.empty());
}

// Each row gives stored entries, the differences the rebuilt map keeps, and the names set aside,
// in the order they are reported.
void KeyMapTest::damagedEntries_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QStringList>("setAside");
    QTest::newRow("blank") << QStringList{"north=", "west=A"} << "west=A" << QStringList{"north"};
    QTest::newRow("not a key") << QStringList{"north=Blorp", "west=A"} << "west=A"
                               << QStringList{"north"};
    QTest::newRow("two keys") << QStringList{"fight=Ctrl+X, Ctrl+C"} << "" << QStringList{"fight"};
    QTest::newRow("a modifier alone") << QStringList{"fight=Shift"} << "" << QStringList{"fight"};
    QTest::newRow("Tab") << QStringList{"pause=Tab"} << "" << QStringList{"pause"};
    QTest::newRow("another's usual key")
        << QStringList{"north=F", "south=X"} << "south=X" << QStringList{"north"};
    QTest::newRow("a window key") << QStringList{"fight=F1", "magic=G"} << "magic=G"
                                  << QStringList{"fight"};
    QTest::newRow("two take one key")
        << QStringList{"north=W", "west=W"} << "west=W" << QStringList{"north"};
    // Read together, the swapped arrows clash with nothing, so both entries are kept.
    QTest::newRow("swapped arrows")
        << QStringList{"north=Left", "west=Up"} << "north=Left west=Up" << QStringList{};
    // West falls back to Left, which north had taken from it.
    QTest::newRow("one falling back takes another's")
        << QStringList{"north=Left", "west=F"} << "" << QStringList{"west", "north"};
    // Names that belong to no changeable command are dropped without being reported as damaged.
    QTest::newRow("names of no changeable command")
        << QStringList{"jump=J", "exit=X", "east=D"} << "east=D" << QStringList{};
}

void KeyMapTest::damagedEntries()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, used);
    QFETCH(QStringList, setAside);
    std::vector<DamagedKey> damaged;
    const KeyMap map = KeyMap::fromStored(entries(stored), &damaged);
    QCOMPARE(written(map), used);
    QStringList names;
    // Every entry set aside must carry a reason.
    for (const DamagedKey& key : damaged) {
        names << key.name;
        QVERIFY(!key.reason.isEmpty());
    }
    QCOMPARE(names, setAside);
}

QTEST_MAIN(KeyMapTest)
#include "tst_keymap.moc"
