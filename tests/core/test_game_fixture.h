// What the game's tests share: a game on a recording view and a scripted
// random source, the shipped tables, and helpers to build a dungeon by hand.
#pragma once

#include "core/Game.h"
#include "support/GameDataFixture.h"
#include "support/RecordingView.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace gloam {

// A draw that makes Int(R x n) come out as k; a die of n faces shows k + 1.
inline float pick(int k, int n)
{
    return (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
}

// Forwards to a seeded source until switched to a scripted one, so that a
// dungeon can be generated before the draws that a test pins down.
class PhasedRandom : public RandomSource {
public:
    explicit PhasedRandom(std::uint32_t seed) : m_seeded(seed) {}
    float draw() override { return m_useScript ? m_script.draw() : m_seeded.draw(); }
    // From now on every draw comes from the script.
    ScriptedRandom& script()
    {
        m_useScript = true;
        return m_script;
    }

    // Back to the seeded source, e.g. for the next dungeon.
    void useSeeded() { m_useScript = false; }

private:
    SeededRandom m_seeded;
    ScriptedRandom m_script;
    bool m_useScript = false;
};

class GameTest : public ::testing::Test {
protected:
    GameTest()
    {
        view.watch(game.state());
        s.Tables = ShippedTables();
    }

    // The player as a new game leaves them, standing at (x, y) of an empty
    // dungeon of plain hallways, free to move.
    void adventureAt(int x, int y)
    {
        s.Health = 100;
        s.ManaCrystals = 1;
        s.WeaponLevel = 1;
        s.ArmorLevel = 1;
        s.SpellLevel = 1;
        s.Potions = 3;
        s.TimeLeft = 600;
        s.AskingInstructions = true;
        s.CanMove = true;
        s.PlayerX = x;
        s.PlayerY = y;
        s.cell(y, x).Visited = true;
    }

    Cell& room(int row, int column, int type, int treasure = 0)
    {
        Cell& c = s.cell(row, column);
        c.Room = type;
        c.Treasure = treasure;
        return c;
    }

    // An encounter in progress against the given monsters, one of them current.
    void fighting(std::vector<Monster> monsters, int current = 1)
    {
        s.Monsters = std::move(monsters);
        s.MonsterCount = static_cast<std::int32_t>(s.Monsters.size());
        s.CurrentMonster = current;
        s.InEncounter = true;
        s.CanMove = false;
    }

    static Monster monster(int level, int kind, int hitPoints, int maxHitPoints = 0)
    {
        Monster m;
        m.Level = level;
        m.Kind = kind;
        m.HitPoints = hitPoints;
        m.MaxHitPoints = maxHitPoints > 0 ? maxHitPoints : hitPoints;
        m.X = 40;
        m.Y = 40;
        return m;
    }

    const RecordingView::Message& lastMessage() const
    {
        static const RecordingView::Message none;
        return view.messages().empty() ? none : view.messages().back();
    }

    RecordingView view;
    ScriptedRandom rng;
    Game game{view, rng};
    GameState& s = game.state();
};

inline const char* const CrLf2 = "\r\n\r\n";

} // namespace gloam
