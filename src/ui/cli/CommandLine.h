// The program's command line: read before any window library is loaded, so
// that --help, --version, --scores, --stats, --history, --export-replay and
// --share-line work without a display and start as quickly as a program that
// prints one line, and a bad argument ends the program with one line instead
// of a crash.  Only Qt Core is used here.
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

// What is left to the window side once the command line is read: the game to
// play, or a run card to draw.
struct WindowRequest {
    enum class Action { Play, Card };
    Action action = Action::Play;
    StartChoice start;  // Play
    QString cardSource; // Card: the replay, its PNG file and zoom
    QString cardFile;
    int zoom = 2;
};

// Carries out whatever needs no window library and returns the exit status;
// returns nothing when the window side has work, which window then holds.
// A replay to watch is read here, so a bad one is told before any window
// library is loaded.
std::optional<int> runCommandLine(int argc, char* argv[], WindowRequest& window);

// The seeds of the program's games: the first plays --seed N (the dungeon and
// the draws of the simulator's same seed) or, with --daily, today's daily
// dungeon; every other game gets a fresh seed.
std::unique_ptr<GameSeeds> gameSeedsFor(const StartChoice& start);

} // namespace gloam
