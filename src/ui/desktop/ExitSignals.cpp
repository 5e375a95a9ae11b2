#include "ui/desktop/ExitSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace gloam {

namespace {

constexpr int HandledSignals[] = {SIGTERM, SIGHUP, SIGINT};

// [0] is written by the handler, [1] read on the window's thread.
int signalPipe[2] = {-1, -1};

void onSignal(int signal)
{
    const int saved = errno;
    const char number = static_cast<char>(signal);
    // A full pipe already holds a signal to act on; nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &number, 1);
    errno = saved;
}

} // namespace

ExitSignals::ExitSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(signalPipe[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &ExitSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : HandledSignals) {
        // A signal the program was started to ignore (nohup ignores SIGHUP,
        // a shell's background job SIGINT) stays ignored.
        struct sigaction before = {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}

ExitSignals::~ExitSignals()
{
    if (!m_notifier)
        return;
    // Back to the usual ending for any signal that comes from now on; one
    // that was ignored is still ignored.
    for (const int signal : HandledSignals) {
        struct sigaction now = {};
        if (::sigaction(signal, nullptr, &now) == 0 && now.sa_handler == onSignal)
            ::signal(signal, SIG_DFL);
    }
    m_notifier.reset();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void ExitSignals::readSignal()
{
    char numbers[16];
    const ssize_t count = ::read(signalPipe[1], numbers, sizeof numbers);
    if (count <= 0 || m_received != 0)
        return;
    m_received = numbers[0];
    emit exitRequested(m_received);
}

int ExitSignals::finish(int status) const
{
    if (m_received == 0)
        return status;
    ::signal(m_received, SIG_DFL);
    ::raise(m_received);
    return 128 + m_received;
}

} // namespace gloam
