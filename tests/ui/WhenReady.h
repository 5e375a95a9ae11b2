// Waiting inside a modal window's event loop, for the window tests that drive
// a window they cannot return from until it closes.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace gloam::testing {

// Runs action once condition holds, polled from the event loops a test
// enters; given up after half a minute so a failing test ends.  The polling
// ends with scope, so nothing outlives a test that failed on the way.
inline void when(QObject& scope, std::function<bool()> condition, std::function<void()> action)
{
    auto* poll = new QTimer(&scope);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        if (!condition() && !clock->hasExpired(30000))
            return;
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start(5);
}

} // namespace gloam::testing
