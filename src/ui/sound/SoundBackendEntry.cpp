// The sound backend's entry point: a SoundOutput made on the calling thread
// (the audio thread), behind the plain interface the player knows.
#include "ui/sound/SoundBackend.h"
#include "ui/sound/SoundOutput.h"

namespace {

class OutputBackend final : public gloam::SoundBackend {
public:
    explicit OutputBackend(gloam::SoundFailed failed)
    {
        QObject::connect(&m_output, &gloam::SoundOutput::failed, &m_output,
                         [failed = std::move(failed)](const QString& reason) {
                             if (failed)
                                 failed(reason);
                         });
    }
    void requestPlay(const QAudioFormat& format, const QByteArray& bytes) override
    {
        m_output.requestPlay(format, bytes);
    }
    void requestStop() override { m_output.requestStop(); }

private:
    gloam::SoundOutput m_output;
};

} // namespace

extern "C" __attribute__((visibility("default"))) gloam::SoundBackend*
gloamreachSoundBackend(const gloam::SoundFailed* failed)
{
    // The entry's type is the player's; a mismatch stops the build here.
    [[maybe_unused]] constexpr gloam::SoundBackendEntry matches = &gloamreachSoundBackend;
    return new OutputBackend(failed ? *failed : gloam::SoundFailed());
}
