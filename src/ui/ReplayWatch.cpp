/*
 * Plays a stored game back on the main window. The replay's clock is m_base plus the real time
 * m_running has measured, times m_speed. Pausing, a speed change and finishing fold the elapsed
 * part into m_base and restart m_running, so the clock does not jump. schedule arms the
 * single-shot timer for the next recorded event, advance applies what is due and schedules again,
 * and finish ends playback once the player stops reporting applied steps. The replay game's
 * drawing requests are drawn on the form from its own state; its timer requests are ignored, since
 * the watch paces the game itself.
 */
#include "ui/ReplayWatch.h"

#include "ui/screen/MainForm.h"
#include "ui/sound/SoundPlayer.h"
#include "ui/windows/InstructionsWindow.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace gloam {

ReplayWatch::ReplayWatch(replay::Replay replay, std::string_view gameData, MainForm& form,
                         SoundPlayer* sounds, ScoreFormatter scoreFormatter)
    : m_replay(std::move(replay)), m_gameData(gameData), m_form(form), m_sounds(sounds),
      m_player(m_replay, m_gameData, this, std::move(scoreFormatter))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ReplayWatch::advance);
    // The replay's game draws where the window's game draws.
    m_player.game().state().Anchors = m_form.anchors();
}

ReplayWatch::~ReplayWatch()
{
    // The Instructions window has the form as parent and would otherwise stay open after the watch
    // is gone.
    closeInstructions();
}

std::optional<std::string> ReplayWatch::start()
{
    showMark();
    if (auto error = m_player.start())
        return error;
    m_started = true;
    m_running.start();
    schedule();
    return std::nullopt;
}

std::uint32_t ReplayWatch::now() const
{
    double ms = m_base;
    if (!m_paused && !m_finished && m_running.isValid())
        ms += static_cast<double>(m_running.elapsed()) * m_speed;
    return static_cast<std::uint32_t>(std::clamp(ms, 0.0, double(UINT32_MAX)));
}

bool ReplayWatch::keyPressed(int key, bool autoRepeat)
{
    if (key == Qt::Key_Escape) {
        if (!autoRepeat)
            stop();
        return true;
    }
    if (autoRepeat)
        return true;
    // at is the end of Speeds when m_speed is not one of them; + and - then leave the speed alone.
    const auto at = std::find(std::begin(Speeds), std::end(Speeds), m_speed);
    switch (key) {
    case Qt::Key_Space:
        setPaused(!m_paused);
        return true;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_4:
    case Qt::Key_8:
        // Qt's digit key codes are consecutive from Key_0, so Key_4 minus Key_0 is 4.
        setSpeed(key - Qt::Key_0);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (at != std::end(Speeds) && std::next(at) != std::end(Speeds))
            setSpeed(*std::next(at));
        return true;
    case Qt::Key_Minus:
        if (at != std::begin(Speeds) && at != std::end(Speeds))
            setSpeed(*std::prev(at));
        return true;
    case Qt::Key_End:
        jumpToEnd();
        return true;
    default:
        return false;
    }
}

void ReplayWatch::setPaused(bool paused)
{
    if (paused == m_paused || m_finished)
        return;
    // now() is read before m_paused changes, so the time played up to the pause is folded into
    // m_base at the running rate.
    m_base = now();
    m_paused = paused;
    m_running.restart();
    m_timer.stop();
    if (!m_paused)
        schedule();
    showMark();
}

void ReplayWatch::setSpeed(int speed)
{
    if (std::find(std::begin(Speeds), std::end(Speeds), speed) == std::end(Speeds) ||
        speed == m_speed)
        return;
    // Read before m_speed changes, so the time so far is counted at the old speed.
    m_base = now();
    m_running.restart();
    m_speed = speed;
    if (!m_paused && !m_finished)
        schedule();
    showMark();
}

