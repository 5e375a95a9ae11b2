/*
 * Drives ScriptSession, which takes one text command per line and answers each with a JSON
 * description of the game and view, or with a one-line error object. A session must first get
 * `start`; `no` then declines the instructions and begins an adventure, and `tick game` / `tick
 * delay` fire the two timers by hand. A refused command leaves the state text unchanged. RunScript
 * applies the same commands to a whole input stream: it answers every line, strips a trailing CR,
 * and refuses lines over MaxLineBytes without stopping.
 */
#include "Commands.h"
#include "Script.h"

#include <gtest/gtest.h>

#include <sstream>

// The sessions here read their game data through this declaration.
std::string_view EmbeddedGameData();

namespace gloam::sim {
namespace {

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class ScriptTest : public testing::Test {
protected:
    // Each test gets a fresh, unstarted session dealt from seed 7.
    ScriptSession session{7, EmbeddedGameData()};
};

// Before start only `start` and `state` are events the program can receive.
TEST_F(ScriptTest, RefusesEventsBeforeStart)
{
    // Every event, including `exit`, gets the same error before `start`. `state` alone is
    // answered, with a blank clock and the program not ended.
    for (const char* line : {"no", "key 37", "tick game", "set Health 5", "fight", "exit"})
        EXPECT_EQ(session.run(line), R"({"error":"not started: the first command must be start"})")
            << line;
    EXPECT_TRUE(contains(session.run("state"), R"("clock":"","ended":false)"));
}

TEST_F(ScriptTest, StartNoAndTicksRunTheGame)
{
    // `start` asks about the instructions with Yes and No showing. The countdown exists at a 1000
    // ms interval but stays off, and the clock is blank.
    const std::string started = session.run("start");
    EXPECT_TRUE(contains(started, R"("AskingInstructions":true)"));
    EXPECT_TRUE(contains(started, R"("YesButton":true,"NoButton":true)"));
    EXPECT_TRUE(contains(started, R"("GameTimer":{"enabled":false,"interval":1000})"));
    EXPECT_TRUE(contains(started, R"("clock":"")"));

    // Declining the instructions hides both buttons, starts the countdown, plays "begin" and puts
    // the player in column 1.
    const std::string adventure = session.run("no");
    EXPECT_TRUE(contains(adventure, R"("YesButton":false,"NoButton":false)"));
    EXPECT_TRUE(contains(adventure, R"("GameTimer":{"enabled":true,"interval":1000})"));
    EXPECT_TRUE(contains(adventure, R"("sounds":["begin")"));
    EXPECT_EQ(session.state().PlayerX, 1);

    // One tick takes TimeLeft from 600 to 599 and draws "9:59". Three ticks give "9:57". A sound
    // shows only in the answer to the command that played it.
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
    // `set` takes numbers, booleans and negative values, and the answer shows the new value.
    EXPECT_TRUE(contains(session.run("set Health 42"), R"("Health":42)"));
    EXPECT_TRUE(contains(session.run("set HasKey true"), R"("HasKey":true)"));
    // The clock is not redrawn by `set`. At the next tick TimeLeft goes from -40 to -41, and the
    // clock shows it as plain "-41" with no minutes part.
    EXPECT_TRUE(contains(session.run("set TimeLeft -40"), R"("TimeLeft":-40)"));
    // The clock keeps its last drawing until the next tick.
    EXPECT_TRUE(contains(session.run("state"), R"("clock":"")"));
    const std::string ended = session.run("tick game");
    EXPECT_TRUE(contains(ended, R"("clock":"-41")"));
    EXPECT_TRUE(contains(ended, R"("AskingInstructions":false)"));
}

// The player's pause: only during an adventure; while it holds the timers
// are frozen with what was left and raise no tick, the state says so, and
// resuming brings back the game exactly as it was.
TEST_F(ScriptTest, PauseAndResume)
{
    session.run("start");
    // Pausing before the adventure begins is refused.
    EXPECT_EQ(session.run("pause"), R"({"error":"pause works only during an adventure"})");
    session.run("no");
    const std::string before = session.run("state");
    // The Paused field appears in the state only while paused.
    EXPECT_FALSE(contains(before, "Paused"));

    const std::string paused = session.run("pause");
    // Paused sits between InEncounter and RoomPicture. No time has passed since `no`, so the
    // countdown is frozen with its full 1000 ms left.
    EXPECT_TRUE(contains(paused, R"("InEncounter":true,"Paused":true,"RoomPicture")"));
    EXPECT_TRUE(contains(paused, R"("GameTimer":{"enabled":false,"interval":1000,"left":1000})"));
    EXPECT_EQ(session.run("pause"), R"({"error":"the game is already paused"})");
    // While paused, the countdown is off and a tick of it is refused.
    EXPECT_EQ(session.run("tick game"),
              R"x({"error":"GameTimer is not enabled (the game is paused)"})x");
    // Key 39 is ignored while paused, so the answer is identical to the paused state.
    EXPECT_EQ(session.run("key 39"), paused);

    // Resuming brings back the exact state text from before the pause. Key 32 pauses, and key 19
    // restores that same text.
    EXPECT_EQ(session.run("resume"), before);
    EXPECT_TRUE(contains(session.run("key 32"), R"("Paused":true)"));
    EXPECT_EQ(session.run("key 19"), before);
}

TEST_F(ScriptTest, ExitEndsTheProgram)
{
    session.run("start");
    // After `exit` every event is refused, but `state` still answers and shows the end.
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
    // Each case starts from a fresh seed-3 session already in its adventure, and compares the full
    // state text before and after.
    ScriptSession session(3, EmbeddedGameData());
    session.run("start");
    session.run("no");
    const std::string before = session.run("state");
    const std::string answer = session.run(GetParam().line);
    EXPECT_TRUE(answer.starts_with(R"({"error":")")) << answer;
    EXPECT_TRUE(contains(answer, GetParam().message)) << answer;
    EXPECT_EQ(session.run("state"), before);
}

// The ranges are Health -32..100, Potions and ManaCrystals 0..9999, TimeLeft -600..600, and
// WeaponLevel and SpellLevel 1..7. A value that fits an int but lies outside the range
// (-2147483648, 2147483647) gets the range message. 2147483648 does not parse as an int and is
// quoted back instead. Command names are case-sensitive, so START is unknown.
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
        RefusedCase{"state now", "no arguments"}, RefusedCase{"pause now", "no arguments"},
        RefusedCase{"resume", "the game is not paused"},
        RefusedCase{"set Health", "the form 'set NAME VALUE'"},
        RefusedCase{"set Health 101", "from -32 to 100"},
        RefusedCase{"set Health -33", "from -32 to 100"},
        RefusedCase{"set Health -2147483648", "from -32 to 100"},
        RefusedCase{"set Potions 2147483647", "from 0 to 9999"},
        RefusedCase{"set ManaCrystals 10000", "from 0 to 9999"},
        RefusedCase{"set TimeLeft -601", "from -600 to 600"},
        RefusedCase{"set WeaponLevel 8", "from 1 to 7"},
        RefusedCase{"set SpellLevel 0", "from 1 to 7"}, RefusedCase{"set Potions -1", "from 0 to"},
        RefusedCase{"set TimeLeft 601", "to 600"},
        RefusedCase{"set ManaCrystals 2147483648", "not '2147483648'"},
        RefusedCase{"set HasMap maybe", "true or false"},
        RefusedCase{"set Score 5", "unknown variable 'Score'"}));

class ScriptSetsTheEdges : public testing::TestWithParam<const char*> {};

// `set` takes every value a game can reach, up to both ends of its range.
TEST_P(ScriptSetsTheEdges, AndTheStateShowsIt)
{
    ScriptSession session(3, EmbeddedGameData());
    session.run("start");
    session.run("no");
    const std::string line = GetParam();
    // "set " is 4 characters, so "set Health -32" gives name "Health" and value "-32". The
    // trailing comma in the match stops "-32" from matching the start of a longer number.
    const auto name = line.substr(4, line.rfind(' ') - 4);
    const auto value = line.substr(line.rfind(' ') + 1);
    EXPECT_TRUE(contains(session.run(line), "\"" + name + "\":" + value + ","));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptSetsTheEdges,
                         testing::Values("set Health -32", "set Health 100", "set Potions 9999",
                                         "set ManaCrystals 9999", "set TimeLeft -600",
                                         "set TimeLeft 600", "set WeaponLevel 7"));

// The lowest settable health cannot outlive the next blow, hit or miss.
TEST(ScriptSet, LowestHealthEndsTheGameAtTheNextBlow)
{
    // Seeds 1 to 199 are searched for one whose first room holds a monster that survives the
    // player's first blow.
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        ScriptSession session(seed, EmbeddedGameData());
        session.run("start");
        session.run("no");
        // A seed with no encounter in the opening room cannot test a blow, so it is skipped.
        if (!session.view().visible(Control::FightButton) && !session.state().InEncounter)
            continue;
        session.run("set Health -32");
        // Delay ticks run through the room's entry delay until the Fight button appears.
        while (session.state().InEncounter && !session.view().visible(Control::FightButton))
            session.run("tick delay");
        if (!session.view().visible(Control::FightButton))
            continue;
        session.run("fight");
        // Delay ticks run until the exchange of blows settles or the encounter ends.
        while (session.view().delayTimer().enabled && session.state().InEncounter)
            session.run("tick delay");
        const GameState& s = session.state();
        if (s.InEncounter || s.CanMove)
            continue; // the monster fell at once; another seed
        EXPECT_LE(s.Health, 0);
        EXPECT_FALSE(session.view().gameTimer().enabled) << "the blow ended the game";
        return;
    }
    // Reached only if none of the 199 seeds gives a surviving monster.
    FAIL() << "no seed opens with a monster that survives the first blow";
}

