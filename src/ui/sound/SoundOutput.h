// The audio side of the sound player.  It lives on a thread of its own:
// opening an output stream waits on the sound server, and the game's thread
// must never wait for that.
#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

#include <optional>

class QAudioSink;
class QBuffer;

namespace gloam {

class SoundOutput : public QObject {
    Q_OBJECT

public:
    // Plays on the machine's default audio output, looked for on the output's
    // own thread when the first request is served.
    explicit SoundOutput(QObject* parent = nullptr);
    explicit SoundOutput(const QAudioDevice& device, QObject* parent = nullptr);
    ~SoundOutput() override;

    // Callable from any thread; both return at once.  Only the latest
    // request counts: one made before the audio thread took the previous one
    // replaces it, so a burst of sounds never piles up.
    //
    // Stops the sound that plays, then plays `bytes` (frames in `format`) to
    // their end unless stopped.
    void requestPlay(const QAudioFormat& format, const QByteArray& bytes);
    void requestStop();

signals:
    // The output cannot play, now or later; sent once.
    void failed(const QString& reason);

private:
    struct Request {
        bool play = false;
        QAudioFormat format;
        QByteArray bytes;
    };

    void request(Request next);
    void serve();
    void play(const QAudioFormat& format, const QByteArray& bytes);
    void stop();
    QAudioSink* sinkFor(const QAudioFormat& format);
    void checkSink(QAudioSink* sink);

    bool findDevice();

    std::optional<QAudioDevice> m_device;
    QHash<QString, QAudioSink*> m_sinks; // one per sample format
    QAudioSink* m_active = nullptr;
    QBuffer* m_reader;
    bool m_failed = false;

    QMutex m_pendingLock;
    std::optional<Request> m_pending;
};

} // namespace gloam
