/*
 * Decides where a step from the player's cell leads, charges the cost of a blocked step, and turns
 * a release on the map panel into a neighbour cell. CompassTarget yields the same (newX, newY)
 * neighbour that ClassifyMove judges, and the kinds ClassifyMove returns are the ones BlockedMove
 * takes. Passages live in each cell's EastOpen flag, and the key in state.HasKey.
 */
#include "dungeon/Movement.h"

#include "util/Saturating.h"

namespace gloam {

namespace {
// The compass square is the map panel's 80 x 80 rectangle.
constexpr int CompassSize = 80;
constexpr std::int32_t BlockedMoveSeconds = 3;
} // namespace

MoveKind ClassifyMove(const GameState& state, std::int32_t newX, std::int32_t newY)
{
    const std::int32_t px = state.PlayerX;
    // Leaving by the top, bottom or west edge is a wall; the east edge is left open because the
    // exit lies past it.
    bool deadEnd = newX < 1 || newY < 1 || newY > GridSize;
    // A cell's EastOpen is the passage to its east neighbour, so an east step reads the player's
    // own cell and a west step reads the neighbour's; north and south steps meet no wall inside
    // the grid.
    if (!deadEnd && newX > px)
        deadEnd = !state.playerCell().EastOpen; // east, also out through the exit
    else if (!deadEnd && newX < px)
        deadEnd = !state.cell(newY, newX).EastOpen;

    const bool onGrid = newX >= 1 && newX <= GridSize && newY >= 1 && newY <= GridSize;
    // Checking onGrid first keeps cell() from being read for the point just past the east edge.
    if (onGrid && state.cell(newY, newX).Room == RoomType::LockedDoor && !state.HasKey)
        return MoveKind::LockedDoor;
    if (deadEnd)
        return MoveKind::DeadEnd;
    // With deadEnd false, newX above GridSize can only be an open east step from the last column;
    // with GridSize 5, (5,3) to (6,3) is the Exit.
    return newX > GridSize ? MoveKind::Exit : MoveKind::Step;
}

Outcome BlockedMove(GameState& state, RandomSource& rng, MoveKind kind)
{
    state.TimeLeft = AddClamped(state.TimeLeft, -BlockedMoveSeconds);
    if (kind == MoveKind::LockedDoor) {
        const std::int32_t k = 1 + RandomInt(rng, 3);
        return {SoundName::NoMove,
                {state.Tables.description(RoomType::LockedDoor, k), {Icon::Boots, Icon::Key, 0}}};
    }
    return {SoundName::NoMove,
            {"The passages wind around, and eventually come to a dead end.", {Icon::Boots, 0, 0}}};
}

std::int32_t CompassDirection(float fx, float fy)
{
    // The diagonals split the square into four triangles; points on a
    // diagonal stay on the side the strict comparisons leave them.
    std::int32_t d = fx > 1.0f - fy ? 3 : 1;
    // For example, (0.2, 0.9): 0.2 > 0.1 gives 3, then 0.2 < 0.9 raises it to 4, south; (0.1,
    // 0.5): 0.1 > 0.5 fails, giving 1, then 0.1 < 0.5 raises it to 2, west.
    if (fx < fy)
        ++d;
    return d;
}

std::optional<MoveTarget> CompassTarget(const GameState& state, float x, float y)
{
    const auto left = static_cast<float>(state.Anchors.MapLeft);
    const auto top = static_cast<float>(state.Anchors.MapTop);
    const auto size = static_cast<float>(CompassSize);
    // The negated form also turns away NaN coordinates, since every comparison with NaN is false.
    if (!(x > left && y > top && x < left + size && y < top + size) || !state.CanMove)
        return std::nullopt;
    const float fx = (x - left) / size;
    const float fy = (y - top) / size;
    const std::int32_t px = state.PlayerX;
    const std::int32_t py = state.PlayerY;
    // The square's top is north, and fy and the row index both grow downward, so north is py - 1
    // and south is py + 1.
    switch (CompassDirection(fx, fy)) {
    case 1:
        return MoveTarget{px, py - 1};
    case 2:
        return MoveTarget{px - 1, py};
    case 3:
        return MoveTarget{px + 1, py};
    default:
        return MoveTarget{px, py + 1};
    }
}

} // namespace gloam
