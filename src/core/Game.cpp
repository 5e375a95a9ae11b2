/*
 * Sets up the game and the small helpers that turn its messages and flags into view calls. Every
 * message ends in ShowMessage, which stores text and icons in the state before asking the view to
 * repaint. The timer and prompt helpers set the game's own flags in step with the view, so the
 * flags can be read back later.
 */
#include "core/Game.h"

#include "core/Presentation.h"
#include "util/TextUtilities.h"

#include <utility>

namespace gloam {

// An empty formatter is replaced by GroupedInThrees(), so formatScore has a formatter to call.
Game::Game(GameView& view, RandomSource& rng, ScoreFormatter scoreFormatter)
    : m_view(view), m_rng(rng),
      m_scoreFormatter(scoreFormatter ? std::move(scoreFormatter) : GroupedInThrees())
{
}

std::optional<LoadError> Game::Load(std::string_view gameData)
{
    // A defective document stops start-up before any window shows.
    if (auto error = LoadGameData(gameData, m_state.Tables))
        return error;
    // The About window doubles as the title screen: start-up waits for it.
    m_view.showModal(ModalWindow::About);
    // Runs only once the modal About window has returned.
    NewGame();
    return std::nullopt;
}

void Game::ShowMessage(std::string_view text, int icon1, int icon2, int icon3)
{
    // Stored before the repaint, which draws the whole screen from the state.
    m_state.MessageText = text;
    m_state.MessageIcons = {icon1, icon2, icon3};
    m_view.repaint();
}

void Game::show(const Message& message)
{
    ShowMessage(message.text, message.icons[0], message.icons[1], message.icons[2]);
}

void Game::tell(const Outcome& outcome)
{
    // The sound starts before the message is drawn.
    if (outcome.sound)
        m_view.playSound(*outcome.sound);
    show(outcome.message);
}

void Game::ShowCombatButtons(bool visible)
{
    const CombatButtonsVisible shown = CombatButtonsFor(m_state, visible);
    m_view.setVisible(Control::FightButton, shown.fight);
    m_view.setVisible(Control::MagicButton, shown.magic);
    m_view.setVisible(Control::PotionButton, shown.potion);
}

void Game::startGameTimer()
{
    // GameTimerTick checks this flag, so a tick arriving after stopGameTimer counts nothing.
    m_gameTimerRunning = true;
    m_view.startGameTimer();
}

void Game::stopGameTimer()
{
    m_gameTimerRunning = false;
    m_view.stopGameTimer();
}

void Game::showPrompt(bool shown)
{
    m_promptShown = shown;
    m_view.setVisible(Control::YesButton, shown);
    m_view.setVisible(Control::NoButton, shown);
}

ScoreFormatter GroupedInThrees(std::string separator, std::string negativeSign)
{
    return [separator = std::move(separator), negativeSign = std::move(negativeSign)](
               std::int32_t score) { return DigitsInThrees(score, separator, negativeSign); };
}

std::string Game::formatScore(std::int32_t score) const
{
    return m_scoreFormatter(score);
}

} // namespace gloam
