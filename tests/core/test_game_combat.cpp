/*
 * Drives Game's combat through the GameTest fixture: each test sets the state s, queues exact
 * values on the scripted rng, presses a button or key, then checks s, the view's log and messages,
 * and that every queued draw was used. Draws are consumed in roll order: the player's blow, then
 * either the monster's reply or, after a kill, the loot. Dice are queued with face so each roll
 * reads as the face it shows. By the worked cases, a blow is 2d5 plus the weapon's d3 dice less
 * the monster's level, and a total of zero or below is a miss.
 */
#include "test_game_fixture.h"

namespace gloam {
namespace {

// A die of n faces showing `face`.
float face(int value, int n)
{
    // The draw pick gives for index value - 1 of n, so face(1, 5) is pick(0, 5); the 1-based face
    // keeps the dice in the cases readable.
    return pick(value - 1, n);
}

class CombatTest : public GameTest {
protected:
    // Every combat test stands at cell (3, 3); the loot test reads that cell back to see what a
    // kill left there.
    CombatTest() { adventureAt(3, 3); }
};

// One parameterised fight: a monster of the given level, kind 1 and hit points, struck once with
// the Fight button.
struct FightCase {
    const char* name;
    int level, hitPoints;
    std::vector<float> draws; // the blow's dice, then the reply or the loot
    const char* text;
    std::vector<SoundName> sounds;
    int hitPointsAfter; // 0: killed and gone
    // The player's health after the exchange; 100, the fixture's start, when the reply misses or
    // never comes.
    int healthAfter;
};

class FightTest : public CombatTest, public ::testing::WithParamInterface<FightCase> {};

TEST_P(FightTest, BlowSoundAndReply)
{
    const FightCase& c = GetParam();
    fighting({monster(c.level, 1, c.hitPoints)});
    for (float d : c.draws)
        rng.push(d);
    game.FightButton();
    // Each queued draw must be consumed, so a case lists exactly the dice that are rolled.
    EXPECT_TRUE(rng.exhausted());
    EXPECT_EQ(view.sounds(), c.sounds);
    // Hit, miss or kill, the message carries the fought monster's icon and two empty icon slots.
    EXPECT_EQ(lastMessage(), (RecordingView::Message{c.text, {Icon::monster(c.level, 1), 0, 0}}));
    if (c.hitPointsAfter > 0) {
        ASSERT_EQ(s.MonsterCount, 1);
        EXPECT_EQ(s.monster(1).HitPoints, c.hitPointsAfter);
    } else {
        EXPECT_EQ(s.MonsterCount, 0);
    }
    EXPECT_EQ(s.Health, c.healthAfter);
    // Every exchange, a kill included, arms the 1000 ms delay and leaves the encounter open.
    EXPECT_EQ(view.delayTimer(), 1000);
    EXPECT_TRUE(s.InEncounter);
}

// BestBlow: 5 + 5 + 3 - 7 = 6 takes 46 to 40. OneShort: 2 + 2 + 1 - 1 = 4 leaves the Rat 1, and
// its single die, 1 - 2, misses. ExactlyKills: 2 + 2 + 2 - 1 = 5 kills, so the last draw, 0.9, is
// a loot roll that yields nothing and no reply is rolled. In the level 7 rows, the seven zeros are
// the Dragon's dice: 7 - 2 = 5 takes health to 95.
const FightCase fightCases[] = {
    // 2d5 + 1d3 - 7 can only reach -4 .. 6 against a level 7 monster.
    {"MissAgainstLevel7",
     7,
     46,
     {face(1, 5), face(1, 5), face(1, 3), 0, 0, 0, 0, 0, 0, 0},
     "You miss.\r\n\r\nGrand Dragon hits for 5 damage.",
     {},
     46,
     95},
    {"BestBlowAgainstLevel7",
     7,
     46,
     {face(5, 5), face(5, 5), face(3, 3), 0, 0, 0, 0, 0, 0, 0},
     "You hit for 6 damage.\r\n\r\nGrand Dragon hits for 5 damage.",
     {SoundName::Hit},
     40,
     95},
    {"OneShortOfTheHitPointsIsAHit",
     1,
     5,
     {face(2, 5), face(2, 5), face(1, 3), 0},
     "You hit for 4 damage.\r\n\r\nRat misses.",
     {SoundName::Hit},
     1,
     100},
    {"ExactlyTheHitPointsKills",
     1,
     5,
     {face(2, 5), face(2, 5), face(2, 3), 0.9f},
     "You hit for 5 damage.\r\n\r\nRat is killed.",
     {SoundName::Kill},
     0,
     100},
};

// Each instance is named after its case, so the names must be unique and valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Combat, FightTest, ::testing::ValuesIn(fightCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CombatTest, WeaponLevelAddsDice)
{
    // Four weapon levels turn the single d3 into 4d3, so eight draws are queued in all, counting
    // the Kobold's two.
    s.WeaponLevel = 4;
    fighting({monster(2, 2, 30)});
    // 2d5 + 4d3 - 2, all faces 1: 6 - 2 = 4; then the Kobold's 2d5.
    rng.push({0, 0, 0, 0, 0, 0, face(5, 5), face(5, 5)});
    game.FightButton();
    EXPECT_TRUE(rng.exhausted());
    // 30 - 4 = 26; the Kobold's two 5s, less 2, take health from 100 to 92.
    EXPECT_EQ(s.monster(1).HitPoints, 26);
    EXPECT_EQ(lastMessage().text, "You hit for 4 damage.\r\n\r\nKobold hits for 8 damage.");
    EXPECT_EQ(s.Health, 92);
}

TEST_F(CombatTest, MagicSpendsACrystalAndNeverMisses)
{
    // Spell level 2 rolls 4d5 + 5, as traced below.
    s.SpellLevel = 2;
    s.ManaCrystals = 1;
    fighting({monster(3, 3, 40)});
    // 4d5 + 5 with faces 5, 1, 1, 1: 13; the Lizard Man's 3d5 all 1: 3 - 2.
    rng.push({face(5, 5), 0, 0, 0, 0, 0, 0});
    game.MagicButton();
    EXPECT_TRUE(rng.exhausted());
    EXPECT_EQ(s.ManaCrystals, 0);
    // 40 - 13 = 27.
    EXPECT_EQ(s.monster(1).HitPoints, 27);
    EXPECT_EQ(s.DamageText, "13");
    EXPECT_EQ(lastMessage().text,
              "The Flames spell does 13 damage.\r\n\r\nLizard Man hits for 1 damage.");
    EXPECT_EQ(view.sounds(), std::vector<SoundName>{SoundName::Magic});
    // The last crystal hides its button at once, before the reply hides all three.
    ASSERT_GE(view.log().size(), 2u);
    EXPECT_EQ(view.log()[0], "sound magic");
    EXPECT_EQ(view.log()[1], "hide MagicButton");

    view.clearLog();
    game.MagicButton(); // no crystal left
    game.KeyDown(KeyCode::M);
    // With no crystal left, neither the button nor the M key logs anything, so neither acts.
    EXPECT_TRUE(view.log().empty());
}

TEST_F(CombatTest, PotionHealsUpToTheCapAndReportsTheRoll)
{
    s.Health = 90;
    s.Potions = 1;
    fighting({monster(1, 1, 10)});
    rng.push({pick(19, 40), 0}); // 41 + 19 = 60; the rat misses
    game.PotionButton();
    EXPECT_TRUE(rng.exhausted());
    // 90 + 60 would pass 100, so health is capped at 100.
    EXPECT_EQ(s.Health, 100);
    EXPECT_EQ(s.Potions, 0);
    EXPECT_EQ(s.DamageText, "0");
    // The potion never harms the monster, so it always answers.
    EXPECT_EQ(s.monster(1).HitPoints, 10);
    EXPECT_EQ(lastMessage().text, "The potion restores 60% of your health.\r\n\r\nRat misses.");
    ASSERT_GE(view.log().size(), 2u);
    EXPECT_EQ(view.log()[1], "hide PotionButton");

    view.clearLog();
    game.PotionButton();
    // With no potion left, the button does nothing.
    EXPECT_TRUE(view.log().empty());
}

TEST_F(CombatTest, ActionsNeedAnEncounterAndACurrentMonster)
{
    struct Case {
        const char* name;
        bool inEncounter;
        int count, current;
        std::size_t listed;
    };
    // Each row breaks one guard: no encounter, an empty list, a 1-based current of 0, a current
    // past both count and list, and a current within the count but past the list's two entries.
    const Case cases[] = {
        {"OutsideAnEncounter", false, 1, 1, 1},
        {"NoMonsterLeft", true, 0, 0, 0},
        {"CurrentZero", true, 2, 0, 2},
        {"CurrentPastTheEnd", true, 2, 3, 2},
        {"CountDisagreesWithTheList", true, 3, 3, 2},
    };
    // The log is never cleared between rows, so a stray line fails that row and every row after
    // it. Unchanged crystals (1) and potions (3) show that nothing was spent.
    for (const Case& c : cases) {
        s.Monsters.assign(c.listed, monster(2, 1, 10));
        s.MonsterCount = c.count;
        s.CurrentMonster = c.current;
        s.InEncounter = c.inEncounter;
        game.FightButton();
        game.MagicButton();
        game.PotionButton();
        game.KeyDown(KeyCode::F);
        if (c.inEncounter)
            game.MonsterTurn(); // no current monster to answer either
        EXPECT_TRUE(view.log().empty()) << c.name;
        EXPECT_EQ(s.ManaCrystals, 1) << c.name;
        EXPECT_EQ(s.Potions, 3) << c.name;
    }
}

TEST_F(CombatTest, ArmorSevenTurnsEveryBlowOfALevelTwoMonster)
{
    s.ArmorLevel = 7;
    // 0.0 and 0.99 give the Kobold's lowest and highest dice; armor 7 turns both.
    for (const float d : {0.0f, 0.99f}) {
        // Re-entering the fight on each pass resets the Kobold to 100 hit points.
        fighting({monster(2, 2, 100)});
        rng.push({0, 0, 0, d, d}); // the weakest blow, then the Kobold's best or worst
        game.FightButton();
        EXPECT_EQ(s.Health, 100);
        // 1 + 1 + 1 less level 2 is the weakest blow that still hits.
        EXPECT_EQ(lastMessage().text, "You hit for 1 damage.\r\n\r\nKobold misses.");
    }
}

TEST_F(CombatTest, ADeadlyReplyEndsTheGameInstead)
{
    // Health 5 meets the 5 damage exactly and 3 falls below it; both die, so a reply that leaves
    // zero health is fatal.
    for (const int health : {5, 3}) {
        view.clearLog();
        s.Health = health;
        s.InEncounter = true;
        s.TimeLeft = 100;
        fighting({monster(3, 3, 30)});
        // A miss (3 - 3); the Lizard Man hits for 5 + 1 + 1 - 2.
        rng.push({0, 0, 0, face(5, 5), 0, 0});
        game.FightButton();
        EXPECT_LE(s.Health, 0);
        // 500 is 5 points for each of the 100 seconds set above.
        EXPECT_EQ(lastMessage().text, "Game over.  Score:  500\r\n\r\nSorry...  you died!  Do "
                                      "you want to try again?");
        EXPECT_EQ(lastMessage().icons, (std::array<std::int32_t, 3>{48, 12, 45}));
        // The blow itself is never shown and no further delay is armed.
        EXPECT_EQ(view.messages().size(), 1u);
        for (const std::string& line : view.log())
            EXPECT_NE(line, "arm 1000");
        EXPECT_FALSE(s.InEncounter);
    }
}

TEST_F(CombatTest, KillsTakeTheMonsterOffTheList)
{
    struct Case {
        const char* name;
        int count, current;
        int countAfter, currentAfter;
        std::vector<int> levelsAfter; // the list, by level
    };
    // When any monster but the last dies, the last monster moves into its slot and the current
    // index stays, as in MiddleOfThree. Removing the last one steps the current index back by one,
    // and removing the only one leaves it at 0.
    const Case cases[] = {
        {"OnlyMonster", 1, 1, 0, 0, {}},
        {"LastOfThree", 3, 3, 2, 2, {1, 2}},
        {"MiddleOfThreeTakesTheLast", 3, 2, 2, 2, {1, 3}},
        {"FirstOfTwo", 2, 1, 1, 1, {2}},
    };
    for (const Case& c : cases) {
        std::vector<Monster> list;
        for (int i = 1; i <= c.count; ++i) {
            Monster m = monster(i, 1, 50);
            // X is set from the level, so the checks below can recognise a moved monster by its
            // position.
            m.X = 40 + i;
            list.push_back(m);
        }
        // Only the current monster drops to 1 hit point, which the 1 damage set below finishes.
        list[static_cast<std::size_t>(c.current - 1)].HitPoints = 1;
        fighting(list, c.current);
        // MonsterTurn settles a blow already described by DamageText and ActionText; 1 damage
        // against 1 hit point is a kill, and ActionText opens the kill message.
        s.DamageText = "1";
        s.ActionText = "You hit for 1 damage.";
        rng.push(0.9f); // no loot
        game.MonsterTurn();
        EXPECT_EQ(s.MonsterCount, c.countAfter) << c.name;
        EXPECT_EQ(s.CurrentMonster, c.currentAfter) << c.name;
        ASSERT_EQ(s.Monsters.size(), c.levelsAfter.size()) << c.name;
        for (std::size_t i = 0; i < c.levelsAfter.size(); ++i) {
            EXPECT_EQ(s.Monsters[i].Level, c.levelsAfter[i]) << c.name;
            // Moved whole: position and hit points travel with it.
            EXPECT_EQ(s.Monsters[i].X, 40 + c.levelsAfter[i]) << c.name;
            EXPECT_EQ(s.Monsters[i].HitPoints, 50) << c.name;
        }
        // The kill message names the monster that is gone, with its icon.
        const int killed = c.current;
        EXPECT_EQ(lastMessage(),
                  (RecordingView::Message{"You hit for 1 damage.\r\n\r\n" +
                                              s.Tables.monsterName(1, killed) + " is killed.",
                                          {Icon::monster(killed, 1), 0, 0}}))
            << c.name;
        EXPECT_EQ(view.delayTimer(), 1000);
    }
}

TEST_F(CombatTest, KillLootAndTheBestKill)
{
    struct Case {
        std::vector<float> draws;
        int loot;
        int level, kind;
        int bestLevel, bestKind; // before the kill
        int bestLevelAfter, bestKindAfter;
    };
    // A first draw of 0.5 gives no loot and no second draw; below 0.5, a second draw follows,
    // where 0.25 gives loot 1 and 0.24 gives loot 2. The best kill changes only for a higher
    // level: an equal level 3 keeps kind 1, and level 2 never displaces 5.
    const Case cases[] = {
        {{0.5f}, 0, 3, 2, 0, 0, 3, 2},
        {{0.49f, 0.25f}, 1, 3, 2, 3, 1, 3, 1},
        {{0.49f, 0.24f}, 2, 4, 3, 3, 1, 4, 3},
        {{0.0f, 0.0f}, 2, 2, 2, 5, 1, 5, 1},
    };
    for (const Case& c : cases) {
        // Reset on each row so the loot checked is that row's own.
        s.cell(3, 3).Loot = 0;
        s.BestKillLevel = c.bestLevel;
        s.BestKillKind = c.bestKind;
        fighting({monster(c.level, c.kind, 1)});
        // 9 damage against 1 hit point is a kill in every row.
        s.DamageText = "9";
        for (float d : c.draws)
            rng.push(d);
        game.MonsterTurn();
        EXPECT_TRUE(rng.exhausted());
        EXPECT_EQ(s.cell(3, 3).Loot, c.loot);
        EXPECT_EQ(s.BestKillLevel, c.bestLevelAfter);
        EXPECT_EQ(s.BestKillKind, c.bestKindAfter);
    }
}

TEST_F(CombatTest, TwoBlowsInOneSecondAreTwoExchanges)
{
    fighting({monster(1, 2, 20)});
    rng.push({face(2, 5), face(1, 5), face(1, 3), 0});          // hit for 3; the bat misses
    rng.push({face(1, 5), face(1, 5), face(2, 3), face(5, 5)}); // hit for 3; bat hits 3
    // The second F arrives while the first exchange's delay is still armed, and it is carried out
    // anyway.
    game.KeyDown(KeyCode::F);
    game.KeyDown(KeyCode::F);
    EXPECT_TRUE(rng.exhausted());
    EXPECT_EQ(s.monster(1).HitPoints, 14);
    // 20 - 3 - 3 = 14; only the second reply lands, 5 - 2 = 3.
    EXPECT_EQ(s.Health, 97);
    EXPECT_EQ(view.messages().size(), 2u);
    EXPECT_EQ(std::count(view.log().begin(), view.log().end(), "arm 1000"), 2);
}

TEST_F(CombatTest, AnAttackDuringTheEntryDelayHitsTheChosenMonster)
{
    s.HasMap = true;
    s.cell(3, 3) = Cell{RoomType::TreasureRoom, false, false, 1, 0};
    // Two monsters (one per treasure), monster 2 chosen, the Clearing text.
    rng.push({0, face(1, 2), face(1, 3), 0, 0, face(1, 2), face(2, 3), 0, 0, pick(1, 2), 0});
    game.EnterRoom();
    ASSERT_EQ(s.CurrentMonster, 2);
    // 2500 is the delay armed by entering the room.
    ASSERT_EQ(view.delayTimer(), 2500);
    rng.push({face(1, 5), face(1, 5), face(3, 3), 0, 0, 0, 0});
    game.FightButton(); // 5 - 4 = 1 damage to the Dark Priest, who answers with 4d5
    EXPECT_TRUE(rng.exhausted());
    EXPECT_EQ(s.monster(2).Level, 4);
    EXPECT_EQ(s.monster(2).Kind, 2);
    // Only the chosen monster takes the 1 damage; monster 1 is untouched.
    EXPECT_EQ(s.monster(2).HitPoints, s.monster(2).MaxHitPoints - 1);
    EXPECT_EQ(s.monster(1).HitPoints, s.monster(1).MaxHitPoints);
    // The exchange's 1000 ms delay replaces the entry delay.
    EXPECT_EQ(view.delayTimer(), 1000);
}

} // namespace
} // namespace gloam
