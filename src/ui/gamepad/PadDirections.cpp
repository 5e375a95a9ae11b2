/*
 * Turns D-pad presses and stick positions into single steps and timed repeats. The button and
 * stick handlers each record one held direction. update() compares the combined held() with the
 * last direction stepped. On a change it stops the timer, emits a fresh step and arms the repeat
 * timer with the delay. Each timeout then emits a repeat and switches the timer to the interval.
 * release() clears everything without emitting.
 */
#include "ui/gamepad/PadDirections.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>
#include <cstdlib>

namespace gloam {

namespace {

// A held key's first repeat on most desktops comes after about half a second.
constexpr int DefaultRepeatDelay = 500;

std::optional<PadDirection> dpadDirection(PadButton button)
{
    switch (button) {
    case PadButton::DpadUp:
        return PadDirection::Up;
    case PadButton::DpadDown:
        return PadDirection::Down;
    case PadButton::DpadLeft:
        return PadDirection::Left;
    case PadButton::DpadRight:
        return PadDirection::Right;
    default:
        return std::nullopt;
    }
}

} // namespace

PadDirections::PadDirections(QObject* parent, int repeatDelay, int repeatInterval)
    : QObject(parent), m_repeatDelay(repeatDelay >= 0 ? repeatDelay : DefaultRepeatDelay),
      m_repeatInterval(repeatInterval)
{
    if (m_repeatInterval < 0) {
        const int rate = std::max(1, QGuiApplication::styleHints()->keyboardAutoRepeatRate());
        // A rate of 30 repeats a second gives 1000 / 30 = 33 ms; max keeps a reported rate of 0
        // from dividing by zero.
        m_repeatInterval = 1000 / rate;
    }
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        if (!m_current) {
            m_repeat.stop();
            return;
        }
        // The first timeout comes after the delay, and every later one after the interval.
        m_repeat.setInterval(m_repeatInterval);
        emit stepped(*m_current, true);
    });
}

void PadDirections::buttonPressed(PadButton button)
{
    if (const auto direction = dpadDirection(button)) {
        m_dpad = direction;
        update();
    }
}

void PadDirections::buttonReleased(PadButton button)
{
    // Only releasing the D-pad direction in force clears it: after pressing Up then Right,
    // releasing Up leaves Right held.
    if (const auto direction = dpadDirection(button); direction && direction == m_dpad) {
        m_dpad.reset();
        update();
    }
}

void PadDirections::stickMoved(int x, int y)
{
    // Once leaning, the stick keeps its direction until it comes back well
    // inside the dead zone, so a hand trembling at the edge takes one step.
    const int threshold = m_stick ? DeadZone * 3 / 4 : DeadZone;
    const int ax = std::abs(x);
    const int ay = std::abs(y);
    std::optional<PadDirection> lean;
    if (std::max(ax, ay) > threshold) {
        // When both axes are equal, the vertical one wins.
        if (ax > ay)
            lean = x > 0 ? PadDirection::Right : PadDirection::Left;
        else
            lean = y > 0 ? PadDirection::Down : PadDirection::Up;
    }
    if (lean != m_stick) {
        m_stick = lean;
        update();
    }
}

void PadDirections::release()
{
    m_dpad.reset();
    m_stick.reset();
    m_current.reset();
    m_repeat.stop();
}

std::optional<PadDirection> PadDirections::held() const
{
    // Any held D-pad direction overrides the stick.
    return m_dpad ? m_dpad : m_stick;
}

void PadDirections::update()
{
    const std::optional<PadDirection> now = held();
    if (now == m_current)
        return;
    m_current = now;
    m_repeat.stop();
    if (!m_current)
        return;
    m_repeat.setInterval(m_repeatDelay);
    m_repeat.start();
    emit stepped(*m_current, false);
}

} // namespace gloam
