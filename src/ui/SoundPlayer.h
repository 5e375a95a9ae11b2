// The game's sound effects: one short sound at a time, played from memory in
// the background while the game goes on.
#pragma once

#include "core/GameView.h"
#include "ui/SoundWav.h"

#include <QAudioDevice>
#include <QHash>
#include <QObject>
#include <QString>

class QAudioSink;
class QBuffer;

namespace gloam {

class SoundPlayer : public QObject {
    Q_OBJECT

public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Starts the sound ":/sounds/<name>.wav" (the name in any case), cutting
    // off the one that plays, and returns at once.  A name with no sound is
    // ignored.  Without a working audio output nothing is heard and nothing
    // else changes.
    void play(const QString& name);
    void play(SoundName sound);
    // Silences the sound that plays; nothing is heard until the next play().
    void stop();

    // The name of the sound last started (lower case), empty after stop().
    QString currentSound() const { return m_current; }
    // Whether sounds reach an audio output.  False when the machine has none
    // or the output has failed; the game then runs silently.
    bool hasOutput() const { return !m_device.isNull(); }

    // The decoded samples of the named sound, or null when there is none.
    const DecodedSound* sound(const QString& name);

    static QString nameOf(SoundName sound);

private:
    QAudioSink* sinkFor(const QAudioFormat& format);
    void sinkStateChanged(QAudioSink* sink);
    void giveUpOutput(const QString& reason);

    QAudioDevice m_device;
    QHash<QString, DecodedSound> m_sounds;
    // The bytes handed to the output: the samples, then a short silence, so
    // an output that drops the last moments of a stream drops only silence.
    QHash<QString, QByteArray> m_playback;
    QHash<QString, QAudioSink*> m_sinks; // one per sample format
    QAudioSink* m_active = nullptr;
    QBuffer* m_reader = nullptr;
    QString m_current;
};

} // namespace gloam
