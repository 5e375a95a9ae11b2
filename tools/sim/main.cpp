// gloamreach-sim: the game without a window, for tests and measurements.
#include "Commands.h"
#include "Options.h"

#include <iostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Supplies the game data that every command receives.
std::string_view EmbeddedGameData();

int main(int argc, char** argv)
{
    using namespace gloam::sim;
    // Unties the C++ standard streams from C stdio, so iostream reads and writes no longer go
    // through it.
    std::ios::sync_with_stdio(false);
    // argv[0], the program's own name, is left out of the arguments.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = ParseArguments(arguments);
    // ParseArguments returns either an error message or Options; an error goes to standard error
    // with the usage text, and the exit status is 2.
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "gloamreach-sim: " << *error << "\n\n" << UsageText();
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    switch (options.command) {
    case Command::Help:
        // The flush makes a failed write visible here, so that Help can report it instead of
        // returning 0.
        std::cout << UsageText() << std::flush;
        if (!std::cout) {
            std::cerr << "gloamreach-sim: cannot write the output\n";
            return 1;
        }
        return 0;
    case Command::Dungeons:
        return RunDungeons(options, EmbeddedGameData(), std::cout, std::cerr);
    case Command::Play:
        return RunPlay(options, EmbeddedGameData(), std::cout, std::cerr);
    case Command::Script:
        // Script and Verify are the only commands that are handed standard input.
        return RunScript(options, EmbeddedGameData(), std::cin, std::cout, std::cerr);
    case Command::Verify:
        return RunVerify(options, EmbeddedGameData(), std::cin, std::cout, std::cerr);
    }
    // Reached only if the command matches no case above, and it gets the same status as an
    // argument error.
    return 2;
}
