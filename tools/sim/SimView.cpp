#include "SimView.h"

#include "core/Presentation.h"

#include <algorithm>

namespace gloam::sim {

void SimView::drawClock()
{
    // The clock keeps what it printed: a later penalty shows at the next tick.
    m_clockShown = true;
    m_clockValue = m_state ? m_state->TimeLeft : 0;
}

std::string SimView::clockText() const
{
    return m_clockShown ? ClockText(m_clockValue) : std::string();
}

void SimView::setVisible(Control control, bool visible)
{
    const auto index = static_cast<std::size_t>(control);
    if (index < m_visible.size())
        m_visible[index] = visible;
}

void SimView::playSound(SoundName sound)
{
    if (m_recordSounds)
        m_sounds.push_back(sound);
}

void SimView::startGameTimer()
{
    m_gameTimer.enabled = true;
    m_gameTimer.frozen = false;
    m_gameTimer.due = m_now + m_gameTimer.interval;
}

void SimView::armDelayTimer(int milliseconds)
{
    // Arming a running timer starts its period afresh.
    m_delayTimer.enabled = true;
    m_delayTimer.frozen = false;
    m_delayTimer.interval = milliseconds;
    m_delayTimer.due = m_now + milliseconds;
}

void SimView::freezeTimers()
{
    for (SimTimer* t : {&m_gameTimer, &m_delayTimer}) {
        t->frozen = t->enabled;
        t->left = t->enabled ? std::max<std::int64_t>(t->due - m_now, 0) : 0;
        t->enabled = false;
    }
}

void SimView::thawTimers()
{
    for (SimTimer* t : {&m_gameTimer, &m_delayTimer}) {
        if (!t->frozen)
            continue;
        t->frozen = false;
        t->enabled = true;
        t->due = m_now + t->left;
    }
}

const SimTimer& SimView::timer(TimerId id) const
{
    return id == TimerId::Game ? m_gameTimer : m_delayTimer;
}

TimerId SimView::nextTimer() const
{
    if (!m_delayTimer.enabled)
        return TimerId::Game;
    if (!m_gameTimer.enabled)
        return TimerId::Delay;
    return m_delayTimer.due < m_gameTimer.due ? TimerId::Delay : TimerId::Game;
}

TimerId SimView::fireNext(Game& game)
{
    const TimerId id = nextTimer();
    fire(id, game);
    return id;
}

void SimView::fire(TimerId id, Game& game)
{
    SimTimer& t = timerRef(id);
    if (!t.enabled)
        return;
    if (t.due > m_now)
        m_now = t.due;
    // The next period is booked before the tick runs, so a handler that stops
    // or re-arms the timer has the last word.  A zero or negative interval
    // would fire endlessly at one moment; such a timer fires once a millisecond.
    t.due = m_now + (t.interval > 0 ? t.interval : 1);
    deliver(game, GameEvent::of(id == TimerId::Game ? EventKind::GameTick : EventKind::DelayTick));
}

void SimView::deliver(Game& game, const GameEvent& event)
{
    if (m_listener)
        m_listener(m_now, event);
    if (!m_recorder) {
        ApplyEvent(game, event);
        return;
    }
    const auto ms = static_cast<std::uint32_t>(m_now - m_recordStart);
    const bool kept = m_recorder->record(ms, event, game);
    ApplyEvent(game, event);
    m_recorder->applied(kept, game);
}

void SimView::gameEnded(const GameEnd& end)
{
    m_lastEnd = end;
    if (m_recorder)
        m_replay = m_recorder->finish(end);
}

} // namespace gloam::sim
