// The player's keys: the key table's usual keys (ui/KeyBindings.h) with the
// keys the player chose for the game's own commands on top.  The walk, the
// combat commands, the answers and the pause can be given a key of the
// player's own; the window's keys (F1, F10, the Ctrl+ shortcuts, the size
// keys, Escape) stay as they are.  A chosen key takes the place of all the
// usual keys of its command.  Nothing here reads or writes the settings: a
// map is built from the stored differences and hands back the differences to
// store.
#pragma once

#include "ui/KeyBindings.h"

#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace gloam {

// A stored entry that could not be used, and why, in plain words.
struct DamagedKey {
    QString name;
    QString value;
    QString reason;
};

class KeyMap {
public:
    // The usual keys.
    KeyMap() = default;

    // WASD walk, F fights, R casts the spell, E drinks a potion; the answers
    // (Y, N, Enter) and the pause (Space, Pause) keep their keys.
    static KeyMap oneHanded();

    // The commands a player may give keys of their own, in the table's order.
    static std::span<const KeyCommand> changeableCommands();
    static bool changeable(KeyCommand command);
    // A changeable command's name in the settings ("north", "fight", ...).
    static QString storedName(KeyCommand command);

    // The usual keys with the stored differences (storedName -> a key in
    // QKeySequence's portable text, "W" or "Ctrl+W") on top.  An entry that
    // cannot be read, names a key that is not one of its own, is kept for
    // the window or takes another command's key gives its command the usual
    // keys, alone: the others still apply.  Names of no changeable command
    // are let be.  What was set aside is added to damaged, when given.
    static KeyMap fromStored(const QMap<QString, QString>& stored,
                             std::vector<DamagedKey>* damaged = nullptr);
    // What differs from the usual keys, as fromStored() reads it.
    QMap<QString, QString> differences() const;

    // What a key press means, if anything: an exact binding before one that
    // takes any modifier (Ctrl+M is the sound switch, M alone the spell).
    std::optional<KeyCommand> command(int key, Qt::KeyboardModifiers modifiers) const;
    // The keys of a command, first the one a menu item shows.
    QList<QKeySequence> sequences(KeyCommand command) const;
    // The keys of a command as the player reads them: "Y, Enter".
    QString names(KeyCommand command) const;
    // Whether command has its usual keys.
    bool isUsual(KeyCommand command) const;

    // Gives command key in place of its keys.  Returns why not, in plain
    // words ("W already walks north."), and changes nothing then; empty
    // when the key was given.  Shift and the keypad do not count.
    QString assign(KeyCommand command, QKeyCombination key);

    bool operator==(const KeyMap& other) const = default;

private:
    // A key as the map binds it.
    struct Bound {
        KeyCommand command;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool anyModifiers;
        QString name;
    };
    std::vector<Bound> bindings() const;
    static std::optional<std::size_t> slot(KeyCommand command);
    static Bound chosenBinding(KeyCommand command, QKeyCombination key);
    // The first binding of another command that key would take, if any.
    std::optional<Bound> takenBy(const Bound& key) const;

    // The chosen key of each changeable command, by its place in the list.
    std::array<std::optional<QKeyCombination>, 10> m_chosen{};
};

// A key as the player reads it: the key table's name when it has one
// ("Enter", "Ctrl+?"), else QKeySequence's ("W", "Ctrl+W").
QString keyName(QKeyCombination key);

} // namespace gloam
