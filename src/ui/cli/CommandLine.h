// The program's command line: read before any window exists, so that --help,
// --version, --scores and --stats work without a display, and a bad argument
// or a missing display ends the program with one line instead of a crash.
#pragma once

#include "core/GameSeeds.h"
#include "replay/Replay.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace gloam {

// How the player asked the first game to start.
struct StartChoice {
    std::optional<std::uint32_t> seed;    // --seed N
    bool daily = false;                   // --daily
    std::optional<replay::Replay> replay; // --replay: watched once the window is up
};

// What the command line asks for.
struct CommandLineRequest {
    enum class Action { Play, Help, Version, Report, History, Export, Share, Card, Error };
    Action action = Action::Play;
    bool scores = false;       // --scores
    bool stats = false;        // --stats
    std::int64_t history = 20; // --history [N]: how many games
    QString replay;            // --export-replay, --share-line and --card: which replay
    QString exportFile;        // --export-replay: where to, "-" for standard output;
                               // --card: the PNG file
    int zoom = 2;              // --card: each pixel of the card as zoom x zoom
    QString watch;             // --replay: the game's number, a share line or a file
    StartChoice start;
    QString error; // one line, for Action::Error
};

// Reads the arguments, the program's name first.  Qt's own options
// (-platform, -style, ...) are let through for QApplication, in the forms Qt
// reads: a value joined by '=' (--platform=xcb) is refused, since Qt would
// silently ignore it.
CommandLineRequest parseCommandLine(const QStringList& arguments);

// Carries out whatever needs no window and returns the exit status; returns
// nothing when the game is to start, with the player's choice in start.
std::optional<int> runCommandLine(int argc, char* argv[], StartChoice& start);

// The seeds of the program's games: the first plays --seed N (the dungeon and
// the draws of the simulator's same seed) or, with --daily, today's daily
// dungeon; every other game gets a fresh seed.
std::unique_ptr<GameSeeds> gameSeedsFor(const StartChoice& start);

} // namespace gloam
