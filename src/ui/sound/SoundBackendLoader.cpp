// Finding the sound backend: linked in, or the module loaded on first use.
#include "ui/sound/SoundBackend.h"

#include <QFileInfo>

#include <dlfcn.h>

// Defined where the backend is linked into the program; null otherwise.
extern "C" gloam::SoundBackend* gloamreachSoundBackend(const gloam::SoundFailed* failed)
    __attribute__((weak));

namespace gloam {

namespace {

// The file holding this code: the window part, or the program itself.
QString ownFile()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&openSoundBackend), &info) == 0 || !info.dli_fname)
        return QString();
    return QString::fromLocal8Bit(info.dli_fname);
}

} // namespace

std::unique_ptr<SoundBackend> openSoundBackend(SoundFailed failed, QString* why)
{
    if (gloamreachSoundBackend)
        return std::unique_ptr<SoundBackend>(gloamreachSoundBackend(&failed));
    const QString own = ownFile();
    if (own.isEmpty()) {
        *why = QStringLiteral("the sound part cannot be found");
        return nullptr;
    }
    return openSoundModule(QFileInfo(own).absolutePath() + QStringLiteral("/sound.so"),
                           std::move(failed), why);
}

std::unique_ptr<SoundBackend> openSoundModule(const QString& path, SoundFailed failed, QString* why)
{
    // Never closed: the audio system's threads may outlive the backend.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *why = QStringLiteral("the sound part cannot be loaded (%1)")
                   .arg(QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    const auto entry = reinterpret_cast<SoundBackendEntry>(dlsym(handle, SoundBackendEntryName));
    if (!entry) {
        *why = QStringLiteral("%1 is not the game's sound part").arg(path);
        return nullptr;
    }
    return std::unique_ptr<SoundBackend>(entry(&failed));
}

} // namespace gloam
