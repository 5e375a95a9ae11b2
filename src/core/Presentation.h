// What the window shows, worked out from the game state without drawing:
// the clock text, the marks on the map panel, the visible combat buttons.
// The window draws exactly these, so the rules behind them are tested here.
#pragma once

#include "data/GameState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gloam {

// 600 -> "10:00", 61 -> "1:01", 60 -> "60", -7 -> "-7".
std::string ClockText(std::int32_t timeLeft);

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// One box on the map panel, corners in panel pixels as the map's rule gives
// them (x1, y1) .. (x2, y2).
struct MapBox {
    enum class Style { Outline, Filled };
    Style style;
    std::int32_t x1, y1, x2, y2;
    Rgb color;
    bool operator==(const MapBox&) const = default;
};

// The map panel: which half of the map picture (source x 0 blank, 80 the
// compass rose) and the boxes drawn over it, in drawing order.
struct MapPanelPicture {
    std::int32_t sourceX = 0;
    std::vector<MapBox> boxes;
};
MapPanelPicture DescribeMapPanel(const GameState& state);

// Which combat buttons ShowCombatButtons(visible) leaves on screen.
struct CombatButtonsVisible {
    bool fight, magic, potion;
    bool operator==(const CombatButtonsVisible&) const = default;
};
CombatButtonsVisible CombatButtonsFor(const GameState& state, bool visible);

} // namespace gloam
