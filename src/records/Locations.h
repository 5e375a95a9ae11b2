// Where the score store lives, whose name goes into it, and the dates it
// writes, worked out without Qt so the simulator finds the same store as the
// game.
#pragma once

#include <cstdint>
#include <string>

namespace gloam::records {

// $XDG_DATA_HOME/gloamreach, or ~/.local/share/gloamreach when XDG_DATA_HOME
// is unset, empty or relative (as the XDG rules say); empty when neither it
// nor HOME gives an absolute path.  The window passes the same folder from
// QStandardPaths::GenericDataLocation.
std::string defaultDataFolder();

// The account's full name from the passwd entry (the GECOS field up to its
// first comma), else the login name, else $USER, else "Player".
std::string defaultPlayerName();

// The calendar date of a time in UTC: "2026-12-13".
std::string utcDate(std::int64_t time);

// A time in UTC as a file name takes it: "20261213-224500".
std::string utcStamp(std::int64_t time);

// The current time in seconds since 1970-01-01 00:00 UTC.
std::int64_t now();

} // namespace gloam::records
