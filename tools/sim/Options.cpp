/*
 * Parses the simulator's command line into Options. The first argument picks the command, and each
 * later argument is checked against a small rule table that says whether the option takes a value
 * and which commands accept it. A value comes either inline after '=' or as the next argument, and
 * numbers go through parseWhole with bounds chosen per option. Any problem ends parsing at once
 * and returns a one-line message instead of Options. verify takes all its remaining arguments as
 * files, without option parsing.
 */
#include "Options.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace gloam::sim {

namespace {

constexpr std::int64_t MaxRepeat = 1'000'000'000;
constexpr std::int64_t MaxJobs = 64;

// Accepts only a decimal number that fills all of text and lies within [min, max]. Trailing
// characters such as "12x", overflow reported by from_chars and out-of-range values all yield
// nullopt. A leading '-' is parsed, so negatives fail through min.
std::optional<std::int64_t> parseWhole(std::string_view text, std::int64_t min, std::int64_t max)
{
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc{} || end != text.data() + text.size() || n < min || n > max)
        return std::nullopt;
    return n;
}

// One row per option: whether it consumes a value, then one flag for each of the dungeons, play
// and script commands telling whether that command accepts it.
struct OptionRule {
    std::string_view name;
    bool takesValue;
    bool dungeons, play, script;
};

// For example, --seed is accepted by all three commands, --count only by dungeons, and --games,
// --jobs, --quiet and --record only by play.
constexpr OptionRule Rules[] = {
    {"--seed", true, true, true, true},    {"--count", true, true, false, false},
    {"--games", true, false, true, false}, {"--quiet", false, false, true, false},
    {"--jobs", true, false, true, false},  {"--record", false, false, true, false},
};

const OptionRule* findRule(std::string_view name)
{
    for (const auto& rule : Rules)
        if (rule.name == name)
            return &rule;
    return nullptr;
}

