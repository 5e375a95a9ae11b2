// The player's way to its audio output: it lives on the audio thread, which
// opens the sound backend when it starts (loading Qt Multimedia then, never
// on the game's thread), and passes the requests on.  Requests made before
// the backend is there wait for it; only the latest counts.
#pragma once

#include "ui/sound/SoundBackend.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace gloam {

class SoundChannel : public QObject {
    Q_OBJECT

public:
    explicit SoundChannel(SoundBackendOpener opener, QObject* parent = nullptr);
    ~SoundChannel() override;

    // Callable from any thread; both return at once.
    void requestPlay(const QAudioFormat& format, const QByteArray& bytes);
    void requestStop();

    // Opens the backend; called on the audio thread as it starts.
    void open();

signals:
    // The output cannot play, now or later (no backend, no device, a failed
    // stream); sent once, from the audio thread.
    void failed(const QString& reason);

private:
    struct Request {
        bool play = false;
        QAudioFormat format;
        QByteArray bytes;
    };
    void pass(const Request& request);

    SoundBackendOpener m_opener;
    QMutex m_lock;
    bool m_opened = false;
    std::unique_ptr<SoundBackend> m_backend;
    std::optional<Request> m_waiting;
};

} // namespace gloam