void ReplayWatch::jumpToEnd()
{
    if (m_finished || !m_started)
        return;
    m_timer.stop();
    // m_silent mutes sounds and keeps Instructions from opening while every remaining step is
    // applied at once.
    m_silent = true;
    replay::Player::Step last = replay::Player::Step::Applied;
    while (last == replay::Player::Step::Applied)
        last = m_player.step();
    m_silent = false;
    closeInstructions();
    finish(last);
}

void ReplayWatch::stop()
{
    m_timer.stop();
    closeInstructions();
    if (m_sounds)
        m_sounds->stop();
    emit stopped();
}

void ReplayWatch::advance()
{
    if (m_finished || m_paused)
        return;
    // A window the recorded player had open was closed by the next event.
    const auto next = m_player.nextTime();
    // Compared against now() before advanceTo moves the game on.
    if (next && *next <= now())
        closeInstructions();
    const replay::Player::Step last = m_player.advanceTo(now());
    if (last != replay::Player::Step::Applied)
        finish(last);
    else
        schedule();
}

void ReplayWatch::schedule()
{
    const auto next = m_player.nextTime();
    if (!next) {
        // With no event left the replay is over, and it finishes as Finished.
        finish(replay::Player::Step::Finished);
        return;
    }
    // Example: next event at 7000, now 6200, speed 4: a wait of 200 ms. An overdue event waits 0,
    // ceil keeps the timer from firing early, and the wait is capped at INT32_MAX.
    const double wait = std::max(0.0, double(*next) - double(now())) / m_speed;
    m_timer.start(static_cast<int>(std::min(std::ceil(wait), double(INT32_MAX))));
}

void ReplayWatch::finish(replay::Player::Step last)
{
    // m_base holds the finishing time; now() ignores m_running once finished, so the clock stands
    // there.
    m_base = now();
    m_finished = true;
    m_differs = last == replay::Player::Step::Differs;
    m_timer.stop();
    showMark();
}

void ReplayWatch::showMark()
{
    QString text;
    if (m_differs)
        text = QStringLiteral("Replay differs  Esc");
    else if (m_finished)
        text = QStringLiteral("Replay over  Esc");
    else if (m_paused)
        text = QStringLiteral("Replay paused");
    else
        text = QStringLiteral("Replay %1x").arg(m_speed);
    m_form.setReplayMark(text);
    m_form.setWindowTitle(QStringLiteral("Gloamreach - replay"));
    // Only repaints after start() has gone through; start() calls showMark before the player has
    // started.
    if (m_started)
        repaint();
}

void ReplayWatch::closeInstructions()
{
    if (m_instructions)
        m_instructions->close();
}

void ReplayWatch::repaint()
{
    m_form.paintScreen(m_player.game().state());
}

void ReplayWatch::drawMapPanel()
{
    m_form.drawMapPanel(m_player.game().state());
}

void ReplayWatch::drawClock()
{
    m_form.drawClock(m_player.game().state().TimeLeft);
}

void ReplayWatch::clearClock()
{
    m_form.clearClock();
}

void ReplayWatch::setVisible(Control control, bool visible)
{
    m_form.setControlVisible(control, visible);
}

void ReplayWatch::playSound(SoundName sound)
{
    if (m_sounds && !m_silent)
        m_sounds->play(sound);
}

void ReplayWatch::stopSound()
{
    if (m_sounds)
        m_sounds->stop();
}

void ReplayWatch::showModal(ModalWindow window)
{
    // The title screen of the start is not part of the game watched; the
    // Instructions stay open until the recorded player's next event.
    if (window != ModalWindow::Instructions || m_silent || !m_started)
        return;
    closeInstructions();
    auto* instructions = new InstructionsWindow(&m_form);
    // Deleted when closed; m_instructions, a QPointer, then reads null, so closeInstructions is
    // harmless after the window is closed.
    instructions->setAttribute(Qt::WA_DeleteOnClose);
    m_instructions = instructions;
    instructions->show();
}

} // namespace gloam
