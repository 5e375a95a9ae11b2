/*
 * Tests the delay-timer tick during an encounter: while a monster is current it shows the fight
 * prompt, and once the room is clear it searches the cell and ends the encounter. The search
 * helper sets the room, clears the monsters and pushes draws that are used in order. First comes
 * one die per loot, where a 2 adds a treasure draw. Then each treasure draw comes with its
 * follow-up and a chance of loot among it. Last comes one draw per loot item. Parameterized tables
 * cover each loot and treasure outcome, and the last test follows the map panel from arrival to
 * after the search.
 */
#include "test_game_fixture.h"

namespace gloam {
namespace {

// Puts the player at (3, 3) and drives DelayTimerTick, the tick that follows an armed delay.
class PacingTest : public GameTest {
protected:
    PacingTest() { adventureAt(3, 3); }

    // The room is clear and its delay has run out: the tick searches it.
    void search(int type, int treasure, int loot, std::initializer_list<float> draws)
    {
        Cell& c = room(3, 3, type, treasure);
        c.Loot = loot;
        // An encounter with no monsters left is the state that the tick treats as ready to search.
        s.InEncounter = true;
        s.CanMove = false;
        s.MonsterCount = 0;
        s.CurrentMonster = 0;
        s.Monsters.clear();
        rng.push(draws);
        game.DelayTimerTick();
        EXPECT_TRUE(rng.exhausted()) << "draws left: " << rng.remaining();
    }

    // After a search the cell's treasure and loot are spent, the player can move again, and no
    // delay stays armed.
    void expectEnded()
    {
        EXPECT_FALSE(s.InEncounter);
        EXPECT_TRUE(s.CanMove);
        EXPECT_EQ(s.cell(3, 3).Treasure, 0);
        EXPECT_EQ(s.cell(3, 3).Loot, 0);
        EXPECT_FALSE(view.delayTimer().has_value());
    }

