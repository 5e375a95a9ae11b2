#include "Commands.h"
#include "Script.h"

#include <gtest/gtest.h>

#include <sstream>

std::string_view EmbeddedGameData();

namespace gloam::sim {
namespace {

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class ScriptTest : public testing::Test {
protected:
    ScriptSession session{7, EmbeddedGameData()};
};

// Before start only `start` and `state` are events the program can receive.
TEST_F(ScriptTest, RefusesEventsBeforeStart)
{
    for (const char* line : {"no", "key 37", "tick game", "set Health 5", "fight", "exit"})
        EXPECT_EQ(session.run(line), R"({"error":"not started: the first command must be start"})")
            << line;
    EXPECT_TRUE(contains(session.run("state"), R"("clock":"","ended":false)"));
}

TEST_F(ScriptTest, StartNoAndTicksRunTheGame)
{
    const std::string started = session.run("start");
    EXPECT_TRUE(contains(started, R"("AskingInstructions":true)"));
    EXPECT_TRUE(contains(started, R"("YesButton":true,"NoButton":true)"));
    EXPECT_TRUE(contains(started, R"("GameTimer":{"enabled":false,"interval":1000})"));
    EXPECT_TRUE(contains(started, R"("clock":"")"));

    const std::string adventure = session.run("no");
    EXPECT_TRUE(contains(adventure, R"("YesButton":false,"NoButton":false)"));
    EXPECT_TRUE(contains(adventure, R"("GameTimer":{"enabled":true,"interval":1000})"));
    EXPECT_TRUE(contains(adventure, R"("sounds":["begin")"));
    EXPECT_EQ(session.state().PlayerX, 1);

    const std::string firstTick = session.run("tick game");
    EXPECT_TRUE(contains(firstTick, R"("TimeLeft":599)"));
    EXPECT_TRUE(contains(firstTick, R"("clock":"9:59")"));
    EXPECT_TRUE(contains(firstTick, R"("sounds":[],)")) << "sounds are told once";
    session.run("tick game");
    EXPECT_TRUE(contains(session.run("tick game"), R"("clock":"9:57")"));
}

TEST_F(ScriptTest, SetChangesTheNamedVariable)
{
    session.run("start");
    session.run("no");
    EXPECT_TRUE(contains(session.run("set Health 42"), R"("Health":42)"));
    EXPECT_TRUE(contains(session.run("set HasKey true"), R"("HasKey":true)"));
    EXPECT_TRUE(contains(session.run("set TimeLeft -40"), R"("TimeLeft":-40)"));
    // The clock keeps its last drawing until the next tick.
    EXPECT_TRUE(contains(session.run("state"), R"("clock":"")"));
    const std::string ended = session.run("tick game");
    EXPECT_TRUE(contains(ended, R"("clock":"-41")"));
    EXPECT_TRUE(contains(ended, R"("AskingInstructions":false)"));
}

TEST_F(ScriptTest, ExitEndsTheProgram)
{
    session.run("start");
    EXPECT_TRUE(contains(session.run("exit"), R"("ended":true)"));
    EXPECT_EQ(session.run("no"), R"({"error":"the program has ended"})");
    EXPECT_TRUE(contains(session.run("state"), R"("ended":true)"));
}

struct RefusedCase {
    const char* line;
    const char* message;
};

class ScriptRefuses : public testing::TestWithParam<RefusedCase> {};

// A refused command prints one error line and leaves the state as it was.
TEST_P(ScriptRefuses, WithAnErrorLineAndNoChange)
{
    ScriptSession session(3, EmbeddedGameData());
    session.run("start");
    session.run("no");
    const std::string before = session.run("state");
    const std::string answer = session.run(GetParam().line);
    EXPECT_TRUE(answer.starts_with(R"({"error":")")) << answer;
    EXPECT_TRUE(contains(answer, GetParam().message)) << answer;
    EXPECT_EQ(session.run("state"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptRefuses,
    testing::Values(
        RefusedCase{"", "empty command"}, RefusedCase{"   ", "empty command"},
        RefusedCase{"jump", "unknown command 'jump'"}, RefusedCase{"START", "unknown command"},
        RefusedCase{"start", "already started"},
        RefusedCase{"key", "key takes the form 'key CODE'"}, RefusedCase{"key 39 40", "the form"},
        RefusedCase{"key left", "not 'left'"}, RefusedCase{"key -1", "from 0 to 65535"},
        RefusedCase{"key 65536", "from 0 to 65535"},
        RefusedCase{"mouse 10", "the form 'mouse X Y'"},
        RefusedCase{"mouse 10 y", "two window coordinates"},
        RefusedCase{"mouse nan 3", "two window coordinates"},
        RefusedCase{"mouse 1e9 3", "two window coordinates"},
        RefusedCase{"tick", "the form 'tick game|delay'"}, RefusedCase{"tick clock", "not 'clock'"},
        RefusedCase{"yes", "YesButton is not visible"},
        RefusedCase{"no", "NoButton is not visible"},
        RefusedCase{"fight", "FightButton is not visible"},
        RefusedCase{"potion", "PotionButton is not visible"},
        RefusedCase{"state now", "no arguments"},
        RefusedCase{"set Health", "the form 'set NAME VALUE'"},
        RefusedCase{"set Health 101", "from -2147483648 to 100"},
        RefusedCase{"set WeaponLevel 8", "from 1 to 7"},
        RefusedCase{"set SpellLevel 0", "from 1 to 7"}, RefusedCase{"set Potions -1", "from 0 to"},
        RefusedCase{"set TimeLeft 601", "to 600"},
        RefusedCase{"set ManaCrystals 2147483648", "not '2147483648'"},
        RefusedCase{"set HasMap maybe", "true or false"},
        RefusedCase{"set Score 5", "unknown variable 'Score'"}));

TEST(ScriptCommand, AnswersEveryLineUntilTheEndOfInput)
{
    std::istringstream in("start\r\nno\nbogus\ntick game\n");
    std::ostringstream out;
    Options options;
    options.seed = 11;
    EXPECT_EQ(RunScript(options, EmbeddedGameData(), in, out), 0);
    std::istringstream lines(out.str());
    std::string line;
    std::vector<std::string> answers;
    while (std::getline(lines, line))
        answers.push_back(line);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_TRUE(contains(answers[0], R"("MessageText":"Welcome to Gloamreach!)"));
    EXPECT_TRUE(contains(answers[1], R"("InEncounter":)"));
    EXPECT_EQ(answers[2], R"({"error":"unknown command 'bogus'"})");
    EXPECT_TRUE(contains(answers[3], R"("clock":"9:59")"));
}

} // namespace
} // namespace gloam::sim
