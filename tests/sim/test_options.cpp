/*
 * Checks ParseArguments, which turns command-line words into either an Options value or an error
 * text, and UsageText. Good rows compare every parsed setting with the expected one, bad rows only
 * require a fragment of the explanation so the wording around it may change, and the usage test
 * requires each listed command and option name to appear.
 */
#include "Options.h"

#include <gtest/gtest.h>

namespace gloam::sim {
namespace {

// A parse that must succeed; settings a row does not pass expect the defaults shown in the
// defaults row: seed 1, count 1, games 1, quiet off.
struct GoodCase {
    const char* name;
    std::vector<std::string> arguments;
    Command command;
    std::uint32_t seed;
    std::int64_t count, games;
    bool quiet;
    // Defaults to 0, so rows that never pass --jobs expect jobs to stay 0.
    int jobs = 0;
};

class ParseGood : public testing::TestWithParam<GoodCase> {};

TEST_P(ParseGood, ReadsEverySetting)
{
    const auto& c = GetParam();
    const auto parsed = ParseArguments(c.arguments);
    // The streamed message is only built when the assertion fails, which is when the variant holds
    // the error string, so std::get cannot throw here.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
    const auto& o = std::get<Options>(parsed);
    EXPECT_EQ(o.command, c.command);
    EXPECT_EQ(o.seed, c.seed);
    EXPECT_EQ(o.count, c.count);
    EXPECT_EQ(o.games, c.games);
    EXPECT_EQ(o.quiet, c.quiet);
    EXPECT_EQ(o.jobs, c.jobs);
}

// Rows cover both spellings, --name value and --name=value, and both ends of the seed's range: 0
// and 4294967295 parse into the 32-bit seed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseGood,
    testing::Values(GoodCase{"dungeons",
                             {"dungeons", "--count", "7", "--seed", "42"},
                             Command::Dungeons,
                             42,
                             7,
                             1,
                             false},
                    GoodCase{"defaults", {"dungeons"}, Command::Dungeons, 1, 1, 1, false},
                    GoodCase{"playQuiet",
                             {"play", "--quiet", "--games=100000", "--seed=1"},
                             Command::Play,
                             1,
                             1,
                             100000,
                             true},
                    GoodCase{"scriptSeedLimits",
                             {"script", "--seed", "4294967295"},
                             Command::Script,
                             4294967295u,
                             1,
                             1,
                             false},
                    GoodCase{
                        "seedZero", {"script", "--seed", "0"}, Command::Script, 0, 1, 1, false},
                    GoodCase{"help", {"--help"}, Command::Help, 1, 1, 1, false},
                    GoodCase{"playJobs",
                             {"play", "--jobs", "64", "--games", "9"},
                             Command::Play,
                             1,
                             1,
                             9,
                             false,
                             64}),
    [](const auto& row) { return std::string(row.param.name); });

// A parse that must fail, with a message containing the given fragment.
struct BadCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message; // a part of the explanation
};

class ParseBad : public testing::TestWithParam<BadCase> {};

TEST_P(ParseBad, ExplainsTheFault)
{
    const auto parsed = ParseArguments(GetParam().arguments);
    // Every failure must come back as the string alternative, never as an Options value.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_NE(std::get<std::string>(parsed).find(GetParam().message), std::string::npos)
        << std::get<std::string>(parsed);
}

// Ranges shown by the rows: seed 0 to 4294967295, jobs 1 to 64, games and count from 1 with
// 1000000001 already too many; numbers reject a plus sign, trailing letters and an empty inline
// value, each option may appear once and only on commands it applies to, and --help must stand
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseBad,
    testing::Values(BadCase{"nothing", {}, "no command"},
                    BadCase{"unknownCommand", {"run"}, "unknown command 'run'"},
                    BadCase{"unknownOption", {"play", "--fast"}, "unknown option '--fast'"},
                    BadCase{"missingValue", {"dungeons", "--count"}, "--count needs a value"},
                    BadCase{"notANumber", {"play", "--games", "ten"}, "not 'ten'"},
                    BadCase{"zeroGames", {"play", "--games", "0"}, "from 1 to"},
                    BadCase{"tooMany", {"dungeons", "--count", "1000000001"}, "from 1 to"},
                    BadCase{"negativeSeed", {"script", "--seed", "-1"}, "from 0 to 4294967295"},
                    BadCase{"seedTooBig", {"script", "--seed", "4294967296"}, "from 0 to"},
                    BadCase{"plusSign", {"play", "--seed", "+3"}, "not '+3'"},
                    BadCase{"trailingJunk", {"play", "--seed", "3x"}, "not '3x'"},
                    BadCase{"emptyInline", {"play", "--seed="}, "not ''"},
                    BadCase{"wrongCommand", {"script", "--games", "3"}, "does not apply to script"},
                    BadCase{"quietOnDungeons", {"dungeons", "--quiet"}, "does not apply"},
                    BadCase{"twice", {"play", "--seed", "1", "--seed", "2"}, "given twice"},
                    BadCase{"quietWithValue", {"play", "--quiet=yes"}, "takes no value"},
                    BadCase{"helpWithMore", {"--help", "play"}, "no further"},
                    BadCase{"noJobs", {"play", "--jobs", "0"}, "from 1 to 64, not '0'"},
                    BadCase{"tooManyJobs", {"play", "--jobs=65"}, "from 1 to 64"},
                    BadCase{"jobsOnScript", {"script", "--jobs", "2"}, "does not apply"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Usage, NamesEveryCommand)
{
    const std::string usage = UsageText();
    // Only presence is checked, so the usage layout can change freely; --jobs is not in this list.
    for (const char* word :
         {"dungeons", "play", "script", "--count", "--games", "--seed", "--quiet"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

} // namespace
} // namespace gloam::sim