    static std::string found(const std::string& items) { return "You find:\r\n" + items; }
};

// One draw of random 0..99 showing v.
float hundred(int v)
{
    return pick(v, 100);
}

TEST_F(PacingTest, ATickOutsideAnEncounterDoesNothing)
{
    view.armDelayTimer(1000);
    view.clearLog();
    s.InEncounter = false;
    // A monster is present, yet outside an encounter the tick neither prompts nor disarms.
    s.Monsters = {monster(2, 1, 10)};
    s.MonsterCount = s.CurrentMonster = 1;
    game.DelayTimerTick();
    EXPECT_TRUE(view.log().empty());
    EXPECT_EQ(view.delayTimer(), 1000); // left running
}

TEST_F(PacingTest, PromptShowsTheMonsterAndTheButtonsThatCanBeUsed)
{
    struct Case {
        int hitPoints, maxHitPoints;
        int crystals, potions;
        const char* percent;
    };
    // The percentage is hit points over maximum, rounded down: 11/16 = 68.75 shows 68, and 1/16 =
    // 6.25 shows 6.
    const Case cases[] = {{11, 16, 1, 3, "68"}, {1, 16, 0, 2, "6"}, {16, 16, 2, 0, "100"}};
    for (const Case& c : cases) {
        view.clearLog();
        s.ManaCrystals = c.crystals;
        s.Potions = c.potions;
        // Two monsters with the second current; the prompt names that one, with its own hit
        // points.
        fighting({monster(4, 1, 30), monster(2, 1, c.hitPoints, c.maxHitPoints)}, 2);
        game.DelayTimerTick();
        EXPECT_EQ(lastMessage(),
                  (RecordingView::Message{std::string("Fighting Goblin  (") + c.percent +
                                              "%).\r\n\r\nWhat do you want to do?",
                                          {Icon::monster(2, 1), 0, 0}}));
        // All three buttons are hidden and the delay disarmed before the repaint; then Fight is
        // always shown, while Magic and Potion are shown only with a crystal or a potion in hand.
        const std::vector<std::string> expected = {
            "hide FightButton",
            "hide MagicButton",
            "hide PotionButton",
            "disarm",
            "repaint",
            "show FightButton",
            std::string(c.crystals > 0 ? "show" : "hide") + " MagicButton",
            std::string(c.potions > 0 ? "show" : "hide") + " PotionButton"};
        EXPECT_EQ(view.log(), expected);
        EXPECT_TRUE(s.InEncounter);
        EXPECT_FALSE(s.CanMove);
    }
}

TEST_F(PacingTest, EveryMonsterInThePitIsResurrected)
{
    room(3, 3, RoomType::PitOfSouls);
    fighting({monster(1, 3, 10)});
    // In the Pit of Souls the prompt adds "resurrected" to the monster's name.
    game.DelayTimerTick();
    EXPECT_EQ(lastMessage().text,
              "Fighting resurrected Spider  (100%).\r\n\r\nWhat do you want to do?");
}

TEST_F(PacingTest, AnEmptyRoomFindsNothingAndEndsTheEncounter)
{
    search(RoomType::Hallway, 0, 0, {});
    EXPECT_EQ(lastMessage(), (RecordingView::Message{"You find nothing of value.", {48, 0, 0}}));
    EXPECT_TRUE(view.sounds().empty());
    expectEnded();
    EXPECT_EQ(view.visible(Control::Map), false); // the compass shows again
}

TEST_F(PacingTest, TheKeepersMapAloneGoesUntoldButIsKept)
{
    search(RoomType::KeepersDen, 0, 0, {});
    EXPECT_EQ(lastMessage().text, "You find nothing of value.");
    // A Keeper's Den with no treasure still gives the map, though no item is listed.
    EXPECT_TRUE(s.HasMap);
    EXPECT_EQ(view.log().back(), "map"); // redrawn with the rose, not hidden
    EXPECT_FALSE(view.visible(Control::Map).has_value());
    expectEnded();
}

TEST_F(PacingTest, KeepersDenLeadsWithTheMapAndHoldsTheSecondIcon)
{
    // Quality 2: each find is three steps up.
    search(RoomType::KeepersDen, 2, 0, {hundred(30), 0.5f, hundred(60), 0.9f});
    // The map leads on its own line, then the two finds follow. The first icon slot holds 44 as in
    // every find message, the third slot holds the Longsword's icon, and the chain mail's icon is
    // not shown.
    EXPECT_EQ(
        lastMessage(),
        (RecordingView::Message{
            found(" \u2022 a treasure map\r\n \u2022 a Longsword \u2022 Chain mail and shield"),
            {44, 46, Icon::weapon(4)}}));
    EXPECT_EQ(view.sounds(), std::vector<SoundName>{SoundName::Special});
    EXPECT_EQ(s.WeaponLevel, 4);
    EXPECT_EQ(s.ArmorLevel, 4);
    // Two treasure draws count 2; the map adds nothing to the count.
    EXPECT_EQ(s.TreasureFound, 2);
    EXPECT_TRUE(s.HasMap);
    expectEnded();
}

TEST_F(PacingTest, OnlyTheFirstTwoItemsWithIconsShowThem)
{
    // Four loot dice all 1 (no extra treasure), then gold, a potion, a
    // crystal and food (21 + 5 health).
    search(RoomType::Hallway, 0, 4,
           {0, 0, 0, 0, hundred(70), hundred(10), hundred(40), hundred(85), pick(5, 20)});
    // Gold has no icon, so the potion and the crystal fill the two free slots after 44 and the
    // food's icon is dropped.
    EXPECT_EQ(lastMessage(),
              (RecordingView::Message{found(" \u2022 a pile of gold \u2022 a potion "
                                            "\u2022 a mana crystal \u2022 some food"),
                                      {44, 37, 40}}));
    EXPECT_EQ(s.Potions, 4);
    EXPECT_EQ(s.ManaCrystals, 2);
    EXPECT_EQ(s.Health, 100);
    // Loot finds do not count as treasure found.
    EXPECT_EQ(s.TreasureFound, 0);
    expectEnded();
}

// One loot pick per row; more holds the draws that follow the pick, such as the food amount.
struct LootCase {
    const char* name;
    int pick;
    int weapon, armor, health;
    std::vector<float> more; // draws after the pick
    const char* text;
    int icon;
    int weaponAfter, armorAfter, healthAfter, potionsAfter, crystalsAfter;
};

class LootTest : public PacingTest, public ::testing::WithParamInterface<LootCase> {};

TEST_P(LootTest, OneLootDraw)
{
    const LootCase& c = GetParam();
    s.WeaponLevel = c.weapon;
    s.ArmorLevel = c.armor;
    s.Health = c.health;
    room(3, 3, RoomType::Hallway).Loot = 1;
    s.InEncounter = true;
    rng.push({0, hundred(c.pick)}); // the loot die shows 1: no extra treasure
    for (float d : c.more)
        rng.push(d);
    game.DelayTimerTick();
    EXPECT_TRUE(rng.exhausted());
    EXPECT_EQ(lastMessage(), (RecordingView::Message{std::string("You find:\r\n \u2022 ") + c.text,
                                                     {44, c.icon, 0}}));
    EXPECT_EQ(s.WeaponLevel, c.weaponAfter);
    EXPECT_EQ(s.ArmorLevel, c.armorAfter);
    EXPECT_EQ(s.Health, c.healthAfter);
    EXPECT_EQ(s.Potions, c.potionsAfter);
    EXPECT_EQ(s.ManaCrystals, c.crystalsAfter);
    EXPECT_EQ(view.sounds(), std::vector<SoundName>{SoundName::Special});
}

// Picks at the edges: 29 is a potion, 30 a crystal, 79 gold, 80 and 89 food, 90 the amulet, 95 to
// 99 equipment. Food heals 21 plus its follow-up draw: 50 + 21 + 19 = 90, and 90 + 21 + 0 is held
// to 100. Potions start at 3 and crystals at 1.
const LootCase lootCases[] = {
    {"Potion", 29, 1, 1, 50, {}, "a potion", 37, 1, 1, 50, 4, 1},
    {"ManaCrystal", 30, 1, 1, 50, {}, "a mana crystal", 40, 1, 1, 50, 3, 2},
    {"Gold", 79, 1, 1, 50, {}, "a pile of gold", 0, 1, 1, 50, 3, 1},
    {"Food", 80, 1, 1, 50, {pick(19, 20)}, "some food", 41, 1, 1, 90, 3, 1},
    {"FoodStopsAt100", 89, 1, 1, 90, {0}, "some food", 41, 1, 1, 100, 3, 1},
    {"Amulet", 90, 1, 1, 7, {}, "an Amulet of Souls", 36, 1, 1, 100, 3, 1},
    {"WeaponFirstHasNoArticle", 95, 1, 1, 50, {}, "Staff", 22, 2, 1, 50, 3, 1},
    {"WeaponFirstAtTheTopRaisesArmor",
     97,
     7,
     5,
     50,
     {},
     "Enchanted Elven armor",
     33,
     7,
     6,
     50,
     3,
     1},
    {"ArmorFirst", 98, 1, 1, 50, {}, "Leather armor and shield", 29, 1, 2, 50, 3, 1},
    {"ArmorFirstAtTheTopRaisesTheWeapon",
     99,
     6,
     7,
     50,
     {},
     "Sword of Starfire",
     27,
     7,
     7,
     50,
     3,
     1},
    // Both at the top: nothing is gained and the bullet stands alone.
    {"BareBulletWhenBothAreAtTheTop", 96, 7, 7, 50, {}, "", 0, 7, 7, 50, 3, 1},
};

// Each instance takes its name field, so a failure shows which outcome broke.
INSTANTIATE_TEST_SUITE_P(Search, LootTest, ::testing::ValuesIn(lootCases),
                         [](const auto& p) { return std::string(p.param.name); });

struct TreasureCase {
    const char* name;
    int type;
    int pick;
    int weapon, armor, spell;
    std::vector<float> more;
    const char* text;
    int icon;
    int weaponAfter, armorAfter, spellAfter;
};

class TreasureTest : public PacingTest, public ::testing::WithParamInterface<TreasureCase> {};

TEST_P(TreasureTest, OneTreasureDraw)
{
    const TreasureCase& c = GetParam();
    s.WeaponLevel = c.weapon;
    s.ArmorLevel = c.armor;
    s.SpellLevel = c.spell;
    room(3, 3, c.type, 1);
    s.InEncounter = true;
    // The first draw picks the kind of treasure; the room type changes what each range gives.
    rng.push(hundred(c.pick));
    for (float d : c.more)
        rng.push(d);
    rng.push(0.9f); // no loot among it
    game.DelayTimerTick();
    EXPECT_TRUE(rng.exhausted());
    EXPECT_EQ(lastMessage(), (RecordingView::Message{std::string("You find:\r\n \u2022 ") + c.text,
                                                     {44, c.icon, 0}}));
    EXPECT_EQ(s.WeaponLevel, c.weaponAfter);
    EXPECT_EQ(s.ArmorLevel, c.armorAfter);
    EXPECT_EQ(s.SpellLevel, c.spellAfter);
    EXPECT_EQ(s.TreasureFound, 1);
}

// In a Hallway, a pick below 20 is a valuable, 20 a weapon, 79 armor and 80 a scroll, each one
// step up. At quality one a TreasureRoom weapon rises two steps, 3 to 5, but 6 stops at 7. The
// Dark Temple has no valuables, so a pick of 0 gives a weapon, 1 to 3.
const TreasureCase treasureCases[] = {
    {"Valuable", RoomType::Hallway, 19, 1, 1, 1, {pick(9, 10)}, "an ancient artifact", 0, 1, 1, 1},
    {"WeaponHasAnArticle", RoomType::Hallway, 20, 1, 1, 1, {}, "a Staff", 22, 2, 1, 1},
    {"Armor", RoomType::Hallway, 79, 1, 3, 1, {}, "Chain mail and shield", 31, 1, 4, 1},
    {"Scroll", RoomType::Hallway, 80, 1, 1, 2, {}, "a scroll of Fireball", 46, 1, 1, 3},
    {"QualityOneIsTwoSteps", RoomType::TreasureRoom, 49, 3, 1, 1, {}, "a Flame sword", 25, 5, 1, 1},
    {"NeverBeyondSeven",
     RoomType::TreasureRoom,
     49,
     6,
     1,
     1,
     {},
     "a Sword of Starfire",
     27,
     7,
     1,
     1},
    {"DarkTempleHasNoValuables",
     RoomType::DarkTemple,
     0,
     1,
     1,
     1,
     {},
     "a Short sword",
     23,
     3,
     1,
     1},
    {"DarkTempleScroll",
     RoomType::DarkTemple,
     60,
     1,
     1,
     6,
     {},
     "a scroll of Starfire",
     46,
     1,
     1,
     7},
};

INSTANTIATE_TEST_SUITE_P(Search, TreasureTest, ::testing::ValuesIn(treasureCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PacingTest, LootFoundAmongTheTreasureIsDrawnInTheSameSearch)
{
    // A valuable, then 0.3 < 0.4 brings two loot (die shows 2): a potion and a crystal.
    search(RoomType::Hallway, 1, 0,
           {hundred(5), pick(2, 10), 0.3f, pick(1, 2), hundred(0), hundred(59)});
    EXPECT_EQ(lastMessage().text,
              found(" \u2022 a few gold \u2022 a potion \u2022 a mana crystal"));
    // Starting from 3 potions and 1 crystal, each loot item adds one.
    EXPECT_EQ(s.Potions, 4);
    EXPECT_EQ(s.ManaCrystals, 2);
    expectEnded();
}

TEST_F(PacingTest, LootDiceBecomeTreasureButDoNotCountAsTreasureFound)
{
    // Treasure 1 and two loot dice both showing 2: three treasure draws
    // (all valuables), then the two loot draws.
    search(RoomType::Hallway, 1, 2,
           {0.9f, 0.9f, hundred(0), 0, 0.9f, hundred(0), 0, 0.9f, hundred(0), 0, 0.9f, hundred(75),
            hundred(75)});
    // Only the cell's own treasure counts; the two draws added by the loot dice do not.
    EXPECT_EQ(s.TreasureFound, 1);
    EXPECT_EQ(lastMessage().text, found(" \u2022 robes \u2022 robes \u2022 robes \u2022 a pile of "
                                        "gold \u2022 a pile of gold"));
    // Valuables and gold carry no icon, so only the leading 44 is set.
    EXPECT_EQ(lastMessage().icons, (std::array<std::int32_t, 3>{44, 0, 0}));
}

TEST_F(PacingTest, ASecondSearchAfterAResurrectionCountsNoTreasure)
{
    s.TreasureFound = 2;
    search(RoomType::PitOfSouls, 0, 1, {0, hundred(0)});
    // With no treasure in the Pit only the loot is drawn, so TreasureFound stays at 2.
    EXPECT_EQ(s.TreasureFound, 2);
    EXPECT_EQ(lastMessage().text, found(" \u2022 a potion"));
    expectEnded();
}

TEST_F(PacingTest, TheMapIsRedrawnAfterTheSearchWhenKnown)
{
    s.HasMap = true;
    search(RoomType::Hallway, 0, 0, {});
    EXPECT_EQ(view.log().back(), "map");
    EXPECT_FALSE(view.visible(Control::Map).has_value());
}

TEST_F(PacingTest, NoCurrentMonsterMeansNoPrompt)
{
    // A count that disagrees with the list never reads past it.
    s.Monsters = {monster(2, 1, 10)};
    s.MonsterCount = 3;
    s.CurrentMonster = 3;
    s.InEncounter = true;
    // MonsterCount and CurrentMonster say 3 while one monster is listed; the tick shows nothing
    // instead of prompting.
    game.DelayTimerTick();
    EXPECT_TRUE(view.messages().empty());
}

} // namespace
} // namespace gloam

namespace gloam {
namespace {

// The map panel is drawn on arrival before the cell counts as visited, and
// again after the search with the rose behind it.
TEST_F(PacingTest, MapPanelFromArrivalToTheEndOfTheSearch)
{
    s.HasMap = true;
    s.cell(3, 3) = Cell{RoomType::Hallway, false, false, 1, 0};
    rng.push({0, 0}); // no monster, the first description; the map keeps the treasure
    game.EnterRoom();
    // Drawn once on arrival, while moving is still allowed, and once more as
    // movement goes off: neither time does the cell show as visited.
    ASSERT_EQ(view.mapPanels().size(), 2u);
    EXPECT_EQ(view.mapPanels()[0].sourceX, 80);
    EXPECT_EQ(view.mapPanels()[1].sourceX, 0);
    constexpr Rgb red{255, 0, 0}, blue{0, 0, 255}, grey{192, 192, 192};
    using S = MapBox::Style;
    for (const MapPanelPicture& arrival : view.mapPanels())
        EXPECT_EQ(arrival.boxes, (std::vector<MapBox>{{S::Outline, 37, 37, 41, 41, red},
                                                      {S::Filled, 38, 38, 40, 40, blue}}));

    rng.push({hundred(79), 0.9f}); // armor, no loot
    game.DelayTimerTick();
    const MapPanelPicture& after = view.mapPanels().back();
    EXPECT_EQ(after.sourceX, 80);
    // The outer red outline stays the same; the inner box turns from a blue fill on arrival to a
    // grey outline after the search, once the cell counts as visited.
    EXPECT_EQ(after.boxes, (std::vector<MapBox>{{S::Outline, 37, 37, 41, 41, red},
                                                {S::Outline, 38, 38, 40, 40, grey}}));
}

} // namespace
} // namespace gloam
