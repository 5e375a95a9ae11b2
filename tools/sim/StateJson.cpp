/*
 * Turns the game state and the simulator window into JSON through a JsonWriter. WriteState writes
 * one object: the play variables, the monsters, every dungeon cell as an object, then the window's
 * controls, timers, sounds, clock and end flag. WriteDungeon writes three grids of the generated
 * dungeon: Room, EastOpen and Treasure. Small helpers write one monster, one cell or one timer,
 * and writeGrid takes a per-cell field accessor so that the three grids share one loop. Each begin
 * call here is closed by its end call before the function returns, so the writer's nesting stays
 * balanced.
 */
#include "StateJson.h"

namespace gloam::sim {

namespace {

void writeMonster(JsonWriter& json, const Monster& m)
{
    json.beginObject()
        .field("Level", m.Level)
        .field("Kind", m.Kind)
        .field("HitPoints", m.HitPoints)
        .field("MaxHitPoints", m.MaxHitPoints)
        .field("X", m.X)
        .field("Y", m.Y)
        .endObject();
}

void writeCell(JsonWriter& json, const Cell& c)
{
    json.beginObject()
        .field("Room", c.Room)
        .field("Visited", c.Visited)
        .field("EastOpen", c.EastOpen)
        .field("Treasure", c.Treasure)
        .field("Loot", c.Loot)
        .endObject();
}

void writeTimer(JsonWriter& json, const SimTimer& t)
{
    json.beginObject().field("enabled", t.enabled).field("interval", t.interval);
    // Only while the pause holds it, so a game never paused prints as always.
    if (t.frozen)
        json.field("left", t.left);
    json.endObject();
}

// Rows and columns both count from 1 to GridSize, as cell(row, column) is indexed, so a 5 by 5
// dungeon prints 5 arrays of 5 values, row 1 first.
template <typename Field> void writeGrid(JsonWriter& json, const GameState& state, Field field)
{
    json.beginArray();
    for (int row = 1; row <= GridSize; ++row) {
        json.beginArray();
        for (int column = 1; column <= GridSize; ++column)
            json.value(field(state.cell(row, column)));
        json.endArray();
    }
    json.endArray();
}

} // namespace

void WriteState(JsonWriter& json, const GameState& s, const SimView& view)
{
    json.beginObject()
        .field("PlayerX", s.PlayerX)
        .field("PlayerY", s.PlayerY)
        .field("Health", s.Health)
        .field("ManaCrystals", s.ManaCrystals)
        .field("WeaponLevel", s.WeaponLevel)
        .field("ArmorLevel", s.ArmorLevel)
        .field("SpellLevel", s.SpellLevel)
        .field("HasKey", s.HasKey)
        .field("HasMap", s.HasMap)
        .field("Potions", s.Potions)
        .field("TimeLeft", s.TimeLeft)
        .field("Score", s.Score)
        .field("RoomsExplored", s.RoomsExplored)
        .field("TreasureFound", s.TreasureFound)
        .field("BestKillLevel", s.BestKillLevel)
        .field("BestKillKind", s.BestKillKind)
        .field("CanMove", s.CanMove)
        .field("AskingInstructions", s.AskingInstructions)
        .field("InEncounter", s.InEncounter);
    // The key is written only while the game is paused, so lines from a game that was never paused
    // carry no Paused key.
    if (s.Paused)
        json.field("Paused", true);
    json.field("RoomPicture", s.RoomPicture)
        .field("RoomName", s.RoomName)
        .field("MonsterCount", s.MonsterCount);
    json.key("Monsters").beginArray();
    for (const Monster& m : s.Monsters)
        writeMonster(json, m);
    json.endArray();
    json.field("CurrentMonster", s.CurrentMonster)
        .field("DamageText", s.DamageText)
        .field("ActionText", s.ActionText)
        .field("MessageText", s.MessageText);
    json.key("MessageIcons").beginArray();
    for (const auto icon : s.MessageIcons)
        json.value(icon);
    json.endArray();
    // Here each cell is a whole object, unlike the separate grids of WriteDungeon, so a state line
    // also carries each cell's Visited and Loot.
    json.key("Dungeon").beginArray();
    for (int row = 1; row <= GridSize; ++row) {
        json.beginArray();
        for (int column = 1; column <= GridSize; ++column)
            writeCell(json, s.cell(row, column));
        json.endArray();
    }
    json.endArray();

    json.key("visible").beginObject();
    // Controls are written in AllControls order, each keyed by its ControlNameText name.
    for (const Control control : AllControls)
        json.field(ControlNameText(control), view.visible(control));
    json.endObject();
    json.key("timers").beginObject();
    json.key("GameTimer");
    writeTimer(json, view.gameTimer());
    json.key("DelayTimer");
    writeTimer(json, view.delayTimer());
    json.endObject();
    // These are the sounds the view has gathered since its last clearSounds call; this function
    // leaves the list as it is.
    json.key("sounds").beginArray();
    for (const SoundName sound : view.sounds())
        json.value(SoundNameText(sound));
    json.endArray();
    // clock is the empty string while the view's clock is cleared, else the text of the value it
    // last drew.
    json.field("clock", view.clockText()).field("ended", view.ended());
    json.endObject();
}

void WriteDungeon(JsonWriter& json, const GameState& state)
{
    json.beginObject();
    json.key("Room");
    // Each lambda picks one field of a cell, so the three grids come from the same writeGrid loop.
    writeGrid(json, state, [](const Cell& c) { return c.Room; });
    json.key("EastOpen");
    writeGrid(json, state, [](const Cell& c) { return c.EastOpen; });
    json.key("Treasure");
    writeGrid(json, state, [](const Cell& c) { return c.Treasure; });
    json.endObject();
}

} // namespace gloam::sim
