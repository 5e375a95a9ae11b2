// The command line's replay work, done without a window: the list of the
// last games, a game's replay written out as text, and its share line.
#pragma once

#include "replay/Replay.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace gloam {

// Prints "gloamreach: " and line on standard error, control characters and
// bytes that are not UTF-8 written as \xHH.
void printCommandError(const std::string& line);

// When the stored game whose number source is ended (seconds since the
// epoch); 0 for any other source.
std::int64_t storedGameEnd(const QString& source);

// Writes bytes to file, or leaves whatever was there; why not, if not.
std::optional<std::string> saveFile(const QString& file, const QByteArray& bytes);

// The replay source names, or why there is none, in plain words: source is a
// game's number, a share line, or a file holding a replay in any form ("-"
// for standard input).  A replay of other rules is refused.  Reads only.
std::variant<replay::Replay, std::string> readReplay(const QString& source);

// Prints the last count games with their numbers; the exit status.
int printHistory(std::int64_t count);

// Writes the replay of source as text to file ("-" for standard output).
// source is a game's number, a share line or a file holding a replay in
// any form.  The exit status: 0, or 1 with a line on standard error.
int exportReplay(const QString& source, const QString& file);

// Prints the share line of game number source (or of any replay source
// names, as for exportReplay).
int printShareLine(const QString& source);

} // namespace gloam
