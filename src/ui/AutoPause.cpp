#include "ui/AutoPause.h"

#include "ui/desktop/Settings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSettings>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace gloam {

bool autoPauseEnabled()
{
    return openSettings()->value(QString::fromLatin1(AutoPauseKey), true).toBool();
}

AutoPause::AutoPause(QWidget& window, QObject* parent) : QObject(parent), m_window(window)
{
    m_window.installEventFilter(this);
    // Qt names only its own windows here, or none when another program has
    // the keyboard; a menu or a dialog of the game is one of its windows.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &AutoPause::focusWindowChanged);
}

void AutoPause::focusWindowChanged(QWindow* window)
{
    const bool was = inBackground();
    m_focused = window != nullptr;
    update(was);
}

bool AutoPause::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::WindowStateChange) {
        const bool was = inBackground();
        m_minimised = m_window.isMinimized();
        update(was);
    }
    return false;
}

void AutoPause::update(bool wasInBackground)
{
    const bool now = inBackground();
    if (now && !wasInBackground && autoPauseEnabled())
        emit pauseWanted();
    else if (!now && wasInBackground)
        emit resumeWanted();
}

} // namespace gloam