struct LineCase {
    std::size_t length;
    const char* answer; // a part of the answer to the long line
};

class ScriptLines : public testing::TestWithParam<LineCase> {};

// A line longer than the bound is refused without being read whole; the
// lines around it are answered as usual.
TEST_P(ScriptLines, LongLinesAreRefusedAndTheRestIsAnswered)
{
    // Four lines go in: start, the long line, state and an unknown command. Four answers must come
    // out, so the long line costs exactly one answer.
    const std::string input = "start\n" + std::string(GetParam().length, 'x') + "\nstate\nbogus";
    std::istringstream in(input);
    std::ostringstream out, err;
    Options options;
    // Refused lines still end the run with status 0.
    EXPECT_EQ(RunScript(options, EmbeddedGameData(), in, out, err), 0);
    std::istringstream lines(out.str());
    std::string line;
    std::vector<std::string> answers;
    while (std::getline(lines, line))
        answers.push_back(line);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_TRUE(contains(answers[0], R"("AskingInstructions":true)"));
    EXPECT_TRUE(contains(answers[1], GetParam().answer)) << answers[1].substr(0, 200);
    EXPECT_TRUE(contains(answers[2], R"("AskingInstructions":true)"));
    EXPECT_EQ(answers[3], R"({"error":"unknown command 'bogus'"})");
}

// A line of exactly MaxLineBytes is read as a command and refused as unknown. One byte more, or
// ten times the bound, gets the length error instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLines,
    testing::Values(LineCase{ScriptSession::MaxLineBytes, "unknown command 'xxx"},
                    LineCase{ScriptSession::MaxLineBytes + 1, "a line longer than 65536 bytes"},
                    LineCase{10 * ScriptSession::MaxLineBytes, "a line longer than 65536 bytes"}));

TEST(ScriptCommand, AnswersEveryLineUntilTheEndOfInput)
{
    // The CR before the LF is stripped, so "start" is recognised. Four answers follow, the tick
    // after `no` drawing "9:59".
    std::istringstream in("start\r\nno\nbogus\ntick game\n");
    std::ostringstream out;
    Options options;
    options.seed = 11;
    std::ostringstream err;
    EXPECT_EQ(RunScript(options, EmbeddedGameData(), in, out, err), 0);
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
