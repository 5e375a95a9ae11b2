/*
 * Drives the game through start-up with a recording view: loading the data document, the welcome
 * question and its two answers, the reset of a new game, the replay question after a win or loss,
 * and the exit link. StartupTest builds the view, a PhasedRandom seeded with 7 and the Game in
 * declaration order, and its constructor makes the view watch the game's state. Most tests call
 * Load first, since it installs the tables and shows the welcome question before any answer is
 * clicked. The column-one test then flattens the dungeon and scripts the draws of the first room.
 */
#include "test_game_fixture.h"

#include "data/GameData.h"

namespace gloam {
namespace {

// Start-up runs on a seeded source (the generator's draws are not what these
// tests are about); every draw after it is scripted.
class StartupTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so view, rng and game all exist before the view is
    // set to watch the state.
    StartupTest() { view.watch(game.state()); }

    // Replaces the generated dungeon by plain hallways without passages, so
    // the first room takes exactly three draws: count, treasure, description.
    void plainDungeon()
    {
        // Must run after Load, which has already generated the dungeon; every cell of every row
        // becomes a default Cell.
        for (auto& row : s.Dungeon)
            row.fill(Cell{});
    }

    std::string lastText() const
    {
        // Returns empty text while no message has been shown, so callers need no guard.
        return view.messages().empty() ? std::string() : view.messages().back().text;
    }

