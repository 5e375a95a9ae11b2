// The simulator's command line: which command to run and its settings.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace gloam::sim {

enum class Command { Dungeons, Play, Script, Verify, Help };

struct Options {
    Command command = Command::Help;
    std::uint32_t seed = 1;
    std::int64_t count = 1;         // dungeons
    std::int64_t games = 1;         // play
    bool quiet = false;             // play: the summary line only
    bool record = false;            // play: every game into the score store
    int jobs = 0;                   // play: threads of a deal; 0 for one stream through all games
    std::vector<std::string> files; // verify: the replays, "-" for standard input
};

// The text printed for --help and after every command-line error.
std::string UsageText();

// Reads the arguments that follow the program name.  Returns the options, or
// a one-line explanation of what is wrong with them.
std::variant<Options, std::string> ParseArguments(const std::vector<std::string>& arguments);

} // namespace gloam::sim
