#include "ui/SoundPlayer.h"

#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QtGlobal>

namespace gloam {

namespace {

constexpr SoundName kAllSounds[] = {
    SoundName::Begin, SoundName::Move,  SoundName::NoMove, SoundName::Trap,    SoundName::Hit,
    SoundName::Kill,  SoundName::Magic, SoundName::Potion, SoundName::Special, SoundName::End};

constexpr int kTailMilliseconds = 150;

// The game runs on whether or not sound works, and says so once per run.
bool g_warned = false;

void warnOnce(const QString& message) {
    if (g_warned)
        return;
    g_warned = true;
    qWarning("%s", qPrintable(message));
}

// The audio layer reports a missing sound server itself on first use; that
// report is folded into our own single warning.
QtMessageHandler g_previousHandler = nullptr;

void dropAudioServiceMessages(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (message.startsWith(QLatin1String("PulseAudioService:")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

QAudioDevice probeOutput() {
    g_previousHandler = qInstallMessageHandler(dropAudioServiceMessages);
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    return device;
}

QString formatKey(const QAudioFormat& format) {
    return QStringLiteral("%1/%2/%3")
        .arg(format.sampleRate())
        .arg(format.channelCount())
        .arg(int(format.sampleFormat()));
}

QByteArray withSilentTail(const DecodedSound& sound) {
    const qsizetype tailBytes =
        qsizetype(sound.format.bytesForDuration(qint64(kTailMilliseconds) * 1000));
    // Unsigned 8-bit samples are silent at their midpoint, the others at 0.
    const char silence = sound.format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : 0;
    return sound.samples + QByteArray(tailBytes, silence);
}

} // namespace

SoundPlayer::SoundPlayer(QObject* parent)
    : QObject(parent), m_device(probeOutput()), m_reader(new QBuffer(this)) {
    if (m_device.isNull())
        warnOnce(QStringLiteral("No audio output found; the game plays without sound."));
    // The game's own sounds are decoded once, up front, so play() only
    // has to hand them over.
    for (SoundName name : kAllSounds)
        sound(nameOf(name));
}

SoundPlayer::~SoundPlayer() {
    stop();
    qDeleteAll(m_sinks);
}

QString SoundPlayer::nameOf(SoundName sound) {
    switch (sound) {
    case SoundName::Begin:
        return QStringLiteral("begin");
    case SoundName::Move:
        return QStringLiteral("move");
    case SoundName::NoMove:
        return QStringLiteral("nomove");
    case SoundName::Trap:
        return QStringLiteral("trap");
    case SoundName::Hit:
        return QStringLiteral("hit");
    case SoundName::Kill:
        return QStringLiteral("kill");
    case SoundName::Magic:
        return QStringLiteral("magic");
    case SoundName::Potion:
        return QStringLiteral("potion");
    case SoundName::Special:
        return QStringLiteral("special");
    case SoundName::End:
        return QStringLiteral("end");
    }
    return {};
}

const DecodedSound* SoundPlayer::sound(const QString& name) {
    const QString key = name.toLower();
    if (const auto found = m_sounds.constFind(key); found != m_sounds.constEnd())
        return &found.value();
    // A plain word only: a name never reaches outside the sounds folder.
    static const QRegularExpression plainWord(QStringLiteral("^[a-z0-9_]+$"));
    if (!plainWord.match(key).hasMatch())
        return nullptr;
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(key));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QString error;
    std::optional<DecodedSound> decoded = decodeWav(file.readAll(), &error);
    if (!decoded) {
        qWarning("Sound \"%s\" cannot be played: %s", qPrintable(key), qPrintable(error));
        return nullptr;
    }
    m_playback.insert(key, withSilentTail(*decoded));
    return &m_sounds.insert(key, std::move(*decoded)).value();
}

void SoundPlayer::play(SoundName sound) {
    play(nameOf(sound));
}

void SoundPlayer::play(const QString& name) {
    const DecodedSound* decoded = sound(name);
    if (!decoded)
        return;
    stop();
    m_current = name.toLower();
    if (m_device.isNull())
        return;
    QAudioSink* sink = sinkFor(decoded->format);
    m_reader->setData(m_playback.value(m_current));
    m_reader->open(QIODevice::ReadOnly);
    m_active = sink;
    sink->start(m_reader);
    sinkStateChanged(sink);
}

void SoundPlayer::stop() {
    m_current.clear();
    if (m_active) {
        QAudioSink* sink = m_active;
        m_active = nullptr;
        sink->stop();
    }
    // The reader is free again only once no output reads from it.
    m_reader->close();
}

QAudioSink* SoundPlayer::sinkFor(const QAudioFormat& format) {
    const QString key = formatKey(format);
    if (QAudioSink* sink = m_sinks.value(key))
        return sink;
    auto* sink = new QAudioSink(m_device, format);
    connect(sink, &QAudioSink::stateChanged, this, [this, sink] { sinkStateChanged(sink); });
    m_sinks.insert(key, sink);
    return sink;
}

void SoundPlayer::sinkStateChanged(QAudioSink* sink) {
    // A sound that has run out leaves its sink idle until the next play():
    // stopping it there could cut what the output still holds.
    switch (sink->error()) {
    case QAudio::OpenError:
        giveUpOutput(QStringLiteral("the audio output cannot be opened"));
        break;
    case QAudio::FatalError:
        giveUpOutput(QStringLiteral("the audio output has failed"));
        break;
    case QAudio::IOError:
    case QAudio::NoError:
    case QAudio::UnderrunError:
        break;
    }
}

void SoundPlayer::giveUpOutput(const QString& reason) {
    warnOnce(QStringLiteral("Sound is off: %1.").arg(reason));
    // Later sounds are skipped at once instead of failing one by one.
    m_device = QAudioDevice();
    if (m_active) {
        m_active = nullptr;
        m_reader->close();
    }
}

} // namespace gloam
