// Whole games from start-up to their end, every message checked in order.
#include "test_game_fixture.h"

namespace gloam {
namespace {

float face(int value, int n)
{
    return pick(value - 1, n);
}
float hundred(int v)
{
    return pick(v, 100);
}

class PlaythroughTest : public ::testing::Test {
protected:
    PlaythroughTest() { view.watch(game.state()); }

    // Start-up on the generator's own draws; then the dungeon is replaced by
    // plain hallways without passages and every further draw is scripted.
    ScriptedRandom& startUp()
    {
        EXPECT_FALSE(game.Load(ShippedDocument()).has_value());
        for (auto& row : s.Dungeon)
            row.fill(Cell{});
        return rng.script();
    }

    // The messages shown since the last call, in order.
    std::vector<RecordingView::Message> newMessages()
    {
        const auto& all = view.messages();
        std::vector<RecordingView::Message> fresh(all.begin() + static_cast<long>(m_seen),
                                                  all.end());
        m_seen = all.size();
        return fresh;
    }

    using M = RecordingView::Message;
    const GameTables& t = ShippedTables();
    RecordingView view;
    PhasedRandom rng{11};
    Game game{view, rng};
    GameState& s = game.state();

private:
    std::size_t m_seen = 0;
};

const std::string Welcome = "Welcome to Gloamreach!  Do you need instructions?";
const std::string GoodLuck = "You have ten minutes to reach the exit.  Good luck!";
const std::string Nothing = "You find nothing of value.";
const std::string Empty = "The area is empty.";

TEST_F(PlaythroughTest, FromStartUpToTheExit)
{
    ScriptedRandom& script = startUp();
    EXPECT_EQ(newMessages(), (std::vector<M>{{Welcome, {45, 48, 0}}}));
    // Row 2 runs open from west to east and leaves through the exit.
    for (int column = 1; column <= GridSize; ++column)
        s.cell(2, column).EastOpen = true;
    s.cell(2, 2).Room = RoomType::Clearing;
    s.cell(2, 2).Treasure = 1;
    s.cell(2, 3).Room = RoomType::KeyRoom;

    // "no": the start cell (1, 2) is a hallway: no monster, description 1.
    script.push({pick(1, 5), 0, 0, pick(0, 3)});
    game.NoClicked();
    EXPECT_EQ(newMessages(),
              (std::vector<M>{{GoodLuck, {48, 0, 0}}, {t.description(0, 1), {48, 0, 0}}}));
    EXPECT_EQ(s.PlayerX, 1);
    EXPECT_EQ(s.PlayerY, 2);
    EXPECT_TRUE(game.gameTimerRunning());

    game.DelayTimerTick();
    EXPECT_EQ(newMessages(), (std::vector<M>{{Nothing, {48, 0, 0}}}));
    ASSERT_TRUE(s.CanMove);

    // East into the clearing: one Goblin (level 2 + 1 + 0 - 1), treasure kept.
    script.push({0, 0, face(1, 2), face(1, 3), 0, 0, 0, pick(1, 3)});
    game.KeyDown(KeyCode::Right);
    EXPECT_EQ(newMessages(), (std::vector<M>{{t.description(1, 2), {48, 0, 0}}}));
    game.KeyDown(KeyCode::Right); // no moving during the encounter
    EXPECT_TRUE(newMessages().empty());

    game.DelayTimerTick();
    const std::string prompt = "\r\n\r\nWhat do you want to do?";
    EXPECT_EQ(newMessages(), (std::vector<M>{{"Fighting Goblin  (100%)." + prompt, {1, 0, 0}}}));
    EXPECT_TRUE(view.shown(Control::FightButton));

    // 5 + 5 + 3 - 2 = 11 of 16; the Goblin answers 3 + 2 - 2.
    script.push({face(5, 5), face(5, 5), face(3, 3), face(3, 5), face(2, 5)});
    game.KeyDown(KeyCode::F);
    EXPECT_EQ(
        newMessages(),
        (std::vector<M>{{"You hit for 11 damage.\r\n\r\nGoblin hits for 3 damage.", {1, 0, 0}}}));
    EXPECT_EQ(s.Health, 97);

    game.DelayTimerTick();
    EXPECT_EQ(newMessages(), (std::vector<M>{{"Fighting Goblin  (31%)." + prompt, {1, 0, 0}}}));

    // The spell: 2d5 + 5 = 7 kills; one loot for the room.
    script.push({0, 0, 0.3f, 0.9f});
    game.MagicButton();
    EXPECT_EQ(
        newMessages(),
        (std::vector<M>{{"The Spark spell does 7 damage.\r\n\r\nGoblin is killed.", {1, 0, 0}}}));
    EXPECT_EQ(s.ManaCrystals, 0);
    EXPECT_EQ(s.BestKillLevel, 2);

    // Search: the loot die shows 2, so two treasure draws, then the loot.
    script.push({face(2, 2), hundred(30), 0.9f, hundred(10), face(4, 10), 0.9f, hundred(5)});
    game.DelayTimerTick();
    EXPECT_EQ(newMessages(),
              (std::vector<M>{{"You find:\r\n \u2022 a Staff \u2022 a chalice \u2022 a potion",
                               {44, 22, 37}}}));
    EXPECT_EQ(s.WeaponLevel, 2);
    EXPECT_EQ(s.Potions, 4);
    EXPECT_EQ(s.TreasureFound, 1);

    // The key room lets the player walk on at once.
    script.push({0, 0.5f, pick(0, 3)});
    game.KeyDown(KeyCode::Right);
    EXPECT_EQ(newMessages(),
              (std::vector<M>{{"You have found a key, recessed into the wall.", {39, 0, 0}}}));
    EXPECT_TRUE(s.HasKey);

    script.push({0, 0, pick(2, 3)});
    game.KeyDown(KeyCode::Right);
    game.DelayTimerTick();
    EXPECT_EQ(newMessages(),
              (std::vector<M>{{t.description(0, 3), {48, 0, 0}}, {Nothing, {48, 0, 0}}}));

    // Back west and east again: both rooms are empty now.
    game.KeyDown(KeyCode::Left);
    game.KeyDown(KeyCode::Right);
    EXPECT_EQ(newMessages(), (std::vector<M>{{Empty, {39, 0, 0}}, {Empty, {48, 0, 0}}}));

    script.push({0, 0, pick(1, 3)});
    game.KeyDown(KeyCode::Right);
    game.GameTimerTick();
    game.DelayTimerTick();
    EXPECT_EQ(newMessages(),
              (std::vector<M>{{t.description(0, 2), {48, 0, 0}}, {Nothing, {48, 0, 0}}}));
    EXPECT_EQ(s.TimeLeft, 599);

    // Out through the exit with a click on the compass's east triangle:
    // 599 x 5 + 5 rooms + 1 treasure + the win.
    game.MouseUp(8 + 70, 168 + 40);
    EXPECT_EQ(newMessages(),
              (std::vector<M>{{"You win!  Score:  8,695\r\n\r\nYou have reached the exit!  Good "
                               "work!  Do you want to play again?",
                               {48, 43, 47}}}));
    EXPECT_TRUE(script.exhausted());
    EXPECT_FALSE(game.gameTimerRunning());

    game.NoClicked();
    EXPECT_EQ(view.quitCount(), 1);
}

TEST_F(PlaythroughTest, FromStartUpToDeath)
{
    ScriptedRandom& script = startUp();
    EXPECT_EQ(newMessages(), (std::vector<M>{{Welcome, {45, 48, 0}}}));
    s.cell(3, 1).Room = RoomType::FireballTrap;

    // "yes": the instructions, then row 3: the fireball trap springs, and an
    // Orc (level 1 + 2 + 0 - 1, kind 3) waits.
    script.push({pick(2, 5), 0, 0, face(2, 2), face(3, 3), 0, 0, 0, 0.1f, 0, 0});
    game.YesClicked();
    EXPECT_EQ(view.modals(),
              (std::vector<ModalWindow>{ModalWindow::About, ModalWindow::Instructions}));
    EXPECT_EQ(newMessages(),
              (std::vector<M>{{GoodLuck, {48, 0, 0}},
                              {"All of a sudden, flames pour from the walls, burning you and your "
                               "equipment!  Running as fast as you can, you manage to survive, but "
                               "not without great loss.",
                               {48, 0, 0}}}));
    EXPECT_EQ(s.Health, 50);
    EXPECT_EQ(s.Potions, 0);

    // Each exchange: a blow of 1 (3 - 2), then the Orc's best, 10 - 2.
    const char* const percents[] = {"100", "93", "87", "81", "75", "68", "62"};
    for (int round = 0; round < 7; ++round) {
        game.DelayTimerTick();
        EXPECT_EQ(newMessages(), (std::vector<M>{{std::string("Fighting Orc  (") + percents[round] +
                                                      "%).\r\n\r\nWhat do you want to do?",
                                                  {15, 0, 0}}}));
        game.KeyDown(KeyCode::P); // no potion left: nothing happens
        script.push({0, 0, 0, face(5, 5), face(5, 5)});
        game.KeyDown(KeyCode::F);
        game.GameTimerTick();
        if (round < 6) {
            EXPECT_EQ(newMessages(),
                      (std::vector<M>{
                          {"You hit for 1 damage.\r\n\r\nOrc hits for 8 damage.", {15, 0, 0}}}));
        }
    }
    // 50 - 7 x 8 = -6: the last blow is never shown.  594 seconds were left
    // when it fell (5 each, and 100 for the one room); the tick after it
    // counts nothing.
    EXPECT_EQ(s.Health, -6);
    EXPECT_EQ(newMessages(),
              (std::vector<M>{{"Game over.  Score:  3,070\r\n\r\nSorry...  you died!  Do you "
                               "want to try again?",
                               {48, 12, 45}}}));
    EXPECT_EQ(s.TimeLeft, 594);
    EXPECT_TRUE(script.exhausted());

    // The delay after the last exchange was never armed; a stray tick is harmless.
    game.DelayTimerTick();
    EXPECT_TRUE(newMessages().empty());
    rng.useSeeded(); // for the next dungeon
    game.YesClicked();
    EXPECT_EQ(newMessages(), (std::vector<M>{{Welcome, {45, 48, 0}}}));
}

} // namespace
} // namespace gloam
