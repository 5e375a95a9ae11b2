/*
 * Keeps the player's KeyMap and stores it under the settings group "keys". The constructor reads
 * the stored entries, builds the map and notes the entries that could not be used. Every later
 * change goes through setMap(): it replaces the map, forgets those entries, writes the differences
 * and calls the change callback. The rows list the changeable commands first and then the rest,
 * and assignKey() uses the same order.
 */
#include "ui/PlayerKeys.h"

#include "ui/desktop/Settings.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace gloam {

namespace {

const QString Group = QStringLiteral("keys");

// A name that matches no changeable command falls back to the first one.
KeyCommand commandNamed(const QString& name)
{
    for (const KeyCommand command : KeyMap::changeableCommands())
        if (KeyMap::storedName(command) == name)
            return command;
    return KeyMap::changeableCommands().front();
}

} // namespace

PlayerKeys::PlayerKeys()
{
    const std::unique_ptr<QSettings> settings = openSettings();
    settings->beginGroup(Group);
    QMap<QString, QString> stored;
    // childKeys() lists only the entries directly in the group.
    for (const QString& name : settings->childKeys()) {
        const QVariant value = settings->value(name);
        // A value with a comma in it, written by hand, reads as a list.
        stored.insert(name, value.typeId() == QMetaType::QStringList
                                ? value.toStringList().join(QLatin1Char(','))
                                : value.toString());
    }
    m_map = KeyMap::fromStored(stored, &m_damaged);
}

void PlayerKeys::setMap(const KeyMap& map)
{
    m_map = map;
    m_damaged.clear();
    // What is stored is what the window shows: an entry that could not be
    // used goes once the player changes a key.
    const std::unique_ptr<QSettings> settings = openSettings();
    // When the settings report an error, the new map still holds in memory and the callback still
    // runs, but nothing is written.
    if (settings->status() == QSettings::NoError) {
        const QMap<QString, QString> differences = m_map.differences();
        settings->beginGroup(Group);
        // Each changeable command is either written or removed. A command back to its usual keys
        // loses its entry, while names of no changeable command stay as they are.
        for (const KeyCommand command : KeyMap::changeableCommands()) {
            const QString name = KeyMap::storedName(command);
            if (differences.contains(name))
                settings->setValue(name, differences.value(name));
            else
                settings->remove(name);
        }
    }
    if (m_changed)
        m_changed();
}

QString PlayerKeys::damageReport() const
{
    QStringList lines;
    for (const DamagedKey& key : m_damaged) {
        const KeyCommand command = commandNamed(key.name);
        const QString value = key.value.trimmed();
        // The trailing full stop is cut because the sentence adds its own.
        QString reason = key.reason;
        if (reason.endsWith(QLatin1Char('.')))
            reason.chop(1);
        // The usual keys come from a new KeyMap, not from the current one. A comma in the names,
        // as in "Y, Enter", makes the word "keys".
        const QString usual = KeyMap().names(command);
        lines << QStringLiteral("The key stored for \"%1\" (%2) cannot be used: %3. It keeps its "
                                "usual %4: %5.")
                     .arg(commandTitle(command), value.isEmpty() ? QStringLiteral("blank") : value,
                          reason,
                          usual.contains(QLatin1Char(',')) ? QStringLiteral("keys")
                                                           : QStringLiteral("key"),
                          usual);
    }
    // The closing hint is added only when at least one entry was reported.
    if (!lines.isEmpty())
        lines << QStringLiteral("Keys... in the options menu shows and changes every key.");
    return lines.join(QLatin1Char('\n'));
}

// keyRows() and assignKey() both use this order, so a row index names the same command in each.
std::vector<KeyCommand> PlayerKeys::rowCommands() const
{
    std::vector<KeyCommand> commands;
    for (const KeyCommand command : keyCommands())
        if (KeyMap::changeable(command))
            commands.push_back(command);
    for (const KeyCommand command : keyCommands())
        if (!KeyMap::changeable(command))
            commands.push_back(command);
    return commands;
}

std::vector<KeyRow> PlayerKeys::keyRows() const
{
    std::vector<KeyRow> rows;
    for (const KeyCommand command : rowCommands())
        rows.push_back({commandTitle(command), m_map.names(command), KeyMap::changeable(command)});
    return rows;
}

QString PlayerKeys::assignKey(std::size_t row, QKeyCombination key)
{
    const std::vector<KeyCommand> commands = rowCommands();
    if (row >= commands.size())
        return QStringLiteral("There is no such row.");
    // The key is given to a copy, so a refusal leaves both the map and the settings untouched.
    KeyMap map = m_map;
    if (QString refusal = map.assign(commands[row], key); !refusal.isEmpty())
        return refusal;
    setMap(map);
    return {};
}

void PlayerKeys::restoreDefaultKeys()
{
    // A default KeyMap has no differences, so every stored key entry is removed.
    setMap(KeyMap());
}

QString PlayerKeys::chooseOneHandedKeys()
{
    setMap(KeyMap::oneHanded());
    return QStringLiteral("One hand: WASD walk, F fights, R casts, E drinks.");
}

} // namespace gloam
