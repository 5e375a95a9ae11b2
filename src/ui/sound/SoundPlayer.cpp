#include "ui/sound/SoundPlayer.h"

#include "ui/sound/SoundChannel.h"

#include <QFile>
#include <QRegularExpression>
#include <QtGlobal>

namespace gloam {

namespace {

constexpr int kTailMilliseconds = 150;
constexpr int kShutdownMilliseconds = 2000;

// The game runs on whether or not sound works, and says so once per run.
bool g_warned = false;

void warnOnce(const QString& message)
{
    if (g_warned)
        return;
    g_warned = true;
    qWarning("%s", qPrintable(message));
}

QByteArray withSilentTail(const DecodedSound& sound)
{
    // Whole frames, as many as the tail lasts.
    const qsizetype tailFrames = qsizetype(sound.format.sampleRate()) * kTailMilliseconds / 1000;
    const qsizetype tailBytes = tailFrames * sound.format.bytesPerFrame();
    // Unsigned 8-bit samples are silent at their midpoint, the others at 0.
    const char silence = sound.format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : 0;
    return sound.samples + QByteArray(tailBytes, silence);
}

} // namespace

SoundPlayer::SoundPlayer(QObject* parent) : SoundPlayer(openSoundBackend, parent) {}

SoundPlayer::SoundPlayer(SoundBackendOpener opener, QObject* parent)
    : QObject(parent), m_opener(std::move(opener))
{
    m_audioThread->setObjectName(QStringLiteral("sound"));
}

SoundPlayer::~SoundPlayer()
{
    if (!m_outputOpened) {
        delete m_audioThread;
        return;
    }
    // The output stops its sound and goes with its thread.  A sound server
    // that never answers must not keep the game from closing: the thread is
    // then abandoned to the end of the process.
    m_audioThread->quit();
    if (m_audioThread->wait(QDeadlineTimer(kShutdownMilliseconds)))
        delete m_audioThread;
    else
        qWarning("The sound server does not answer; leaving it behind.");
}

QString SoundPlayer::nameOf(SoundName sound)
{
    const std::string_view name = SoundNameText(sound);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

const DecodedSound* SoundPlayer::sound(const QString& name)
{
    const QString key = name.toLower();
    if (const auto found = m_sounds.find(key); found != m_sounds.end())
        return &found->second.sound;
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
    QByteArray playback = withSilentTail(*decoded);
    Entry& entry = m_sounds[key];
    entry = {std::move(*decoded), std::move(playback)};
    return &entry.sound;
}

void SoundPlayer::play(SoundName sound)
{
    play(nameOf(sound));
}

void SoundPlayer::play(const QString& name)
{
    const DecodedSound* decoded = sound(name);
    if (!decoded)
        return;
    m_current = name.toLower();
    if (!m_enabled)
        return;
    openOutput();
    if (m_output)
        m_output->requestPlay(decoded->format, m_sounds[m_current].playback);
}

void SoundPlayer::stop()
{
    m_current.clear();
    if (m_output)
        m_output->requestStop();
}

void SoundPlayer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        openOutput();
    else if (m_output)
        m_output->requestStop();
    emit enabledChanged(enabled);
}

void SoundPlayer::openOutput()
{
    if (m_outputOpened)
        return;
    m_outputOpened = true;
    // The audio thread loads the sound backend and finds the machine's
    // audio device; the game's thread never waits for either.
    m_output = new SoundChannel(m_opener);
    m_output->moveToThread(m_audioThread);
    connect(m_audioThread, &QThread::started, m_output, &SoundChannel::open);
    connect(m_audioThread, &QThread::finished, m_output, &QObject::deleteLater);
    connect(m_output, &SoundChannel::failed, this, &SoundPlayer::giveUpOutput);
    m_audioThread->start();
}

void SoundPlayer::giveUpOutput(const QString& reason)
{
    warnOnce(QStringLiteral("The game plays without sound: %1.").arg(reason));
    // Later sounds are skipped at once; the output stays with its thread
    // until the player goes, and is not opened again.
    m_output = nullptr;
}

} // namespace gloam
