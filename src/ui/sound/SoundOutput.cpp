#include "ui/sound/SoundOutput.h"

#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace gloam {

namespace {

QString formatKey(const QAudioFormat& format)
{
    return QStringLiteral("%1/%2/%3")
        .arg(format.sampleRate())
        .arg(format.channelCount())
        .arg(int(format.sampleFormat()));
}

// The audio layer reports a missing sound server itself on first use; that
// report is left to the failure this output reports.
QtMessageHandler g_previousHandler = nullptr;

void dropAudioServiceMessages(QtMsgType type, const QMessageLogContext& context,
                              const QString& message)
{
    if (message.startsWith(QLatin1String("PulseAudioService:")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

SoundOutput::SoundOutput(QObject* parent) : QObject(parent), m_reader(new QBuffer(this)) {}

SoundOutput::SoundOutput(const QAudioDevice& device, QObject* parent)
    : QObject(parent), m_device(device), m_reader(new QBuffer(this))
{
    // Sinks are made on first use, on the output's own thread; the reader,
    // a child, moves there with this object.
}

SoundOutput::~SoundOutput()
{
    stop();
    qDeleteAll(m_sinks);
}

void SoundOutput::requestPlay(const QAudioFormat& format, const QByteArray& bytes)
{
    request({true, format, bytes});
}

void SoundOutput::requestStop()
{
    request({});
}

void SoundOutput::request(Request next)
{
    QMutexLocker lock(&m_pendingLock);
    const bool idle = !m_pending.has_value();
    m_pending = std::move(next);
    if (idle)
        QMetaObject::invokeMethod(this, &SoundOutput::serve, Qt::QueuedConnection);
}

void SoundOutput::serve()
{
    std::optional<Request> next;
    {
        QMutexLocker lock(&m_pendingLock);
        next.swap(m_pending);
    }
    if (!next)
        return;
    if (next->play)
        play(next->format, next->bytes);
    else
        stop();
}

bool SoundOutput::findDevice()
{
    if (m_device)
        return true;
    g_previousHandler = qInstallMessageHandler(dropAudioServiceMessages);
    m_device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    if (!m_device->isNull())
        return true;
    m_failed = true;
    emit failed(QStringLiteral("no audio output was found"));
    return false;
}

void SoundOutput::play(const QAudioFormat& format, const QByteArray& bytes)
{
    stop();
    if (m_failed || !findDevice())
        return;
    QAudioSink* sink = sinkFor(format);
    m_reader->setData(bytes);
    m_reader->open(QIODevice::ReadOnly);
    m_active = sink;
    sink->start(m_reader);
    checkSink(sink);
}

void SoundOutput::stop()
{
    if (m_active) {
        QAudioSink* sink = m_active;
        m_active = nullptr;
        // Closes the stream: what the server still holds of it is dropped.
        sink->stop();
    }
    // Free to take the next sound once no sink reads from it.
    m_reader->close();
}

QAudioSink* SoundOutput::sinkFor(const QAudioFormat& format)
{
    const QString key = formatKey(format);
    if (QAudioSink* sink = m_sinks.value(key))
        return sink;
    auto* sink = new QAudioSink(*m_device, format);
    connect(sink, &QAudioSink::stateChanged, this, [this, sink] { checkSink(sink); });
    m_sinks.insert(key, sink);
    return sink;
}

void SoundOutput::checkSink(QAudioSink* sink)
{
    // A sound that has run out leaves its sink idle until the next play():
    // stopping it there could cut what the server has not yet played.
    const QAudio::Error error = sink->error();
    if (m_failed || (error != QAudio::OpenError && error != QAudio::FatalError))
        return;
    m_failed = true;
    if (sink == m_active) {
        m_active = nullptr;
        m_reader->close();
    }
    emit failed(error == QAudio::OpenError ? QStringLiteral("the audio output cannot be opened")
                                           : QStringLiteral("the audio output has failed"));
}

} // namespace gloam
