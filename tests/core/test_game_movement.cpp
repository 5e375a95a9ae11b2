/*
 * Tests movement: CompassDirection's split of a square into four triangles, TryMove's outcome for
 * each mix of grid edge, passage, locked door and key, and the key presses and mouse clicks that
 * lead into a step. Each TryMove case starts from the fixture's adventure at a given cell, applies
 * a build function, marks every cell visited so that a step takes no draw, then checks sound,
 * position, time and last message. A passage between two columns is stored only as EastOpen on the
 * western cell, so a west step depends on the target's flag.
 */
#include "test_game_fixture.h"

namespace gloam {
namespace {

// Fractions across the square map to 1 north, 2 west, 3 east, 4 south. On a diagonal the lower
// number wins: (0.25, 0.25) lies between north and west and gives 1; (0.75, 0.25) lies between
// north and east and also gives 1.
TEST(CompassDirection, TrianglesAndTheirBorders)
{
    struct Case {
        float fx, fy;
        std::int32_t expected;
    };
    const Case cases[] = {
        {0.5f, 0.2f, 1},   {0.2f, 0.5f, 2},   {0.8f, 0.5f, 3},
        {0.5f, 0.8f, 4},   {0.5f, 0.5f, 1},   // the centre goes north
        {0.25f, 0.25f, 1}, {0.75f, 0.75f, 3}, // on fx = fy
        {0.25f, 0.75f, 2}, {0.75f, 0.25f, 1}, // on fx = 1 - fy
        {0.01f, 0.02f, 2}, {0.99f, 0.98f, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompassDirection(c.fx, c.fy), c.expected) << c.fx << ", " << c.fy;
}

const char* const DeadEndText = "The passages wind around, and eventually come to a dead end.";

enum class Outcome { Move, DeadEnd, Door, Win };

struct MoveCase {
    const char* name;
    int x, y;   // where the player stands
    int dx, dy; // the step
    bool hasKey;
    // Adds passages or doors after adventureAt has reset the player.
    void (*build)(GameState&);
    Outcome outcome;
};

void nothing(GameState&) {}
void ownEastOpen(GameState& s)
{
    s.cell(3, 3).EastOpen = true;
}
// cell takes row then column, so (3, 2) is the cell west of the player at x 3, y 3.
void westNeighbourOpen(GameState& s)
{
    s.cell(3, 2).EastOpen = true;
}
// Column 5's east passage in row 2 is the way out of the grid; in any other row it is a wall.
void exitInRow2(GameState& s)
{
    s.cell(2, 5).EastOpen = true;
}
void doorNorth(GameState& s)
{
    s.cell(2, 3).Room = RoomType::LockedDoor;
}
void doorEastNoPassage(GameState& s)
{
    s.cell(3, 4).Room = RoomType::LockedDoor;
}

// A locked door is reported before the passage is checked, so a door with no passage shows its
// text; with the key, the missing passage makes it a plain dead end.
const MoveCase moveCases[] = {
    {"UpInRow1", 3, 1, 0, -1, false, nothing, Outcome::DeadEnd},
    {"DownInRow5", 3, 5, 0, 1, false, nothing, Outcome::DeadEnd},
    {"LeftInColumn1", 1, 3, -1, 0, false, nothing, Outcome::DeadEnd},
    {"EastWithoutPassage", 3, 3, 1, 0, false, nothing, Outcome::DeadEnd},
    {"EastThroughOwnPassage", 3, 3, 1, 0, false, ownEastOpen, Outcome::Move},
    {"WestNeedsTheTargetsPassage", 3, 3, -1, 0, false, westNeighbourOpen, Outcome::Move},
    {"WestOwnPassageIsNotEnough", 3, 3, -1, 0, false, ownEastOpen, Outcome::DeadEnd},
    {"NorthInsideTheGrid", 3, 3, 0, -1, false, nothing, Outcome::Move},
    {"SouthInsideTheGrid", 3, 3, 0, 1, false, nothing, Outcome::Move},
    {"OutThroughTheExit", 5, 2, 1, 0, false, exitInRow2, Outcome::Win},
    {"EastOfColumn5ElsewhereIsAWall", 5, 3, 1, 0, false, exitInRow2, Outcome::DeadEnd},
    {"LockedDoorWithoutKey", 3, 3, 0, -1, false, doorNorth, Outcome::Door},
    {"LockedDoorWithKey", 3, 3, 0, -1, true, doorNorth, Outcome::Move},
    {"DoorShowsEvenWithoutPassage", 3, 3, 1, 0, false, doorEastNoPassage, Outcome::Door},
    {"NoPassageToAnOpenDoor", 3, 3, 1, 0, true, doorEastNoPassage, Outcome::DeadEnd},
};

class MoveTest : public GameTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, Outcome)
{
    const MoveCase& c = GetParam();
    adventureAt(c.x, c.y);
    s.HasKey = c.hasKey;
    c.build(s);
    // Every neighbour has been seen before, so a successful step takes no draw.
    for (int row = 1; row <= GridSize; ++row)
        for (int column = 1; column <= GridSize; ++column)
            s.cell(row, column).Visited = true;
    // One draw picks the second of three door texts, which is description(LockedDoor, 2) below.
    if (c.outcome == Outcome::Door)
        rng.push(pick(1, 3)); // the second door text

