// The command line's replay work, done without a window: the list of the
// last games, a game's replay written out as text, and its share line.
#pragma once

#include "replay/Replay.h"

#include <QString>

#include <cstdint>
#include <string>
#include <variant>

namespace gloam {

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

// Draws the run card of the replay source names (as for exportReplay) and
// saves it to file as a PNG, every pixel a zoom x zoom block.  Makes its own
// application object from the program's arguments, and needs no display.
// The exit status: 0, or 1 with a line on standard error.
int saveRunCard(const QString& source, const QString& file, int zoom, int argc, char* argv[]);

} // namespace gloam
