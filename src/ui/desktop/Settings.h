// Where the game keeps what the player chose: one INI file,
// $XDG_CONFIG_HOME/gloamreach/gloamreach.conf (~/.config/... by default),
// looked up afresh on every use so a test can point XDG_CONFIG_HOME elsewhere.
#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace gloam {

// The settings file's path.
QString settingsFile();
// Looks at the settings file before anything reads it.  One that cannot be
// read (not an INI file, or not readable) is moved aside under a dated name,
// gloamreach.conf.damaged-YYYYMMDD-HHMMSS, never overwritten or deleted, so
// the game starts with fresh settings.  Returns what to tell the player in
// plain words, empty when the file was fine or absent.
QString setAsideDamagedSettings();
// The settings, opened on the file above; written back when dropped.
std::unique_ptr<QSettings> openSettings();

// The name written with the player's games: the one the player chose, else the
// account's full name or login name.
QString playerName();
// Remembers name for later games; a blank name goes back to the account's.
void setPlayerName(const QString& name);

// The data folder, $XDG_DATA_HOME/gloamreach: the score store lives there.
QString dataFolder();

} // namespace gloam
