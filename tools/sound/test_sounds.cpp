// The committed sound files: their format, their lengths, and that they hold
// exactly what the synthesiser makes today.
#include "SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace gloam::soundsynth {
namespace {

// A file that cannot be opened yields no bytes, which the size assertion in the format test then
// reports.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Builds a little-endian value from its highest byte down; at() throws when the range runs past
// the end.
std::uint32_t readLittle(const std::string& bytes, std::size_t offset, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) |
                static_cast<unsigned char>(bytes.at(offset + static_cast<std::size_t>(i)));
    return value;
}

class SoundFile : public testing::TestWithParam<SoundEntry> {
protected:
    std::string path() const
    {
        return GLOAM_SOUNDS_DIR "/" + std::string(GetParam().name) + ".wav";
    }
};

TEST_P(SoundFile, IsMono16BitPcmAt22050HzOfTheIntendedLength)
{
    const std::string bytes = readFile(path());
    ASSERT_GE(bytes.size(), 44u) << path();
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size counts everything after its first 8 bytes.
    EXPECT_EQ(readLittle(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(readLittle(bytes, 16, 4), 16u);
    EXPECT_EQ(readLittle(bytes, 20, 2), 1u) << "PCM";
    EXPECT_EQ(readLittle(bytes, 22, 2), 1u) << "channels";
    EXPECT_EQ(readLittle(bytes, 24, 4), 22050u);
    // The byte rate is 22050 samples × 2 bytes = 44100.
    EXPECT_EQ(readLittle(bytes, 28, 4), 44100u);
    EXPECT_EQ(readLittle(bytes, 32, 2), 2u);
    EXPECT_EQ(readLittle(bytes, 34, 2), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    const std::uint32_t dataSize = readLittle(bytes, 40, 4);
    EXPECT_EQ(dataSize, bytes.size() - 44);
    const double seconds = dataSize / 2.0 / kSampleRate;
    // The length must lie within 15% of the seconds listed in soundTable.
    EXPECT_NEAR(seconds, GetParam().seconds, 0.15 * GetParam().seconds);
}

TEST_P(SoundFile, HoldsExactlyTodaysSynthesis)
{
    const std::string expected = encodeWav(synthesise(GetParam().name));
    // Compares with == inside EXPECT_TRUE, so a mismatch prints only the message and not both
    // binary images.
    EXPECT_TRUE(readFile(path()) == expected)
        << path() << " differs from the synthesiser's output; run scripts/regen-assets.sh";
}

TEST_P(SoundFile, PeaksAtTheCommonLevelAndStartsAndEndsInSilence)
{
    const auto samples = synthesise(GetParam().name);
    ASSERT_FALSE(samples.empty());
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    // finish scales the loudest sample to exactly kPeakLevel, so the larger of |min| and max must
    // equal it.
    EXPECT_EQ(std::max(-static_cast<int>(*low), static_cast<int>(*high)), kPeakLevel);
    // The raised-cosine fades in finish make the first and last samples exactly zero.
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
}

// One instance per soundTable row, each named after its sound.
INSTANTIATE_TEST_SUITE_P(AllSounds, SoundFile, testing::ValuesIn(soundTable()),
                         [](const testing::TestParamInfo<SoundEntry>& row) {
                             return std::string(row.param.name);
                         });

TEST(SoundSynth, UnknownNameGivesNoSamples)
{
    EXPECT_TRUE(synthesise("thunder").empty());
    EXPECT_TRUE(synthesise("").empty());
}

} // namespace
} // namespace gloam::soundsynth
