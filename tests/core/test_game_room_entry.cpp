/*
 * Tests Game::EnterRoom on first and later visits. Each test drives a ScriptedRandom whose draws
 * are pushed in the exact order the game takes them. A test places the player, sets the cell's
 * room type and treasure, marks the cell unvisited, calls EnterRoom, and then checks that every
 * pushed draw was used, so one draw too many or too few fails the test. The cases cover time cost,
 * keeping treasure, key and door rooms, prison and trap odds, monster counts and level clamping,
 * the Pit of Souls rising again, the order of view calls, and a position off the grid.
 */
#include "test_game_fixture.h"

namespace gloam {
namespace {

// Adds two helpers to GameTest: one enters a room with a scripted series of draws, the other
// checks the state left while an encounter is pending.
class RoomEntryTest : public GameTest {
protected:
    // The player steps into (x, y), a first visit of the given room type.
    void enter(int x, int y, int type, int treasure, std::initializer_list<float> draws)
    {
        adventureAt(x, y);
        Cell& c = room(y, x, type, treasure);
        // Clearing Visited forces the first-visit path, whose monster, treasure and description
        // draws the caller scripts.
        c.Visited = false;
        rng.push(draws);
        game.EnterRoom();
        // Every scripted draw must be used; leftover draws mean the game took fewer than expected,
        // and the count left over is printed.
        EXPECT_TRUE(rng.exhausted()) << "draws left: " << rng.remaining();
    }

