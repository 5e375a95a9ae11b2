// The game's sound effects: one short sound at a time, played from memory in
// the background while the game goes on.  play() and stop() only pass the
// request on to the audio thread, so they never wait for the sound server.
// Nothing of the audio side is touched before the first sound that is to be
// heard: the audio output is looked for and opened then, on the audio thread,
// so start-up never waits for it, and with sound switched off it is never
// opened at all.
#pragma once

#include "core/GameView.h"
#include "ui/sound/SoundBackend.h"
#include "ui/sound/SoundWav.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <map>

namespace gloam {

class SoundChannel;

class SoundPlayer : public QObject {
    Q_OBJECT

public:
    // Plays through the sound backend openSoundBackend() finds.
    explicit SoundPlayer(QObject* parent = nullptr);
    // Plays through the backend opener makes, on the audio thread.
    explicit SoundPlayer(SoundBackendOpener opener, QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Starts the sound ":/sounds/<name>.wav" (the name in any case), cutting
    // off the one that plays, and returns at once.  A name with no sound is
    // ignored.  Without a working audio output nothing is heard and nothing
    // else changes.
    void play(const QString& name);
    void play(SoundName sound);
    // Silences the sound that plays; nothing is heard until the next play().
    void stop();

    // Whether sounds are heard (on by default).  Switching off silences the
    // sound that plays; while off, play() only notes the sound's name and no
    // audio output is opened.  Switching on opens the output.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Whether an audio output has been asked for yet: the first sound played
    // while enabled, or switching on, asks for it.
    bool outputOpened() const { return m_outputOpened; }

    // The name of the sound last started (lower case), empty after stop().
    QString currentSound() const { return m_current; }
    // Whether sounds can reach an audio output: false before the output is
    // opened, and once the machine turns out to have none or the output has
    // failed (the game then runs silently).
    bool hasOutput() const { return m_output != nullptr; }

    // The decoded samples of the named sound (any case), or null when there
    // is none.  They stay valid as long as the player.
    const DecodedSound* sound(const QString& name);

    static QString nameOf(SoundName sound);

signals:
    void enabledChanged(bool enabled);

private:
    void openOutput();
    void giveUpOutput(const QString& reason);

    struct Entry {
        DecodedSound sound;
        // The bytes handed to the output: the samples, then a short silence,
        // so an output that drops the last moments of a stream drops only
        // silence.
        QByteArray playback;
    };
    // A map, so the sounds handed out by sound() stay where they are.
    std::map<QString, Entry> m_sounds;
    SoundBackendOpener m_opener;
    // Lives on m_audioThread; null while there is no working output.
    SoundChannel* m_output = nullptr;
    bool m_enabled = true;
    bool m_outputOpened = false;
    // Left to the end of the process should the server hang in a call.
    QThread* m_audioThread = new QThread;
    QString m_current;
};

} // namespace gloam