// Verify and Help accept no options; verify returns before the option loop, so it never gets here.
bool appliesTo(const OptionRule& rule, Command command)
{
    switch (command) {
    case Command::Dungeons:
        return rule.dungeons;
    case Command::Play:
        return rule.play;
    case Command::Script:
        return rule.script;
    case Command::Verify:
    case Command::Help:
        return false;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

} // namespace

std::string UsageText()
{
    return "usage: gloamreach-sim dungeons [--count N] [--seed S]\n"
           "       gloamreach-sim play [--games N] [--seed S] [--jobs J] [--quiet]\n"
           "                          [--record]\n"
           "       gloamreach-sim script [--seed S]\n"
           "       gloamreach-sim verify FILE...\n"
           "       gloamreach-sim --help\n"
           "\n"
           "  dungeons  print N generated dungeons, one JSON object a line\n"
           "  play      let the built-in bot play N games; a line per game (unless\n"
           "            --quiet) and a summary; exit status 1 on any broken invariant.\n"
           "            Without --jobs one random stream runs through all the games;\n"
           "            with --jobs each game is dealt a seed of its own from S and\n"
           "            the games are played on J threads (1 to 64): the same games,\n"
           "            lines and summary for every J, the speed counted in wall time.\n"
           "            --record stores every game with its replay in the game's score\n"
           "            store ($XDG_DATA_HOME/gloamreach), a game's line printed once it\n"
           "            is stored; recorded games are dealt as with --jobs, so each is\n"
           "            stored with its own seed\n"
           "  script    read commands from standard input, print the state after each\n"
           "            as one JSON line (or an error line, changing nothing): start,\n"
           "            yes, no, key CODE, mouse X Y, fight, magic, potion,\n"
           "            tick game|delay, pause, resume, exit, set NAME VALUE, state.\n"
           "            pause and resume are the player's pause (the Pause key): both\n"
           "            timers frozen with what is left of their intervals and every\n"
           "            other input ignored; only during an adventure.  Also newgame,\n"
           "            autopause and autoresume, as the window's menu and focus make them\n"
           "  verify    play each replay (a file of --export-replay, a share line, or -\n"
           "            for standard input) through the rules and print one JSON line\n"
           "            for each: verified, differs (the first event where the game\n"
           "            leaves the recording, recorded and replayed score) or refused\n"
           "            (why).  Exit status 0 when all are verified, 1 when any differs,\n"
           "            2 when a file cannot be read or is no replay, 3 when a replay is\n"
           "            of another rules version (the highest applies)\n"
           "\n"
           "  A failed write ends any command with a line on standard error and exit\n"
           "  status 1.\n"
           "\n"
           "  N is a whole number from 1 to 1000000000 (default 1); S is a whole\n"
           "  number from 0 to 4294967295 (default 1).\n";
}

std::variant<Options, std::string> ParseArguments(const std::vector<std::string>& arguments)
{
    Options options;
    if (arguments.empty())
        return std::string("no command given");

    const std::string_view command = arguments.front();
    // The help forms must stand alone, so "--help play" is an error rather than help.
    if (command == "--help" || command == "-h" || command == "help") {
        if (arguments.size() > 1)
            return std::string("--help takes no further arguments");
        options.command = Command::Help;
        return options;
    }
    if (command == "dungeons")
        options.command = Command::Dungeons;
    else if (command == "play")
        options.command = Command::Play;
    else if (command == "script")
        options.command = Command::Script;
    else if (command == "verify") {
        options.command = Command::Verify;
        // Every argument after verify is a file name, including ones that look like options.
        options.files.assign(arguments.begin() + 1, arguments.end());
        if (options.files.empty())
            return std::string("verify needs at least one file (- for standard input)");
        return options;
    } else
        return "unknown command '" + std::string(command) + "'";

    // Holds the canonical rule names already given, so "--seed=3" followed by "--seed 4" counts as
    // a repeat.
    std::vector<std::string_view> seen;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::optional<std::string_view> inlineValue;
        // Splits at the first '=': "--seed=7" gives the name --seed and the value "7". "--seed="
        // gives an empty inline value, which parseWhole then rejects.
        if (const auto eq = argument.find('='); eq != std::string_view::npos) {
            inlineValue = argument.substr(eq + 1);
            argument = argument.substr(0, eq);
        }
        // The checks run in this order: unknown name, not accepted by this command, given twice.
        // The first failure decides the message.
        const OptionRule* rule = findRule(argument);
        if (!rule)
            return "unknown option '" + std::string(argument) + "'";
        if (!appliesTo(*rule, options.command))
            return std::string(argument) + " does not apply to " + std::string(command);
        for (const auto name : seen)
            if (name == rule->name)
                return std::string(argument) + " given twice";
        seen.push_back(rule->name);

        // --quiet and --record are the only rules without a value, so the ternary below picks
        // between those two flags.
        if (!rule->takesValue) {
            if (inlineValue)
                return std::string(argument) + " takes no value";
            (rule->name == "--quiet" ? options.quiet : options.record) = true;
            continue;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            // Without an inline value, the next argument is taken whatever it looks like, so
            // "--seed --quiet" fails with "--quiet" as the bad seed.
            if (i + 1 >= arguments.size())
                return std::string(argument) + " needs a value";
            value = arguments[++i];
        }
        if (rule->name == "--seed") {
            // The bounds are those of uint32, so the cast below keeps every bit.
            const auto seed = parseWhole(value, 0, std::numeric_limits<std::uint32_t>::max());
            if (!seed)
                return "--seed wants a whole number from 0 to 4294967295, not '" +
                       std::string(value) + "'";
            options.seed = static_cast<std::uint32_t>(*seed);
        } else if (rule->name == "--jobs") {
            const auto jobs = parseWhole(value, 1, MaxJobs);
            if (!jobs)
                return "--jobs wants a whole number from 1 to 64, not '" + std::string(value) + "'";
            options.jobs = static_cast<int>(*jobs);
        } else {
            // The remaining valued options are --count and --games, both limited to 1 through
            // MaxRepeat.
            const auto n = parseWhole(value, 1, MaxRepeat);
            if (!n)
                return std::string(argument) + " wants a whole number from 1 to 1000000000, not '" +
                       std::string(value) + "'";
            (rule->name == "--count" ? options.count : options.games) = *n;
        }
    }
    // Options not given keep their struct defaults, such as seed 1 and jobs 0 for one stream
    // through all games.
    return options;
}

} // namespace gloam::sim