    // A pending encounter holds the player in place with the delay timer armed at 2500; the later
    // delay tick then prompts or searches.
    void expectEncounterPending()
    {
        EXPECT_TRUE(s.InEncounter);
        EXPECT_FALSE(s.CanMove);
        EXPECT_EQ(view.delayTimer(), 2500);
    }
};

// Monster draws: level die (1..2), kind die (1..3), X, Y.
constexpr float Low = 0.0f;

TEST_F(RoomEntryTest, LabyrinthCostsTimeAndItsMonsterFollowsTheColumn)
{
    // time 31 + 10, one monster, treasure lost (0.7 > 0.6), level die 2,
    // kind 1, X 38, Y 101, current 1, description 3.
    enter(2, 3, RoomType::Labyrinth, 1,
          {pick(10, 60), Low, 0.7f, pick(1, 2), pick(0, 3), Low, 0.999f, Low, pick(2, 3)});
    // The Labyrinth takes 41 of the 600 starting seconds here.
    EXPECT_EQ(s.TimeLeft, 600 - 41);
    EXPECT_EQ(s.cell(3, 2).Treasure, 0);
    EXPECT_TRUE(s.cell(3, 2).Visited);
    EXPECT_EQ(s.RoomsExplored, 1);
    ASSERT_EQ(s.MonsterCount, 1);
    ASSERT_EQ(s.Monsters.size(), 1u);
    const Monster& m = s.monster(1);
    EXPECT_EQ(m.Level, 2 + 2 + 1 - 1);
    EXPECT_EQ(m.Kind, 1);
    // 28 is level 4 under the level x 6 + 4 rule that MonsterLevelsStayWithinOneToSeven checks.
    EXPECT_EQ(m.MaxHitPoints, 28);
    EXPECT_EQ(m.HitPoints, 28);
    EXPECT_EQ(m.X, 38);
    EXPECT_EQ(m.Y, 101);
    EXPECT_EQ(s.CurrentMonster, 1);
    EXPECT_EQ(s.RoomName, "Labyrinth");
    // The picture comes from x 2 and y 3: (2 + 5 x 3) mod 8 + 1 = 17 mod 8 + 1 = 2.
    EXPECT_EQ(s.RoomPicture, (2 + 5 * 3) % 8 + 1);
    EXPECT_EQ(lastMessage(),
              (RecordingView::Message{s.Tables.description(RoomType::Labyrinth, 3), {48, 0, 0}}));
    expectEncounterPending();
    // Movement goes off and the blank panel comes up before the message.
    const std::vector<std::string> expected = {"map", "map", "show Map", "repaint", "arm 2500"};
    // The order is checked exactly: here the repaint that carries the message comes before the
    // delay is armed, while the Pit of Souls rising arms the delay first.
    EXPECT_EQ(view.log(), expected);
}

// The keep draw is tested at the edges of each room type's chance: 0.79 keeps and 0.81 loses in a
// Hallway, and 0.29 keeps and 0.31 loses in a TreasureHallway.
TEST_F(RoomEntryTest, TreasureStaysWithTheMapOrByChance)
{
    struct Case {
        int type;
        bool hasMap;
        float keepDraw; // < 0: no draw taken
        int treasureAfter;
    };
    // Hallway: 80% to keep; no monsters.
    const Case cases[] = {{RoomType::Hallway, false, 0.79f, 2},
                          {RoomType::Hallway, false, 0.81f, 0},
                          {RoomType::Hallway, true, -1.0f, 2},
                          {RoomType::TreasureHallway, false, 0.29f, 2},
                          {RoomType::TreasureHallway, false, 0.31f, 0}};
    for (const Case& c : cases) {
        // A fresh script for each case, so draws left over from one case cannot reach the next.
        rng = ScriptedRandom();
        s.HasMap = c.hasMap;
        // With the map no keep draw is taken, so the script is one draw shorter.
        if (c.keepDraw >= 0)
            enter(3, 3, c.type, 2, {Low, c.keepDraw, Low});
        else
            enter(3, 3, c.type, 2, {Low, Low});
        // Printing the type and the draw names the case that failed.
        EXPECT_EQ(s.cell(3, 3).Treasure, c.treasureAfter) << c.type << " " << c.keepDraw;
        EXPECT_EQ(s.MonsterCount, 0);
        EXPECT_EQ(s.CurrentMonster, 0);
        EXPECT_TRUE(s.Monsters.empty());
    }
}

TEST_F(RoomEntryTest, KeyRoomGivesTheKeyAndLetsThePlayerMoveAtOnce)
{
    for (const bool hasMap : {false, true}) {
        rng = ScriptedRandom();
        view.clearLog();
        s.HasMap = hasMap;
        s.HasKey = false;
        // Without the map a second low draw is taken, in the keep draw's position, even though the
        // treasure is 0; with the map it is skipped.
        if (hasMap)
            enter(1, 2, RoomType::KeyRoom, 0, {Low, pick(0, 3)});
        else
            enter(1, 2, RoomType::KeyRoom, 0, {Low, Low, pick(0, 3)});
        EXPECT_TRUE(s.HasKey);
        EXPECT_TRUE(s.CanMove);
        EXPECT_FALSE(s.InEncounter);
        // No delay is armed, so the player can move on at once without waiting for a tick.
        EXPECT_FALSE(view.delayTimer().has_value());
        EXPECT_EQ(lastMessage(), (RecordingView::Message{
                                     "You have found a key, recessed into the wall.", {39, 0, 0}}));
        // Without the map the panel goes, uncovering the compass; with it the
        // panel is redrawn, now showing the rose.
        EXPECT_EQ(view.shown(Control::Map), hasMap);
        EXPECT_EQ(view.mapDraws(), hasMap ? 3 : 2);
    }
}

TEST_F(RoomEntryTest, LockedDoorOpensWithTheKey)
{
    s.HasKey = true;
    enter(3, 3, RoomType::LockedDoor, 0, {Low, Low});
    EXPECT_EQ(lastMessage(),
              (RecordingView::Message{"You are faced with a large door blocking your "
                                      "path, but the key you found is a perfect fit.",
                                      {39, 0, 0}}));
    EXPECT_EQ(s.MonsterCount, 0);
    // Unlike the key room, the opened door still holds the player in a pending encounter, even
    // with no monster.
    expectEncounterPending();
}

TEST_F(RoomEntryTest, PrisonCapturesByItsOdds)
{
    struct Case {
        int treasure;
        float capture;
        bool captured;
    };
    // The capture chance grows with treasure: at treasure 0, 0.05 captures and 0.15 does not; at
    // treasure 2, 0.25 captures and 0.35 does not.
    const Case cases[] = {{0, 0.05f, true}, {0, 0.15f, false}, {2, 0.25f, true}, {2, 0.35f, false}};
    for (const Case& c : cases) {
        rng = ScriptedRandom();
        s.HasMap = true; // keeps the treasure without a draw
        // Six low draws come before the capture roll, which is the seventh; a capture replaces the
        // description, so only an escape takes the extra description draw.
        std::vector<float> draws = {Low, Low, Low, Low, Low, Low, c.capture};
        if (!c.captured)
            draws.push_back(pick(0, 3));
        adventureAt(1, 3);
        room(3, 1, RoomType::Prison, c.treasure).Visited = false;
        for (float d : draws)
            rng.push(d);
        game.EnterRoom();
        EXPECT_TRUE(rng.exhausted());
        if (c.captured) {
            // Being captured costs 60 of the 600 seconds.
            EXPECT_EQ(s.TimeLeft, 540);
            EXPECT_EQ(lastMessage(),
                      (RecordingView::Message{
                          "You are captured and imprisoned!  It takes a while to escape the cage "
                          "you are locked in, and the creatures are not too happy to see you.",
                          {2, 0, 0}}));
        } else {
            EXPECT_EQ(s.TimeLeft, 600);
            EXPECT_EQ(lastMessage().text, s.Tables.description(RoomType::Prison, 1));
        }
        // Column 1, a die of 1 and the Prison's -1 would give level 0.
        ASSERT_EQ(s.MonsterCount, 1);
        EXPECT_EQ(s.monster(1).Level, 1);
        // 10 = 1 x 6 + 4, so the clamped level, not the raw sum, sets the hit points.
        EXPECT_EQ(s.monster(1).MaxHitPoints, 10);
        expectEncounterPending();
    }
}

// One row for each parameterized case: the treasure and the spring roll decide whether the trap
// fires, and the before and after fields hold the stats it may cut.
struct SpikeCase {
    int treasure;
    float spring;
    bool springs;
    int health, potions, weapon, armor; // before
    int healthAfter, potionsAfter, weaponAfter, armorAfter;
};

// Parameterized over SpikeCase while keeping the RoomEntryTest helpers.
class SpikeTrapTest : public RoomEntryTest, public ::testing::WithParamInterface<SpikeCase> {};

TEST_P(SpikeTrapTest, SpringsByItsOddsAndClampsWhatItBreaks)
{
    const SpikeCase& c = GetParam();
    adventureAt(2, 2);
    // The map removes the keep draw, so the spring roll is always the seventh draw.
    s.HasMap = true;
    s.Health = c.health;
    s.Potions = c.potions;
    s.WeaponLevel = c.weapon;
    s.ArmorLevel = c.armor;
    room(2, 2, RoomType::SpikeTrap, c.treasure).Visited = false;
    rng.push({Low, Low, Low, Low, Low, Low, c.spring});
    // Only when the trap does not fire is the description draw taken.
    if (!c.springs)
        rng.push(pick(1, 3));
    game.EnterRoom();
    EXPECT_TRUE(rng.exhausted());
    EXPECT_EQ(s.Health, c.healthAfter);
    EXPECT_EQ(s.Potions, c.potionsAfter);
    EXPECT_EQ(s.WeaponLevel, c.weaponAfter);
    EXPECT_EQ(s.ArmorLevel, c.armorAfter);
    if (c.springs) {
        EXPECT_EQ(view.sounds(), std::vector<SoundName>{SoundName::Trap});
        EXPECT_EQ(lastMessage(),
                  (RecordingView::Message{"Suddenly, sharp spikes shoot from the walls and floor!  "
                                          "You run as quickly as you can, but some of your "
                                          "equipment was still broken.",
                                          {48, 0, 0}}));
    } else {
        EXPECT_TRUE(view.sounds().empty());
        EXPECT_EQ(lastMessage().text, s.Tables.description(RoomType::SpikeTrap, 2));
    }
}

// The firing chance rises with treasure: 0.49 fires at 0, 0.75 at 1 and 0.95 at 3. In these rows
// health stops at 1 (20 and 26 both end at 1), weapon and armor stop at 1, and potions can reach
// 0.
INSTANTIATE_TEST_SUITE_P(RoomEntry, SpikeTrapTest,
                         ::testing::Values(SpikeCase{0, 0.49f, true, 100, 5, 3, 1, 75, 1, 2, 1},
                                           SpikeCase{0, 0.51f, false, 100, 5, 3, 1, 100, 5, 3, 1},
                                           SpikeCase{1, 0.75f, true, 20, 1, 1, 7, 1, 0, 1, 6},
                                           SpikeCase{1, 0.85f, false, 20, 1, 1, 7, 20, 1, 1, 7},
                                           SpikeCase{3, 0.95f, true, 26, 0, 2, 2, 1, 0, 1, 1}));

TEST_F(RoomEntryTest, FireballTrapBurnsEquipmentAndTheMap)
{
    struct Case {
        float spring;
        int weaponLoss, armorLoss;
        int weapon, armor, health;
        int weaponAfter, armorAfter, healthAfter;
    };
    // weaponLoss and armorLoss are the two loss draws, and levels stop at 1 (weapon 2 - 2 ends at
    // 1). Health loses 50 but stops at 1: 100 gives 50 and 40 gives 1.
    const Case cases[] = {{0.3f, 2, 1, 2, 5, 40, 1, 4, 1},
                          {0.39f, 0, 2, 7, 2, 100, 7, 1, 50},
                          {0.4f, 0, 0, 4, 4, 100, 4, 4, 100}};
    for (const Case& c : cases) {
        rng = ScriptedRandom();
        view.clearLog();
        adventureAt(4, 4);
        s.HasMap = true;
        s.WeaponLevel = c.weapon;
        s.ArmorLevel = c.armor;
        s.Health = c.health;
        room(4, 4, RoomType::FireballTrap, 0).Visited = false;
        rng.push({Low, Low, Low, Low, Low, Low, c.spring});
        // 0.4 is the first roll that does not spring the trap.
        const bool springs = c.spring < 0.4f;
        if (springs)
            rng.push({pick(c.weaponLoss, 3), pick(c.armorLoss, 3)});
        else
            rng.push(pick(0, 3));
        game.EnterRoom();
        EXPECT_TRUE(rng.exhausted());
        EXPECT_EQ(s.WeaponLevel, c.weaponAfter);
        EXPECT_EQ(s.ArmorLevel, c.armorAfter);
        EXPECT_EQ(s.Health, c.healthAfter);
        // A fireball that springs also takes the map and every potion; otherwise the stock of 3
        // potions is untouched.
        EXPECT_EQ(s.HasMap, !springs);
        EXPECT_EQ(s.Potions, springs ? 0 : 3);
        if (springs) {
            EXPECT_EQ(lastMessage().text,
                      "All of a sudden, flames pour from the walls, burning you and your "
                      "equipment!  Running as fast as you can, you manage to survive, but not "
                      "without great loss.");
        }
    }
}

TEST_F(RoomEntryTest, CaveAlwaysHoldsOneTreasureAfterItsMessage)
{
    for (const bool hasMap : {false, true}) {
        rng = ScriptedRandom();
        s.HasMap = hasMap;
        adventureAt(3, 1);
        room(1, 3, RoomType::Cave, 0).Visited = false;
        rng.push(pick(2, 3)); // three monsters
        if (!hasMap)
            rng.push(0.5f);
        for (int i = 0; i < 3; ++i)
            rng.push({pick(i % 2, 2), pick(i, 3), Low, Low});
        rng.push({pick(2, 3), pick(0, 3)});
        game.EnterRoom();
        EXPECT_TRUE(rng.exhausted());
        EXPECT_EQ(s.cell(1, 3).Treasure, 1);
        ASSERT_EQ(s.MonsterCount, 3);
        // CurrentMonster points at the last monster made, as in the Keeper's Den case with 5.
        EXPECT_EQ(s.CurrentMonster, 3);
        for (int i = 1; i <= 3; ++i) {
            // Column 3 + die + difficulty 1 - 1 gives levels 4, 5 and 4.
            EXPECT_EQ(s.monster(i).Level, 3 + (i - 1) % 2 + 1 + 1 - 1);
            EXPECT_EQ(s.monster(i).Kind, i);
        }
    }
}

TEST_F(RoomEntryTest, MonsterLevelsStayWithinOneToSeven)
{
    struct Case {
        int column, difficulty, die, level;
    };
    // Treasure room: one monster, Difficulty 1 as shipped.
    const Case cases[] = {{5, 1, 2, 7}, {1, 1, 1, 2}, {1, -1, 1, 1}, {1, -5, 2, 1}, {5, 3, 2, 7}};
    for (const Case& c : cases) {
        rng = ScriptedRandom();
        // Overrides the room's shipped Difficulty to reach both ends of the clamp.
        s.Tables.RoomTable[RoomType::TreasureRoom].Difficulty = c.difficulty;
        s.HasMap = true;
        adventureAt(c.column, 2);
        room(2, c.column, RoomType::TreasureRoom, 0).Visited = false;
        // The second draw is the level die: pick(die - 1, 2) shows die.
        rng.push({Low, pick(c.die - 1, 2), Low, Low, Low, Low, Low});
        game.EnterRoom();
        EXPECT_TRUE(rng.exhausted());
        ASSERT_EQ(s.MonsterCount, 1);
        EXPECT_EQ(s.monster(1).Level, c.level) << c.column << " " << c.difficulty << " " << c.die;
        EXPECT_EQ(s.monster(1).MaxHitPoints, c.level * 6 + 4);
    }
}

TEST_F(RoomEntryTest, TreasureBringsExtraMonsters)
{
    // Keeper's Den: 1..2 monsters plus one per treasure.
    s.HasMap = true;
    adventureAt(3, 3);
    room(3, 3, RoomType::KeepersDen, 3).Visited = false;
    // The count die shows 2, and treasure 3 adds three more, so 5 monsters each take four draws.
    rng.push(pick(1, 2));
    for (int i = 0; i < 5; ++i)
        rng.push({Low, Low, Low, Low});
    rng.push({pick(4, 5), Low});
    game.EnterRoom();
    EXPECT_TRUE(rng.exhausted());
    EXPECT_EQ(s.MonsterCount, 5);
    EXPECT_EQ(s.Monsters.size(), 5u);
    EXPECT_EQ(s.CurrentMonster, 5);
}

TEST_F(RoomEntryTest, LaterVisitIsEmptyAndLeavesMovementOn)
{
    adventureAt(2, 2);
    room(2, 2, 10, 0) // the Crypt
        .Visited = true;
    // Monsters left from an earlier state are cleared on a later visit.
    s.Monsters = {monster(3, 1, 5)};
    s.MonsterCount = s.CurrentMonster = 1;
    game.EnterRoom();
    EXPECT_EQ(lastMessage(), (RecordingView::Message{"The area is empty.", {2, 0, 0}}));
    EXPECT_EQ(s.MonsterCount, 0);
    EXPECT_EQ(s.CurrentMonster, 0);
    EXPECT_TRUE(s.Monsters.empty());
    EXPECT_TRUE(s.CanMove);
    EXPECT_FALSE(s.InEncounter);
    EXPECT_FALSE(view.delayTimer().has_value());
    // RoomsExplored stays 0 because only first visits count as exploring.
    EXPECT_EQ(s.RoomsExplored, 0);
    EXPECT_EQ(s.RoomName, "Crypt");
}

TEST_F(RoomEntryTest, PitOfSoulsBeforeAnyKillIsAnOrdinaryRoom)
{
    enter(3, 2, RoomType::PitOfSouls, 0, {Low, Low, Low, pick(2, 3), Low, Low, Low, Low});
    ASSERT_EQ(s.MonsterCount, 1);
    EXPECT_EQ(s.monster(1).Level, 3);
    EXPECT_EQ(s.monster(1).Kind, 3);
    // 22 = 3 x 6 + 4.
    EXPECT_EQ(s.monster(1).MaxHitPoints, 22);
    // Back again later: nothing rises while nothing was killed.
    s.CanMove = true;
    s.InEncounter = false;
    // The second entry finds the cell visited; with no best kill recorded it acts like any later
    // visit.
    game.EnterRoom();
    EXPECT_EQ(lastMessage(), (RecordingView::Message{"The area is empty.", {3, 0, 0}}));
}

TEST_F(RoomEntryTest, PitOfSoulsBringsBackTheBestKill)
{
    // The Pit copies the level and kind of this recorded best kill.
    s.BestKillLevel = 4;
    s.BestKillKind = 2;
    // First visit: the copy is tougher by one or two levels' worth of points.
    for (const int die : {1, 2}) {
        rng = ScriptedRandom();
        s.HasMap = true;
        enter(3, 2, RoomType::PitOfSouls, 0, {Low, pick(die - 1, 2), Low, Low, Low, Low});
        ASSERT_EQ(s.MonsterCount, 1);
        EXPECT_EQ(s.monster(1).Level, 4);
        EXPECT_EQ(s.monster(1).Kind, 2);
        // These hit points use 8 per level of level + die: die 1 gives 8 x 5 + 4 = 44, and die 2
        // gives 52.
        EXPECT_EQ(s.monster(1).MaxHitPoints, 8 * (4 + die) + 4);
    }
    // Every later visit raises it again.
    rng = ScriptedRandom({pick(59, 60), Low});
    view.clearLog();
    s.CanMove = true;
    s.InEncounter = false;
    game.EnterRoom();
    EXPECT_TRUE(rng.exhausted());
    ASSERT_EQ(s.MonsterCount, 1);
    EXPECT_EQ(s.CurrentMonster, 1);
    EXPECT_EQ(s.monster(1).Level, 4);
    EXPECT_EQ(s.monster(1).Kind, 2);
    EXPECT_EQ(s.monster(1).HitPoints, 36);
    EXPECT_EQ(s.monster(1).X, 97);
    EXPECT_EQ(s.monster(1).Y, 2);
    EXPECT_EQ(lastMessage(),
              (RecordingView::Message{"The foul creature has raised from the dead!", {3, 0, 0}}));
    // The delay is armed before the message goes up.
    const std::vector<std::string> expected = {"map", "map", "show Map", "arm 2500", "repaint"};
    EXPECT_EQ(view.log(), expected);
    expectEncounterPending();
}

TEST_F(RoomEntryTest, OffTheGridNothingHappens)
{
    // Column 0 and row 9 lie off the grid, so EnterRoom returns before touching the view.
    s.PlayerX = 0;
    s.PlayerY = 9;
    game.EnterRoom();
    EXPECT_TRUE(view.log().empty());
}

} // namespace
} // namespace gloam
