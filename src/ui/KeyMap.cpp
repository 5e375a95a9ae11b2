/*
 * Lays the player's chosen keys over the fixed table. KeyMap keeps at most one chosen key per
 * changeable command, in m_chosen at the command's place in Changeable; a chosen key hides all of
 * that command's default keys. bindings() merges the remaining defaults with the chosen keys.
 * assign, fromStored and takenBy use that merge to refuse or set aside a key another command
 * already answers. command() does the per-press lookup with the same precedence, and differences()
 * writes back only the chosen keys, in the text form fromStored reads.
 */
#include "ui/KeyMap.h"

#include "ui/pixel/HeldKeys.h"

#include <QStringList>

#include <algorithm>

namespace gloam {

namespace {

using C = KeyCommand;

// The modifiers a binding names; Shift and the keypad are ignored.
constexpr Qt::KeyboardModifiers Compared = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The order fixes each command's index in m_chosen through slot(). Stored settings are keyed by
// storedName, not by index.
constexpr std::array Changeable = {
    C::North, C::West, C::East, C::South, C::Fight, C::Magic, C::Potion, C::Yes, C::No, C::Pause,
};

// What a command does, as a refusal says it: "W already walks north."
QString doing(KeyCommand command)
{
    switch (command) {
    case C::North:
        return QStringLiteral("walks north");
    case C::West:
        return QStringLiteral("walks west");
    case C::East:
        return QStringLiteral("walks east");
    case C::South:
        return QStringLiteral("walks south");
    case C::Fight:
        return QStringLiteral("fights");
    case C::Magic:
        return QStringLiteral("casts the spell");
    case C::Potion:
        return QStringLiteral("drinks a potion");
    case C::Yes:
        return QStringLiteral("answers yes");
    case C::No:
        return QStringLiteral("answers no");
    case C::Pause:
        return QStringLiteral("pauses the game");
    case C::Instructions:
        return QStringLiteral("opens the Instructions");
    case C::OptionsMenu:
        return QStringLiteral("opens the options menu");
    case C::NewGame:
        return QStringLiteral("starts a new game");
    case C::ShowKeys:
        return QStringLiteral("shows the keys");
    case C::Exit:
        return QStringLiteral("ends the game");
    case C::ToggleSound:
        return QStringLiteral("switches the sound");
    case C::ZoomIn:
        return QStringLiteral("makes the window bigger");
    case C::ZoomOut:
        return QStringLiteral("makes the window smaller");
    case C::ActualSize:
        return QStringLiteral("sets the window at its own size");
    case C::FullScreen:
        return QStringLiteral("switches full screen");
    case C::LeaveFullScreen:
        return QStringLiteral("leaves full screen");
    }
    return {};
}

// The game's own commands act whatever modifier is held, as their usual
// keys do, unless the key chosen names Ctrl, Alt or Meta.
bool takesAnyModifier(KeyCommand command, QKeyCombination key)
{
    // Choosing W for North gives an any-modifier binding, like Up; Ctrl+W for North must be
    // pressed exactly. For Yes, gameKeyCode is 0, so its key is always exact.
    return gameKeyCode(command) != 0 && (key.keyboardModifiers() & Compared) == Qt::NoModifier;
}

// Whether two bindings would answer the same press.  An exact binding with
// a modifier is looked up first, so it does not take the key from one that
// takes any modifier (Ctrl+M and M).
template <typename A, typename B> bool overlap(const A& a, const B& b)
{
    // Any-modifier against exact overlaps only when the exact key names no Ctrl, Alt or Meta.
    // Exact keys with a modifier are looked up first. So M (Magic, any modifier) against Ctrl+M
    // (ToggleSound) gives bm = Ctrl and no overlap.
    if (a.key != b.key)
        return false;
    const Qt::KeyboardModifiers am = a.modifiers & Compared;
    const Qt::KeyboardModifiers bm = b.modifiers & Compared;
    if (a.anyModifiers && b.anyModifiers)
        return true;
    if (a.anyModifiers)
        return bm == Qt::NoModifier;
    if (b.anyModifiers)
        return am == Qt::NoModifier;
    return am == bm;
}

// Why key can be no command's own, empty when it can.
QString unusable(QKeyCombination key)
{
    const int code = key.key();
    // Refuses no key at all, an unrecognised key, and keys that are themselves modifiers.
    if (code == 0 || code == Qt::Key_unknown || isModifierKey(code))
        return QStringLiteral("Shift, Ctrl, Alt and the like only change other keys.");
    // Tab is refused so it keeps moving focus inside the game's windows.
    if (code == Qt::Key_Tab || code == Qt::Key_Backtab)
        return QStringLiteral("Tab moves between the rows of the game's windows.");
    return {};
}

} // namespace

QString keyName(QKeyCombination key)
{
    // Shift and the keypad are dropped from the name. A key found in the table with the same Ctrl,
    // Alt and Meta takes the table's name (Return gives "Enter"); any other key gets Qt's portable
    // text, such as "Ctrl+W".
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & Compared;
    for (const KeyBinding& binding : keyBindings())
        if (binding.key == key.key() && (binding.modifiers & Compared) == modifiers)
            return QString::fromLatin1(binding.name);
    return QKeySequence(QKeyCombination(modifiers, key.key())).toString(QKeySequence::PortableText);
}

// Goes through assign, so the usual checks apply and its refusal text is discarded. W, A, D, S, R
// and E are in no default row, so each is accepted. Fight, Yes, No and Pause keep their usual
// keys.
KeyMap KeyMap::oneHanded()
{
    KeyMap map;
    map.assign(C::North, QKeyCombination(Qt::Key_W));
    map.assign(C::West, QKeyCombination(Qt::Key_A));
    map.assign(C::East, QKeyCombination(Qt::Key_D));
    map.assign(C::South, QKeyCombination(Qt::Key_S));
    map.assign(C::Magic, QKeyCombination(Qt::Key_R));
    map.assign(C::Potion, QKeyCombination(Qt::Key_E));
    return map;
}

std::span<const KeyCommand> KeyMap::changeableCommands()
{
    return Changeable;
}

std::optional<std::size_t> KeyMap::slot(KeyCommand command)
{
    // A linear search; nullopt for every command not in Changeable.
    const auto* at = std::find(Changeable.begin(), Changeable.end(), command);
    if (at == Changeable.end())
        return std::nullopt;
    return std::size_t(at - Changeable.begin());
}

bool KeyMap::changeable(KeyCommand command)
{
    return slot(command).has_value();
}

// These strings are the keys of the stored settings map; an empty string for a command that cannot
// be changed.
QString KeyMap::storedName(KeyCommand command)
{
    switch (command) {
    case C::North:
        return QStringLiteral("north");
    case C::West:
        return QStringLiteral("west");
    case C::East:
        return QStringLiteral("east");
    case C::South:
        return QStringLiteral("south");
    case C::Fight:
        return QStringLiteral("fight");
    case C::Magic:
        return QStringLiteral("magic");
    case C::Potion:
        return QStringLiteral("potion");
    case C::Yes:
        return QStringLiteral("yes");
    case C::No:
        return QStringLiteral("no");
    case C::Pause:
        return QStringLiteral("pause");
    default:
        return {};
    }
}

KeyMap::Bound KeyMap::chosenBinding(KeyCommand command, QKeyCombination key)
{
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & Compared;
    // Only Ctrl, Alt and Meta are kept, so Shift+W is stored as W.
    return {command, key.key(), modifiers, takesAnyModifier(command, key), keyName(key)};
}

std::vector<KeyMap::Bound> KeyMap::bindings() const
{
    std::vector<Bound> bound;
    // All defaults of a command with a chosen key are skipped: North chosen as W loses Up
    // entirely.
    for (const KeyBinding& binding : keyBindings()) {
        const auto at = slot(binding.command);
        if (at && m_chosen[*at])
            continue;
        bound.push_back({binding.command, binding.key, binding.modifiers, binding.anyModifiers,
                         QString::fromLatin1(binding.name)});
    }
    // Chosen keys come after the defaults. A chosen command has no defaults left, so its chosen
    // key is its only sequence.
    for (std::size_t i = 0; i < Changeable.size(); ++i)
        if (m_chosen[i])
            bound.push_back(chosenBinding(Changeable[i], *m_chosen[i]));
    return bound;
}

std::optional<KeyMap::Bound> KeyMap::takenBy(const Bound& key) const
{
    // The key's own command is skipped, so choosing a command's current key again is no conflict.
    for (const Bound& other : bindings())
        if (other.command != key.command && overlap(key, other))
            return other;
    return std::nullopt;
}

QString KeyMap::assign(KeyCommand command, QKeyCombination key)
{
    const auto at = slot(command);
    // Only the ten changeable commands can be rebound; others get the "keeps its keys" refusal.
    if (!at)
        return QStringLiteral("%1 keeps its keys.").arg(commandTitle(command));
    if (QString why = unusable(key); !why.isEmpty())
        return why;
    const Bound wanted = chosenBinding(command, key);
    // Choosing N for Fight: N is No's exact key with no modifier and Fight takes any modifier, so
    // they overlap and the refusal reads "N already answers no."
    if (const auto other = takenBy(wanted))
        return QStringLiteral("%1 already %2.").arg(wanted.name, doing(other->command));
    // A command given its one usual key is back to its usual keys.
    m_chosen[*at] = QKeyCombination(wanted.modifiers, wanted.key);
    // A fresh KeyMap has no chosen keys, so this lists the command's usual keys. Up for North is
    // its only usual key and resets to usual. Return for Yes stays chosen, because Yes has three
    // usual keys and the choice drops Y and the keypad Enter.
    const QList<QKeySequence> usual = KeyMap().sequences(command);
    if (usual.size() == 1 && usual.first()[0] == *m_chosen[*at])
        m_chosen[*at].reset();
    return {};
}

KeyMap KeyMap::fromStored(const QMap<QString, QString>& stored, std::vector<DamagedKey>* damaged)
{
    // Damaged keys are recorded only when a vector was passed in.
    const auto setAside = [damaged](KeyCommand command, const QString& value,
                                    const QString& reason) {
        if (damaged)
            damaged->push_back({storedName(command), value, reason});
    };
    KeyMap map;
    for (std::size_t i = 0; i < Changeable.size(); ++i) {
        const auto entry = stored.find(storedName(Changeable[i]));
        if (entry == stored.end())
            continue;
        const QString value = entry.value();
        const QKeySequence keys =
            QKeySequence::fromString(value.trimmed(), QKeySequence::PortableText);
        // Refused when empty, when more than one key is given (such as "Ctrl+A, B"), or when Qt
        // cannot read it.
        if (value.trimmed().isEmpty() || keys.count() != 1 || keys[0].key() == Qt::Key_unknown) {
            setAside(Changeable[i], value, QStringLiteral("it is not a key"));
            continue;
        }
        if (QString why = unusable(keys[0]); !why.isEmpty()) {
            setAside(Changeable[i], value, why);
            continue;
        }
        const Bound chosen = chosenBinding(Changeable[i], keys[0]);
        // Everything is stored first, without conflict checks, so the loop below sees all the
        // chosen keys together.
        map.m_chosen[i] = QKeyCombination(chosen.modifiers, chosen.key);
    }
    // A key two commands take goes to neither of the chosen ones but the
    // first found; setting one aside may free or take another's, so look
    // again until none is taken.
    for (bool again = true; again;) {
        again = false;
        // The scan restarts from the first command after each removal, and each round clears one
        // chosen key, so at most ten rounds run. With north=X and south=X, north is checked first,
        // finds south's X and is set aside; south then keeps X.
        for (std::size_t i = 0; i < Changeable.size() && !again; ++i) {
            if (!map.m_chosen[i])
                continue;
            const Bound chosen = chosenBinding(Changeable[i], *map.m_chosen[i]);
            if (const auto other = map.takenBy(chosen)) {
                // The damaged record keeps the raw stored text, not the parsed key.
                setAside(Changeable[i], stored.value(storedName(Changeable[i])),
                         QStringLiteral("%1 already %2").arg(chosen.name, doing(other->command)));
                map.m_chosen[i].reset();
                again = true;
            }
        }
    }
    return map;
}

QMap<QString, QString> KeyMap::differences() const
{
    // Only chosen keys are written, in the same portable text form fromStored parses, so a map
    // with no chosen keys writes nothing.
    QMap<QString, QString> stored;
    for (std::size_t i = 0; i < Changeable.size(); ++i)
        if (m_chosen[i])
            stored.insert(storedName(Changeable[i]),
                          QKeySequence(*m_chosen[i]).toString(QKeySequence::PortableText));
    return stored;
}

std::optional<KeyCommand> KeyMap::command(int key, Qt::KeyboardModifiers modifiers) const
{
    // Looked up on every key press, without building the bindings' names.
    const auto chosenHere = [this](KeyCommand command) {
        const auto at = slot(command);
        return at && m_chosen[*at];
    };
    const auto exact = [&](Qt::Key bound, Qt::KeyboardModifiers boundModifiers) {
        return bound == key && (boundModifiers & Compared) == (modifiers & Compared);
    };
    // Four passes: chosen exact, default exact, chosen any-modifier, default any-modifier. An
    // exact binding with a modifier beats any-modifier ones, and chosen keys come before defaults
    // within each tier. With North chosen as W, Ctrl+W finds nothing exact and reaches North in
    // the third pass.
    for (std::size_t i = 0; i < Changeable.size(); ++i)
        if (m_chosen[i] && !takesAnyModifier(Changeable[i], *m_chosen[i]) &&
            exact(m_chosen[i]->key(), m_chosen[i]->keyboardModifiers()))
            return Changeable[i];
    for (const KeyBinding& binding : keyBindings())
        if (!binding.anyModifiers && !chosenHere(binding.command) &&
            exact(binding.key, binding.modifiers))
            return binding.command;
    for (std::size_t i = 0; i < Changeable.size(); ++i)
        if (m_chosen[i] && m_chosen[i]->key() == key &&
            takesAnyModifier(Changeable[i], *m_chosen[i]))
            return Changeable[i];
    for (const KeyBinding& binding : keyBindings())
        if (binding.anyModifiers && !chosenHere(binding.command) && binding.key == key)
            return binding.command;
    return std::nullopt;
}

QList<QKeySequence> KeyMap::sequences(KeyCommand command) const
{
    QList<QKeySequence> sequences;
    // Defaults come first, then chosen keys, in the order of bindings().
    for (const Bound& binding : bindings())
        if (binding.command == command)
            sequences.append(QKeySequence(QKeyCombination(binding.modifiers, binding.key)));
    return sequences;
}

QString KeyMap::names(KeyCommand command) const
{
    QStringList names;
    // Names already listed are skipped, so a name is not repeated.
    for (const Bound& binding : bindings())
        if (binding.command == command && !names.contains(binding.name))
            names.append(binding.name);
    return names.join(QStringLiteral(", "));
}

bool KeyMap::isUsual(KeyCommand command) const
{
    const auto at = slot(command);
    // Commands that cannot be changed are always on their usual keys.
    return !at || !m_chosen[*at];
}

} // namespace gloam
