#include "core/Presentation.h"

#include <cstdio>

namespace gloam {

std::string ClockText(std::int32_t timeLeft)
{
    // Minutes only above one minute: the last 60 seconds count down as plain
    // numbers, and so does a time pushed below zero.
    if (timeLeft > 60) {
        char text[32];
        std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(timeLeft / 60),
                      static_cast<int>(timeLeft % 60));
        return text;
    }
    return std::to_string(timeLeft);
}

MapPanelPicture DescribeMapPanel(const GameState& state)
{
    constexpr Rgb red{255, 0, 0};
    constexpr Rgb blue{0, 0, 255};
    constexpr Rgb grey{192, 192, 192};

    MapPanelPicture picture;
    // The compass rose only while the map is known and the player may move.
    picture.sourceX = (state.HasMap && state.CanMove) ? 80 : 0;
    if (!state.HasMap)
        return picture;

    const std::int32_t px = state.PlayerX;
    const std::int32_t py = state.PlayerY;
    picture.boxes.push_back(
        {MapBox::Style::Outline, 15 * px - 8, 15 * py - 8, 15 * px - 4, 15 * py - 4, red});
    for (int column = 1; column <= GridSize; ++column) {
        for (int row = 1; row <= GridSize; ++row) {
            const Cell& cell = state.cell(row, column);
            const std::int32_t x1 = 15 * column - 7, y1 = 15 * row - 7;
            const std::int32_t x2 = 15 * column - 5, y2 = 15 * row - 5;
            if (cell.Treasure != 0)
                picture.boxes.push_back({MapBox::Style::Filled, x1, y1, x2, y2, blue});
            if (cell.Visited)
                picture.boxes.push_back({MapBox::Style::Outline, x1, y1, x2, y2, grey});
        }
    }
    return picture;
}

CombatButtonsVisible CombatButtonsFor(const GameState& state, bool visible)
{
    return {visible, visible && state.ManaCrystals > 0, visible && state.Potions > 0};
}

} // namespace gloam
