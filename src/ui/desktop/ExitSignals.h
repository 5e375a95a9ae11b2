// The signals that ask a program to end (SIGTERM at logout or shutdown,
// SIGHUP when the terminal goes, SIGINT for Ctrl+C), turned into a Qt signal
// on the window's thread, so the game ends as Exit ends it: the running
// adventure is stored as abandoned first.  The handler itself only writes
// the signal's number into a pipe.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace gloam {

class ExitSignals : public QObject {
    Q_OBJECT

public:
    // Handles SIGTERM, SIGHUP and SIGINT from now on; one at a time.
    explicit ExitSignals(QObject* parent = nullptr);
    ~ExitSignals() override;

    // The first of the signals that came, 0 while none has.
    int received() const { return m_received; }

    // Ends the process as the signal received would have, had it not been
    // handled, so whoever sent it sees it worked (call once all is stored);
    // returns status when no signal came.
    int finish(int status) const;

signals:
    // Once, for the first signal; later ones are ignored.
    void exitRequested(int signal);

private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_received = 0;
};

} // namespace gloam