    RecordingView view;
    // Seed 7 serves Load's draws; draws pushed onto its script serve what the tests drive
    // afterwards.
    PhasedRandom rng{7};
    Game game{view, rng};
    // Declared after game so the reference binds to a state that already exists.
    GameState& s = game.state();
};

const std::string Welcome = "Welcome to Gloamreach!  Do you need instructions?";

TEST_F(StartupTest, LoadShowsTheTitleThenTheWelcomeQuestion)
{
    ASSERT_FALSE(game.Load(ShippedDocument()).has_value());
    // The title modal comes first and the two answer buttons last.
    const std::vector<std::string> expected = {"modal About",    "stop countdown", "map",
                                               "show Map",       "clear clock",    "repaint",
                                               "show YesButton", "show NoButton"};
    EXPECT_EQ(view.log(), expected);
    EXPECT_EQ(view.messages().back(), (RecordingView::Message{Welcome, {45, 48, 0}}));
    EXPECT_EQ(s.Tables.weaponName(1), "Knife");
    EXPECT_EQ(s.RoomName, "Gloamreach");
    EXPECT_TRUE(s.AskingInstructions);
    EXPECT_FALSE(s.CanMove);
    EXPECT_FALSE(game.gameTimerRunning());
}

TEST_F(StartupTest, LoadRefusesABrokenDocumentBeforeShowingAnything)
{
    // A header line but no section markers.
    const auto error = game.Load("Gloamreach\r\nno sections here\r\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->message().empty());
    // An empty log shows the refusal comes before any call to the view.
    EXPECT_TRUE(view.log().empty());
}

TEST_F(StartupTest, NewGameResetsThePlayerButKeepsTheLastRoomOnScreen)
{
    // There is no Load here: tables are set directly, so NewGame runs on a game that never showed
    // the welcome question.
    s.Tables = ShippedTables();
    s.Health = 3;
    s.WeaponLevel = s.ArmorLevel = s.SpellLevel = 7;
    s.ManaCrystals = 9;
    s.Potions = 0;
    s.HasKey = s.HasMap = true;
    s.TimeLeft = -40;
    s.Score = 1234;
    s.RoomsExplored = 14;
    s.TreasureFound = 3;
    s.BestKillLevel = 5;
    s.BestKillKind = 2;
    s.InEncounter = s.CanMove = true;
    s.RoomPicture = 4;
    s.Monsters = {Monster{3, 1, 5, 22, 40, 40}};
    s.MonsterCount = s.CurrentMonster = 1;
    s.PlayerX = 5;
    s.PlayerY = 2;

    game.NewGame();

    EXPECT_EQ(s.Health, 100);
    EXPECT_EQ(s.ManaCrystals, 1);
    EXPECT_EQ(s.WeaponLevel, 1);
    EXPECT_EQ(s.ArmorLevel, 1);
    EXPECT_EQ(s.SpellLevel, 1);
    EXPECT_FALSE(s.HasKey);
    EXPECT_FALSE(s.HasMap);
    EXPECT_EQ(s.Potions, 3);
    EXPECT_EQ(s.TimeLeft, 600);
    EXPECT_EQ(s.Score, 0);
    EXPECT_EQ(s.RoomsExplored, 0);
    EXPECT_EQ(s.TreasureFound, 0);
    EXPECT_EQ(s.BestKillLevel, 0);
    EXPECT_FALSE(s.CanMove);
    EXPECT_FALSE(s.InEncounter);
    // Carried over until the first room of the new game replaces them.
    EXPECT_EQ(s.BestKillKind, 2);
    EXPECT_EQ(s.RoomPicture, 4);
    EXPECT_EQ(s.MonsterCount, 1);
    EXPECT_EQ(s.Monsters.size(), 1u);
    EXPECT_EQ(s.PlayerX, 5);
}

struct WelcomeAnswer {
    const char* name;
    bool yes;
    std::vector<ModalWindow> modals;
};

class WelcomeAnswerTest : public StartupTest,
                          public ::testing::WithParamInterface<WelcomeAnswer> {};

TEST_P(WelcomeAnswerTest, EitherAnswerStartsTheAdventureInColumnOne)
{
    ASSERT_FALSE(game.Load(ShippedDocument()).has_value());
    // The generated dungeon is replaced only after Load, so the row pick and the three hallway
    // draws make up the whole script.
    plainDungeon();
    view.clearLog();
    // Row 4, then the hallway's count, treasure and description draws.
    rng.script().push({pick(3, 5), 0.0f, 0.0f, 0.0f});

    if (GetParam().yes)
        game.YesClicked();
    else
        game.NoClicked();

    std::vector<ModalWindow> expectedModals = GetParam().modals;
    EXPECT_EQ(view.modals(), expectedModals);
    EXPECT_EQ(s.PlayerX, 1);
    EXPECT_EQ(s.PlayerY, 4);
    // Answering does not clear the flag; the replay test sees it false only after a lost game.
    EXPECT_TRUE(s.AskingInstructions);
    EXPECT_FALSE(view.shown(Control::YesButton));
    EXPECT_FALSE(view.shown(Control::NoButton));
    ASSERT_GE(view.messages().size(), 2u);
    EXPECT_EQ(view.messages()[0],
              (RecordingView::Message{"You have ten minutes to reach the exit.  Good luck!",
                                      {48, 0, 0}}));
    EXPECT_EQ(view.messages()[1].text, s.Tables.description(0, 1));
    ASSERT_FALSE(view.sounds().empty());
    EXPECT_EQ(view.sounds().front(), SoundName::Begin);
    // The countdown starts only once the first room is entered.
    EXPECT_EQ(view.log().back(), "start countdown");
    EXPECT_TRUE(game.gameTimerRunning());
    // All four scripted draws were taken, and no more.
    EXPECT_TRUE(rng.script().exhausted());
}

INSTANTIATE_TEST_SUITE_P(Welcome, WelcomeAnswerTest,
                         ::testing::Values(WelcomeAnswer{"No", false, {}},
                                           WelcomeAnswer{"Yes", true, {ModalWindow::Instructions}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StartupTest, ReplayYesStartsANewGameAndAsksTheWelcomeQuestionAgain)
{
    ASSERT_FALSE(game.Load(ShippedDocument()).has_value());
    // LoseGame then puts up the replay question, which YesClicked answers below.
    game.NoClicked(); // seeded: whatever room the generator put there
    game.LoseGame();
    ASSERT_FALSE(s.AskingInstructions);
    view.clearLog();

    game.YesClicked();

    EXPECT_TRUE(view.modals().empty());
    EXPECT_EQ(lastText(), Welcome);
    EXPECT_TRUE(s.AskingInstructions);
    EXPECT_TRUE(view.shown(Control::YesButton));
    EXPECT_EQ(s.TimeLeft, 600);
    // Yes on the replay question starts again without quitting.
    EXPECT_EQ(view.quitCount(), 0);
}

TEST_F(StartupTest, ReplayNoEndsTheProgram)
{
    ASSERT_FALSE(game.Load(ShippedDocument()).has_value());
    game.NoClicked();
    game.WinGame();
    // After WinGame, this No answers the replay question, not the welcome one.
    game.NoClicked();
    EXPECT_EQ(view.quitCount(), 1);
}

TEST_F(StartupTest, HiddenLinksCannotBeClicked)
{
    // Tables are set without Load: the welcome question was never shown, so neither click may act.
    s.Tables = ShippedTables();
    game.YesClicked();
    game.NoClicked();
    EXPECT_TRUE(view.log().empty());

    ASSERT_FALSE(game.Load(ShippedDocument()).has_value());
    game.NoClicked(); // the adventure runs, the links are hidden
    view.clearLog();
    game.YesClicked();
    game.NoClicked();
    EXPECT_TRUE(view.log().empty());
}

TEST_F(StartupTest, ExitEndsTheProgramAtAnyMoment)
{
    // Exit is clicked before Load and again mid-adventure; each click counts one quit.
    game.ExitClicked();
    ASSERT_FALSE(game.Load(ShippedDocument()).has_value());
    game.NoClicked();
    game.ExitClicked();
    EXPECT_EQ(view.quitCount(), 2);
}

} // namespace
} // namespace gloam
