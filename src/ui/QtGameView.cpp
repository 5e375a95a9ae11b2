#include "ui/QtGameView.h"

#include "ui/MainForm.h"
#include "ui/SoundPlayer.h"

#include <QCoreApplication>

namespace gloam {

QtGameView::QtGameView(MainForm& form, SoundPlayer* sounds, QObject* parent)
    : QObject(parent), m_form(form), m_sounds(sounds)
{
    m_gameTimer.setObjectName(QStringLiteral("GameTimer"));
    m_gameTimer.setTimerType(Qt::PreciseTimer);
    m_gameTimer.setInterval(1000);
    m_delayTimer.setObjectName(QStringLiteral("DelayTimer"));
    m_delayTimer.setTimerType(Qt::PreciseTimer);
    m_delayTimer.setInterval(1000);
    m_delayTimer.setSingleShot(true);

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

void QtGameView::startGameTimer()
{
    m_gameTimer.start();
}

void QtGameView::stopGameTimer()
{
    m_gameTimer.stop();
}

void QtGameView::armDelayTimer(int milliseconds)
{
    m_delayTimer.start(milliseconds);
}

void QtGameView::disableDelayTimer()
{
    m_delayTimer.stop();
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
    if (m_quit)
        m_quit();
}

} // namespace gloam
