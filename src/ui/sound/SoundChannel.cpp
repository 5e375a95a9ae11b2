/*
 * Both request kinds go through pass under m_lock. Until open() has run, pass only stores the
 * request in m_waiting, replacing any earlier one. open() then publishes the backend and replays
 * the waiting request.
 */
#include "ui/sound/SoundChannel.h"

#include <QMutexLocker>

#include <utility>

namespace gloam {

SoundChannel::SoundChannel(SoundBackendOpener opener, QObject* parent)
    : QObject(parent), m_opener(std::move(opener))
{
}

// The backend goes on the audio thread, with this object.
SoundChannel::~SoundChannel() = default;

void SoundChannel::requestPlay(const QAudioFormat& format, const QByteArray& bytes)
{
    pass({true, format, bytes});
}

void SoundChannel::requestStop()
{
    pass({});
}

void SoundChannel::pass(const Request& request)
{
    QMutexLocker lock(&m_lock);
    if (!m_opened) {
        m_waiting = request;
        return;
    }
    if (!m_backend)
        return;
    if (request.play)
        m_backend->requestPlay(request.format, request.bytes);
    else
        m_backend->requestStop();
}

void SoundChannel::open()
{
    QString why;
    std::unique_ptr<SoundBackend> backend =
        m_opener([this](const QString& reason) { emit failed(reason); }, &why);
    std::optional<Request> waiting;
    {
        QMutexLocker lock(&m_lock);
        m_opened = true;
        m_backend = std::move(backend);
        waiting.swap(m_waiting);
    }
    // m_opened is now true with a null backend, so pass drops every later request.
    if (!m_backend) {
        emit failed(why.isEmpty() ? QStringLiteral("there is no sound part") : why);
        return;
    }
    if (waiting)
        pass(*waiting);
}

} // namespace gloam
