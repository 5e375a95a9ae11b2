// The sound backend: the part of the sound player that talks to the audio
// system through Qt Multimedia.  It is built as a module of its own
// (lib/gloamreach/sound.so, beside the window part), which the audio thread
// loads with the first sound, so that neither the program's start nor its
// first frame waits for Qt Multimedia and the libraries it brings along.
// Programs that link the backend in (the tests) use their own copy.
#pragma once

// QAudioFormat is a plain value type; outside the backend only its inline
// members may be used, as Qt Multimedia is not linked there.
#include <QAudioFormat>
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace gloam {

// One audio output.  Made on the audio thread, which then serves it and is
// the thread it is destroyed on.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Callable from any thread; both return at once, and only the latest
    // request counts (see SoundOutput).
    virtual void requestPlay(const QAudioFormat& format, const QByteArray& bytes) = 0;
    virtual void requestStop() = 0;
};

// Called on the audio thread, once, when the output cannot play now or later.
using SoundFailed = std::function<void(const QString& reason)>;

// The backend's one entry point, by name, and its type.
inline constexpr const char* SoundBackendEntryName = "gloamreachSoundBackend";
using SoundBackendEntry = SoundBackend* (*)(const SoundFailed* failed);

// Makes a backend; null, with the reason in why, when there is none.
using SoundBackendOpener =
    std::function<std::unique_ptr<SoundBackend>(SoundFailed failed, QString* why)>;

// The backend linked into this program if there is one, else the module
// beside the code of this function (the window part's folder).
std::unique_ptr<SoundBackend> openSoundBackend(SoundFailed failed, QString* why);

// The backend of the module file path.
std::unique_ptr<SoundBackend> openSoundModule(const QString& path, SoundFailed failed,
                                              QString* why);

} // namespace gloam
