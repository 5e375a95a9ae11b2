/*
 * A test view that logs every call by name and simulates both game timers on a virtual millisecond
 * clock. The countdown repeats every 1000 ms, and the delay timer fires once. runFor advances the
 * clock and calls the game's tick handlers in time order, while freezeTimers and thawTimers keep
 * what was left of each timer across a pause. repaint snapshots the attached state's message, and
 * gameEnded records how many snapshots preceded each ending.
 */
#include "support/RecordingView.h"

namespace gloam {

void RecordingView::repaint()
{
    Message message;
    // With no attached state an empty message is still pushed, so one message is kept per repaint.
    if (m_state) {
        message.text = m_state->MessageText;
        message.icons = m_state->MessageIcons;
    }
    m_messages.push_back(message);
    note("repaint");
}

void RecordingView::drawMapPanel()
{
    ++m_mapDraws;
    if (m_state)
        m_mapPanels.push_back(DescribeMapPanel(*m_state));
    note("map");
}

void RecordingView::drawClock()
{
    ++m_clockDraws;
    note("clock");
}

void RecordingView::clearClock()
{
    note("clear clock");
}

void RecordingView::setVisible(Control control, bool visible)
{
    m_visible[control] = visible;
    note((visible ? "show " : "hide ") + std::string(ControlNameText(control)));
}

void RecordingView::playSound(SoundName sound)
{
    m_sounds.push_back(sound);
    note("sound " + std::string(SoundNameText(sound)));
}

void RecordingView::startGameTimer()
{
    m_gameTimer = true;
    // The first tick falls 1000 ms after the start, and any frozen remainder is dropped.
    m_countdownDue = m_now + 1000;
    m_frozenCountdown.reset();
    note("start countdown");
}

void RecordingView::stopGameTimer()
{
    m_gameTimer = false;
    m_frozenCountdown.reset();
    note("stop countdown");
}

void RecordingView::armDelayTimer(int milliseconds)
{
    m_delayTimer = milliseconds;
    // The interval is kept in m_delayTimer so that a thaw can restore it.
    m_delayDue = m_now + milliseconds;
    m_frozenDelay.reset();
    note("arm " + std::to_string(milliseconds));
}

void RecordingView::disableDelayTimer()
{
    m_delayTimer.reset();
    m_frozenDelay.reset();
    note("disarm");
}

void RecordingView::freezeTimers()
{
    m_frozenCountdown.reset();
    m_frozenDelay.reset();
    // With the countdown due at 2000 and the clock at 1400, 600 ms is frozen. Both timers are then
    // off.
    if (m_gameTimer)
        m_frozenCountdown = m_countdownDue - m_now;
    if (m_delayTimer) {
        m_frozenDelay = m_delayDue - m_now;
        m_frozenDelayInterval = *m_delayTimer;
    }
    m_gameTimer = false;
    m_delayTimer.reset();
    note("freeze");
}

void RecordingView::thawTimers()
{
    // Each frozen timer becomes due at now plus what was left. The remainders are cleared, so a
    // second thaw changes nothing.
    if (m_frozenCountdown) {
        m_gameTimer = true;
        m_countdownDue = m_now + *m_frozenCountdown;
    }
    if (m_frozenDelay) {
        m_delayTimer = m_frozenDelayInterval;
        m_delayDue = m_now + *m_frozenDelay;
    }
    m_frozenCountdown.reset();
    m_frozenDelay.reset();
    note("thaw");
}

void RecordingView::stopSound()
{
    note("stop sound");
}

std::optional<std::int64_t> RecordingView::countdownLeft() const
{
    if (!m_gameTimer)
        return std::nullopt;
    return m_countdownDue - m_now;
}

std::optional<std::int64_t> RecordingView::delayLeft() const
{
    if (!m_delayTimer)
        return std::nullopt;
    return m_delayDue - m_now;
}

void RecordingView::runFor(Game& game, std::int64_t milliseconds)
{
    // Fires every tick due by end. On a tie the countdown goes first, because of the <=. Each due
    // time is advanced, or the delay reset, before its handler runs, so the handler can stop or
    // re-arm its own timer.
    const std::int64_t end = m_now + milliseconds;
    for (;;) {
        const bool countdown = m_gameTimer && m_countdownDue <= end;
        const bool delay = m_delayTimer && m_delayDue <= end;
        if (!countdown && !delay)
            break;
        if (countdown && (!delay || m_countdownDue <= m_delayDue)) {
            m_now = m_countdownDue;
            m_countdownDue += 1000;
            game.GameTimerTick();
        } else {
            // A one-shot timer: it stops as it fires.
            m_now = m_delayDue;
            m_delayTimer.reset();
            game.DelayTimerTick();
        }
    }
    // The clock lands on end even when no timer fired.
    m_now = end;
}

void RecordingView::showModal(ModalWindow window)
{
    m_modals.push_back(window);
    note(window == ModalWindow::About ? "modal About" : "modal Instructions");
}

void RecordingView::quit()
{
    ++m_quits;
    note("quit");
}

// nullopt means the control was never shown or hidden, which is not the same as hidden.
std::optional<bool> RecordingView::visible(Control control) const
{
    const auto it = m_visible.find(control);
    if (it == m_visible.end())
        return std::nullopt;
    return it->second;
}

// Timers, visibility, endings and the quit count are kept.
void RecordingView::clearLog()
{
    m_log.clear();
    m_messages.clear();
    m_mapPanels.clear();
    m_sounds.clear();
    m_modals.clear();
    m_mapDraws = 0;
    m_clockDraws = 0;
}

// CR and LF are escaped so that a message prints on one line.
std::ostream& operator<<(std::ostream& out, const RecordingView::Message& message)
{
    out << '"';
    for (const char c : message.text) {
        if (c == '\r')
            out << "\\r";
        else if (c == '\n')
            out << "\\n";
        else
            out << c;
    }
    return out << "\" icons " << message.icons[0] << ", " << message.icons[1] << ", "
               << message.icons[2];
}

void RecordingView::gameEnded(const GameEnd& end)
{
    m_endings.push_back({end, m_messages.size()});
}

} // namespace gloam
