/*
 * Tests the presentation helpers: ClockText's time strings, DescribeMapPanel's choice of panel
 * half and its list of map marks, and CombatButtonsFor's button visibility. Each test builds a
 * GameState or value, calls one helper and compares the result with fixed expectations.
 */
#include "core/Presentation.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

TEST(ClockText, MinutesOnlyAboveOneMinute)
{
    struct Case {
        std::int32_t time;
        const char* text;
    };
    // From 61 seconds up the text is minutes and two-digit seconds (61 gives "1:01"). Sixty and
    // below, negatives included, stay plain numbers.
    const Case cases[] = {{600, "10:00"}, {601, "10:01"}, {61, "1:01"}, {119, "1:59"},
                          {120, "2:00"},  {60, "60"},     {9, "9"},     {0, "0"},
                          {-7, "-7"},     {-125, "-125"}};
    for (const Case& c : cases)
        EXPECT_EQ(ClockText(c.time), c.text) << c.time;
}

TEST(DescribeMapPanel, TheHalfDependsOnMapAndMovement)
{
    struct Case {
        bool hasMap, canMove;
        std::int32_t sourceX;
    };
    // Only a map together with movement gives sourceX 80; every other pair gives 0.
    for (const Case& c : {Case{false, false, 0}, Case{false, true, 0}, Case{true, false, 0},
                          Case{true, true, 80}}) {
        GameState s;
        s.PlayerX = 2;
        s.PlayerY = 3;
        // A visited cell guarantees at least one mark, so an empty box list can only come from
        // lacking the map.
        s.cell(1, 1).Visited = true;
        s.HasMap = c.hasMap;
        s.CanMove = c.canMove;
        const MapPanelPicture picture = DescribeMapPanel(s);
        EXPECT_EQ(picture.sourceX, c.sourceX);
        // Without the map there are no marks at all.
        EXPECT_EQ(picture.boxes.empty(), !c.hasMap);
    }
}

TEST(DescribeMapPanel, MarksInDrawingOrder)
{
    GameState s;
    s.HasMap = true;
    s.PlayerX = 2;
    s.PlayerY = 3;
    s.cell(3, 2).Treasure = 1; // the player's cell, on first arrival
    s.cell(1, 1).Visited = true;
    s.cell(5, 4).Treasure = 2;
    s.cell(5, 4).Visited = true;
    s.cell(2, 4).Visited = true;
    constexpr Rgb red{255, 0, 0}, blue{0, 0, 255}, grey{192, 192, 192};
    using S = MapBox::Style;
    // Marks go column by column, rows ascending, after the player's mark. A cell's box starts at 8
    // + 15 × (index − 1) on each axis, so column 4, row 2 gives x 53, y 23.
    const std::vector<MapBox> expected = {
        {S::Outline, 22, 37, 26, 41, red},  // the player, one pixel around the cell's marks
        {S::Outline, 8, 8, 10, 10, grey},   // column 1, row 1
        {S::Filled, 23, 38, 25, 40, blue},  // column 2, row 3
        {S::Outline, 53, 23, 55, 25, grey}, // column 4, row 2
        {S::Filled, 53, 68, 55, 70, blue},  // column 4, row 5: treasure under the outline
        {S::Outline, 53, 68, 55, 70, grey},
    };
    EXPECT_EQ(DescribeMapPanel(s).boxes, expected);
}

TEST(CombatButtonsFor, FollowCrystalsAndPotions)
{
    struct Case {
        bool visible;
        int crystals, potions;
        CombatButtonsVisible shown;
    };
    const Case cases[] = {
        {true, 1, 3, {true, true, true}},     {true, 0, 2, {true, false, true}},
        {true, 2, 0, {true, true, false}},    {true, 0, 0, {true, false, false}},
        {false, 5, 5, {false, false, false}},
    };
    // Crystals decide the middle button and potions the last; a hidden panel hides all three.
    for (const Case& c : cases) {
        GameState s;
        s.ManaCrystals = c.crystals;
        s.Potions = c.potions;
        EXPECT_EQ(CombatButtonsFor(s, c.visible), c.shown)
            << c.visible << " " << c.crystals << " " << c.potions;
    }
}

} // namespace
} // namespace gloam
