// The keys the player plays with: the usual keys with those the player chose
// on top, read from the settings' "keys" group (one entry per changed
// command, "north=W"), and kept there the moment they change.  Only the
// differences from the usual keys are stored; an entry that cannot be used
// gives its command the usual keys and is left in the file as it was until
// the player changes a key.  The Keys window lists and changes them.
#pragma once

#include "ui/KeyMap.h"
#include "ui/windows/KeysWindow.h"

#include <functional>
#include <vector>

namespace gloam {

class PlayerKeys : public KeyChoices {
public:
    // Reads the player's keys from the settings file (ui/desktop/Settings.h).
    PlayerKeys();

    const KeyMap& map() const { return m_map; }
    // Plays with map from now on and keeps it in the settings.
    void setMap(const KeyMap& map);
    // What setMap() and the Keys window's changes call afterwards.
    void setChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    // The stored entries that could not be used when read, in plain words
    // for the player; empty when there were none, or once a key was changed
    // (which stores the keys as they are).
    QString damageReport() const;

    // The Keys window's rows: the changeable commands, then the others.
    std::vector<KeyRow> keyRows() const override;
    QString assignKey(std::size_t row, QKeyCombination key) override;
    void restoreDefaultKeys() override;
    QString chooseOneHandedKeys() override;

private:
    std::vector<KeyCommand> rowCommands() const;

    KeyMap m_map;
    std::vector<DamagedKey> m_damaged;
    std::function<void()> m_changed;
};

} // namespace gloam
