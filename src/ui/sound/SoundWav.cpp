/*
 * Parses a RIFF WAVE image held in memory into a DecodedSound whose format and sample bytes go to
 * the audio output unchanged. decodeWav checks the header, walks the chunks inside the declared
 * RIFF length to find the first format and data chunks, reads their fields through the
 * little-endian helpers and maps encoding and sample size to a Qt sample format. Each rejection
 * goes through refuse().
 */
#include "ui/sound/SoundWav.h"

#include <algorithm>

namespace gloam {

namespace {

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatFloat = 3;
constexpr quint16 kFormatExtensible = 0xfffe;

// Builds the number high byte first, so bytes 0x44 0xAC give 0xAC44; callers keep offset + size
// within bytes.
quint32 little(QByteArrayView bytes, qsizetype offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes[offset + i]);
    return value;
}

quint16 little16(QByteArrayView bytes, qsizetype offset)
{
    return static_cast<quint16>(little(bytes, offset, 2));
}

quint32 little32(QByteArrayView bytes, qsizetype offset)
{
    return little(bytes, offset, 4);
}

// The error text is written only when asked for; an empty optional is always returned, so each
// check can return this directly.
std::optional<DecodedSound> refuse(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

// The sample format for an encoding and sample size, or Unknown when the
// output cannot take it as it is.
QAudioFormat::SampleFormat sampleFormatFor(quint16 encoding, quint16 bits)
{
    // Only 8-bit PCM is unsigned; 24-bit PCM and float of any size but 32 give Unknown and are
    // refused.
    if (encoding == kFormatPcm) {
        switch (bits) {
        case 8:
            return QAudioFormat::UInt8;
        case 16:
            return QAudioFormat::Int16;
        case 32:
            return QAudioFormat::Int32;
        default:
            return QAudioFormat::Unknown;
        }
    }
    if (encoding == kFormatFloat && bits == 32)
        return QAudioFormat::Float;
    return QAudioFormat::Unknown;
}

} // namespace

// Zero for a format with no frame size; a trailing partial frame is not counted.
qint64 DecodedSound::frameCount() const
{
    const int frameBytes = format.bytesPerFrame();
    return frameBytes > 0 ? samples.size() / frameBytes : 0;
}

// Example: 44100 frames at 44100 Hz give 1.0; a zero rate gives 0.0 rather than a division by it.
double DecodedSound::seconds() const
{
    return format.sampleRate() > 0 ? static_cast<double>(frameCount()) / format.sampleRate() : 0.0;
}

std::optional<DecodedSound> decodeWav(QByteArrayView bytes, QString* error)
{
    if (bytes.size() < 12)
        return refuse(error, QStringLiteral("too short for a RIFF header"));
    if (bytes.first(4) != QByteArrayView("RIFF"))
        return refuse(error, QStringLiteral("not a RIFF file"));
    if (bytes.sliced(8, 4) != QByteArrayView("WAVE"))
        return refuse(error, QStringLiteral("not a WAVE file"));

    // Bytes past the RIFF data (some files carry padding) are not chunks.
    const qsizetype end = std::min<qint64>(bytes.size(), 8 + qint64(little32(bytes, 4)));
    qsizetype formatAt = -1;
    qsizetype formatSize = 0;
    qsizetype dataAt = -1;
    qsizetype dataSize = 0;
    // Example of end: a 100-byte image declaring a RIFF length of 80 stops at 88. Each chunk's
    // size is checked against the room left, so every read inside a found chunk stays within
    // bytes.
    for (qsizetype pos = 12; pos + 8 <= end;) {
        const QByteArrayView id = bytes.sliced(pos, 4);
        const qint64 size = little32(bytes, pos + 4);
        const qsizetype body = pos + 8;
        if (size > end - body)
            return refuse(error, QStringLiteral("chunk \"%1\" runs past the end of the file")
                                     .arg(QString::fromLatin1(id.toByteArray())));
        // Only the first format and data chunks count; later duplicates are skipped like any other
        // chunk.
        if (id == QByteArrayView("fmt ") && formatAt < 0) {
            formatAt = body;
            formatSize = static_cast<qsizetype>(size);
        } else if (id == QByteArrayView("data") && dataAt < 0) {
            dataAt = body;
            dataSize = static_cast<qsizetype>(size);
        }
        // An odd-sized body is followed by a pad byte: a 3-byte chunk at 12 moves pos to 12 + 8 +
        // 3 + 1 = 24.
        pos = body + static_cast<qsizetype>(size) + static_cast<qsizetype>(size & 1);
    }
    if (formatAt < 0)
        return refuse(error, QStringLiteral("no format chunk"));
    if (formatSize < 16)
        return refuse(error, QStringLiteral("format chunk too short"));
    if (dataAt < 0)
        return refuse(error, QStringLiteral("no data chunk"));

    quint16 encoding = little16(bytes, formatAt);
    const quint16 channels = little16(bytes, formatAt + 2);
    const quint32 rate = little32(bytes, formatAt + 4);
    const quint16 blockAlign = little16(bytes, formatAt + 12);
    const quint16 bits = little16(bytes, formatAt + 14);
    if (encoding == kFormatExtensible) {
        // The real encoding is the first two bytes of the sub-format GUID.
        if (formatSize < 40)
            return refuse(error, QStringLiteral("extensible format chunk too short"));
        encoding = little16(bytes, formatAt + 24);
    }

    const QAudioFormat::SampleFormat sampleFormat = sampleFormatFor(encoding, bits);
    if (sampleFormat == QAudioFormat::Unknown)
        return refuse(
            error,
            QStringLiteral("unsupported encoding %1 with %2-bit samples").arg(encoding).arg(bits));
    if (channels < 1 || channels > 2)
        return refuse(error, QStringLiteral("unsupported channel count %1").arg(channels));
    if (rate < 1000 || rate > 192000)
        return refuse(error, QStringLiteral("unsupported sample rate %1").arg(rate));
    // Stereo 16-bit needs 2 * 2 = 4. With channels at least 1 and bits 8, 16 or 32, a passing
    // blockAlign is never 0, which the remainder below relies on.
    if (blockAlign != channels * (bits / 8))
        return refuse(error, QStringLiteral("block alignment %1 does not fit %2 channels of "
                                            "%3-bit samples")
                                 .arg(blockAlign)
                                 .arg(channels)
                                 .arg(bits));

    DecodedSound sound;
    sound.format.setSampleFormat(sampleFormat);
    sound.format.setChannelCount(channels);
    sound.format.setSampleRate(static_cast<int>(rate));
    // A partial frame at the end cannot be played; it is dropped.
    const qsizetype whole = dataSize - dataSize % blockAlign;
    // Example: 1003 data bytes at a blockAlign of 4 keep 1000, that is 250 frames.
    sound.samples = bytes.sliced(dataAt, whole).toByteArray();
    return sound;
}

} // namespace gloam
