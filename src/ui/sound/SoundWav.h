// Reading a WAV image into PCM samples the audio output can play as they are.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace gloam {

// A whole sound, decoded: interleaved frames in `format`.
struct DecodedSound {
    QAudioFormat format;
    QByteArray samples;

    qint64 frameCount() const;
    double seconds() const;
};

// Decodes a RIFF WAVE image holding uncompressed PCM (8-bit unsigned, 16- or
// 32-bit signed, or 32-bit float; mono or stereo).  Chunks the game has no
// use for are skipped, and bytes after the RIFF data are ignored.  Anything
// else - a truncated or inconsistent image, a compressed encoding - gives no
// sound and, when `error` is given, a sentence saying why.
std::optional<DecodedSound> decodeWav(QByteArrayView bytes, QString* error = nullptr);

} // namespace gloam