    game.TryMove(c.x + c.dx, c.y + c.dy);

    switch (c.outcome) {
    case Outcome::Move:
        EXPECT_EQ(view.sounds(), std::vector<SoundName>{SoundName::Move});
        EXPECT_EQ(s.PlayerX, c.x + c.dx);
        EXPECT_EQ(s.PlayerY, c.y + c.dy);
        // A successful step costs no time.
        EXPECT_EQ(s.TimeLeft, 600);
        EXPECT_EQ(lastMessage().text, "The area is empty.");
        break;
    case Outcome::DeadEnd:
        EXPECT_EQ(view.sounds(), std::vector<SoundName>{SoundName::NoMove});
        EXPECT_EQ(lastMessage(), (RecordingView::Message{DeadEndText, {42, 0, 0}}));
        break;
    case Outcome::Door:
        EXPECT_EQ(view.sounds(), std::vector<SoundName>{SoundName::NoMove});
        EXPECT_EQ(lastMessage(), (RecordingView::Message{
                                     s.Tables.description(RoomType::LockedDoor, 2), {42, 39, 0}}));
        EXPECT_FALSE(lastMessage().text.empty());
        break;
    case Outcome::Win:
        EXPECT_EQ(view.sounds(), std::vector<SoundName>{SoundName::Special});
        EXPECT_FALSE(s.AskingInstructions);
        // A win through the exit sets the score to ScoreFor with its second argument true.
        EXPECT_EQ(s.Score, ScoreFor(s, true));
        break;
    }
    // Each blocked step, dead end or door, costs 3 seconds: 600 - 3 = 597.
    if (c.outcome == Outcome::DeadEnd || c.outcome == Outcome::Door) {
        EXPECT_EQ(s.TimeLeft, 597);
        EXPECT_EQ(s.PlayerX, c.x);
        EXPECT_EQ(s.PlayerY, c.y);
    }
    EXPECT_TRUE(rng.exhausted());
}

INSTANTIATE_TEST_SUITE_P(TryMove, MoveTest, ::testing::ValuesIn(moveCases),
                         [](const auto& p) { return std::string(p.param.name); });

// 2 - 3 = -1: a blocked step takes the time below zero but leaves the game running, so no Yes
// button appears.
TEST_F(GameTest, BlockedStepsMayTakeTheTimeBelowZeroWithoutEndingTheGame)
{
    adventureAt(1, 1);
    s.TimeLeft = 2;
    game.TryMove(0, 1);
    EXPECT_EQ(s.TimeLeft, -1);
    EXPECT_TRUE(s.CanMove);
    EXPECT_FALSE(view.shown(Control::YesButton));
}

// CanMove off must block direct moves, arrow keys and a click inside the compass square alike,
// with nothing logged.
TEST_F(GameTest, NoMovementWhileMovingIsOff)
{
    adventureAt(3, 3);
    s.CanMove = false;
    game.TryMove(3, 0);
    game.TryMove(3, 2);
    game.KeyDown(KeyCode::Left);
    game.MouseUp(8 + 40, 168 + 10);
    EXPECT_TRUE(view.log().empty());
    EXPECT_EQ(s.TimeLeft, 600);
    EXPECT_EQ(s.PlayerY, 3);
}

// Every cell gets the same value, chosen so that each of the four steps succeeds; any other key,
// including negative codes and one past 0xFFFF, must leave the player at (3, 3).
TEST_F(GameTest, KeysMapToStepsAndEveryOtherKeyIsIgnored)
{
    struct Case {
        int key;
        int x, y; // where the player ends up from (3, 3)
    };
    const Case cases[] = {{KeyCode::Left, 2, 3},
                          {KeyCode::Up, 3, 2},
                          {KeyCode::Right, 4, 3},
                          {KeyCode::Down, 3, 4},
                          {KeyCode::F, 3, 3},
                          {KeyCode::M, 3, 3},
                          {KeyCode::P, 3, 3},
                          {65, 3, 3},
                          {0, 3, 3},
                          {13, 3, 3},
                          {-1, 3, 3},
                          {0x10000 + 37, 3, 3}};
    for (const Case& c : cases) {
        adventureAt(3, 3);
        for (int row = 1; row <= GridSize; ++row)
            for (int column = 1; column <= GridSize; ++column)
                s.cell(row, column) = Cell{0, true, true, 0, 0};
        game.KeyDown(c.key);
        EXPECT_EQ(s.PlayerX, c.x) << c.key;
        EXPECT_EQ(s.PlayerY, c.y) << c.key;
        EXPECT_EQ(s.TimeLeft, 600) << c.key;
    }
    // F, M and P outside an encounter spend nothing.
    EXPECT_EQ(s.ManaCrystals, 1);
    EXPECT_EQ(s.Potions, 3);
}

// The square is 80 pixels each way, so (8 + 16, 168 + 40) gives fx 0.2, fy 0.5 and a step west;
// 8.01 just inside the left border still counts, while 7.5 and points on the border lines do not.
TEST_F(GameTest, CompassClicksOnlyInsideTheSquare)
{
    struct Case {
        float x, y;
        int px, py; // where the player ends up from (3, 3)
    };
    // The square spans 8..88 by 168..248; its border lines do nothing.
    const Case cases[] = {
        {8 + 16, 168 + 40, 2, 3}, {8 + 64, 168 + 40, 4, 3}, {8 + 40, 168 + 16, 3, 2},
        {8 + 40, 168 + 64, 3, 4}, {8 + 40, 168 + 40, 3, 2}, {8, 208, 3, 3},
        {88, 208, 3, 3},          {48, 168, 3, 3},          {48, 248, 3, 3},
        {200, 100, 3, 3},         {7.5f, 200, 3, 3},        {8.01f, 208, 2, 3},
    };
    for (const Case& c : cases) {
        adventureAt(3, 3);
        for (int row = 1; row <= GridSize; ++row)
            for (int column = 1; column <= GridSize; ++column)
                s.cell(row, column) = Cell{0, true, true, 0, 0};
        game.MouseUp(c.x, c.y);
        EXPECT_EQ(s.PlayerX, c.px) << c.x << ", " << c.y;
        EXPECT_EQ(s.PlayerY, c.py) << c.x << ", " << c.y;
        EXPECT_EQ(s.TimeLeft, 600);
    }
}

} // namespace
} // namespace gloam
