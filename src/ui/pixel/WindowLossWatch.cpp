#include "ui/pixel/WindowLossWatch.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace gloam {

WindowLossWatch::WindowLossWatch(QWidget* window) : QObject(window), m_window(window)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowLossWatch::~WindowLossWatch()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool WindowLossWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !m_window || !m_window->isVisible())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event another client sent.
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (m_window->internalWinId() == 0 || destroyed->window != m_window->internalWinId())
        return false;
    // Qt still has to see the event; the window closes after it.
    QMetaObject::invokeMethod(this, &WindowLossWatch::lost, Qt::QueuedConnection);
    return false;
}

} // namespace gloam
