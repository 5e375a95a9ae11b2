/*
 * Carries out the game's requests on the main window with Qt. Drawing requests become signals,
 * control visibility and modal windows go straight to the form, and sounds go to the player when
 * one was given. The two timers are owned here: freezeTimers keeps what each had left and stops
 * it, and thawTimers starts each from that remainder. The countdown's shortened first interval is
 * set back to a second at its next tick, or on a start or stop. Quitting runs whatever handler is
 * set, by default the one made in the constructor.
 */
#include "ui/QtGameView.h"

#include "ui/screen/MainForm.h"
#include "ui/sound/SoundPlayer.h"

#include <QCoreApplication>

#include <algorithm>

namespace gloam {

namespace {
// The countdown's normal period, which restoreCountdownInterval returns to after a thaw.
constexpr int CountdownMs = 1000;
} // namespace

QtGameView::QtGameView(MainForm& form, SoundPlayer* sounds, QObject* parent)
    : QObject(parent), m_form(form), m_sounds(sounds)
{
    m_gameTimer.setObjectName(QStringLiteral("GameTimer"));
    m_gameTimer.setTimerType(Qt::PreciseTimer);
    m_gameTimer.setInterval(CountdownMs);
    m_delayTimer.setObjectName(QStringLiteral("DelayTimer"));
    m_delayTimer.setTimerType(Qt::PreciseTimer);
    // armDelayTimer passes each start its own milliseconds, so this interval is replaced at the
    // first arm.
    m_delayTimer.setInterval(1000);
    m_delayTimer.setSingleShot(true);
    // After a pause the countdown's first tick comes after the part-second it
    // had left; from that tick on it is a second again.  Connected before
    // anyone else, so the game's handler finds the timer already re-armed.
    connect(&m_gameTimer, &QTimer::timeout, this, [this] { restoreCountdownInterval(); });

    // Both timers are stopped before the form closes, so no further tick reaches the game while
    // the application ends.
    m_quit = [this] {
        m_gameTimer.stop();
        m_delayTimer.stop();
        if (m_sounds)
            m_sounds->stop();
        m_form.close();
        QCoreApplication::exit(0);
    };
}

void QtGameView::setQuitHandler(std::function<void()> handler)
{
    m_quit = std::move(handler);
}

void QtGameView::repaint()
{
    emit repaintRequested();
}

void QtGameView::drawMapPanel()
{
    emit mapPanelRequested();
}

void QtGameView::drawClock()
{
    emit clockRequested();
}

void QtGameView::clearClock()
{
    m_form.clearClock();
}

void QtGameView::setVisible(Control control, bool visible)
{
    m_form.setControlVisible(control, visible);
}

void QtGameView::playSound(SoundName sound)
{
    if (m_sounds)
        m_sounds->play(sound);
}

void QtGameView::restoreCountdownInterval()
{
    // The flag keeps the ordinary once-a-second ticks from setting the interval on the running
    // timer every time.
    if (!m_countdownShortened)
        return;
    m_countdownShortened = false;
    m_gameTimer.setInterval(CountdownMs);
}

void QtGameView::startGameTimer()
{
    // A leftover frozen remainder is dropped, so a later thaw cannot restart the countdown from an
    // old value. The interval is restored before start, so a fresh start gets a full second.
    m_frozenCountdown.reset();
    restoreCountdownInterval();
    m_gameTimer.start();
}

void QtGameView::stopGameTimer()
{
    // Stopped first and then restored, so a countdown that was thawed but never ticked starts next
    // time at a full second.
    m_frozenCountdown.reset();
    m_gameTimer.stop();
    restoreCountdownInterval();
}

void QtGameView::armDelayTimer(int milliseconds)
{
    m_frozenDelay.reset();
    m_delayTimer.start(milliseconds);
}

void QtGameView::disableDelayTimer()
{
    m_frozenDelay.reset();
    m_delayTimer.stop();
}

void QtGameView::freezeTimers()
{
    // remainingTime is negative for an inactive timer, which becomes nullopt here. An overdue
    // timer is clamped to 0 and fires at once on thaw.
    const auto left = [](const QTimer& timer) -> std::optional<int> {
        if (!timer.isActive())
            return std::nullopt;
        return std::max(timer.remainingTime(), 0);
    };
    m_frozenCountdown = left(m_gameTimer);
    m_frozenDelay = left(m_delayTimer);
    m_gameTimer.stop();
    m_delayTimer.stop();
}

void QtGameView::thawTimers()
{
    if (m_frozenCountdown) {
        // Example: frozen with 350 ms left, the countdown restarts at 350; at that tick
        // restoreCountdownInterval puts it back to 1000.
        m_countdownShortened = true;
        m_gameTimer.start(*m_frozenCountdown);
    }
    if (m_frozenDelay)
        m_delayTimer.start(*m_frozenDelay);
    m_frozenCountdown.reset();
    m_frozenDelay.reset();
}

void QtGameView::stopSound()
{
    if (m_sounds)
        m_sounds->stop();
}

void QtGameView::showModal(ModalWindow window)
{
    m_form.showModalWindow(window);
}

void QtGameView::gameEnded(const GameEnd& end)
{
    emit gameFinished(end);
}

void QtGameView::newGameStarting()
{
    emit newGameStarted();
}

void QtGameView::quit()
{
    // setQuitHandler may have stored an empty function; the check makes quit do nothing then.
    if (m_quit)
        m_quit();
}

} // namespace gloam
