#include "ui/sound/DesktopSound.h"

#include "ui/sound/SoundWav.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

namespace gloam {

namespace {

// The sound this routine last started.  Its sink and buffer belong to the
// application object, so they go away with it.
QPointer<QAudioSink> s_sink;

bool playing()
{
    return s_sink && s_sink->state() == QAudio::ActiveState;
}

void stopPlaying()
{
    if (s_sink) {
        s_sink->stop();
        s_sink->deleteLater();
        s_sink = nullptr;
    }
}

} // namespace

void PlaySoundFile(const QString& fileName, bool wait)
{
    if (!QCoreApplication::instance() || fileName.isEmpty() || (!wait && playing()))
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto sound = decodeWav(file.readAll());
    if (!sound)
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(sound->format))
        return;

    stopPlaying();
    auto* sink = new QAudioSink(device, sound->format, QCoreApplication::instance());
    auto* buffer = new QBuffer(sink);
    buffer->setData(sound->samples);
    buffer->open(QIODevice::ReadOnly);
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            sink->stop();
    });
    s_sink = sink;
    sink->start(buffer);
    if (!wait)
        return;

    // Wait for the end of the sound, but never much longer than it lasts,
    // even if the audio output stalls.
    QEventLoop loop;
    QObject::connect(sink, &QAudioSink::stateChanged, &loop, [&loop](QAudio::State state) {
        if (state != QAudio::ActiveState)
            loop.quit();
    });
    QTimer::singleShot(static_cast<int>(sound->seconds() * 1000.0) + 1000, &loop,
                       &QEventLoop::quit);
    if (sink->state() == QAudio::ActiveState)
        loop.exec();
    stopPlaying();
}

} // namespace gloam
