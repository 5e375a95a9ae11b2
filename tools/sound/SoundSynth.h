// The game's ten sound effects, made from oscillators, seeded noise and
// envelopes.  The same build always makes the same samples, so the files in
// assets/sounds can be checked against a fresh synthesis.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gloam::soundsynth {

constexpr int kSampleRate = 22050;

// Every sound peaks at this level (-3 dBFS), so none is louder than another
// by accident and none comes near clipping.
constexpr std::int16_t kPeakLevel = 23197;

struct SoundEntry {
    std::string_view name; // the file is assets/sounds/<name>.wav
    double seconds;        // the intended length
};

// The ten sounds with their lengths, in the order of the game's SoundName.
const std::array<SoundEntry, 10>& soundTable();

// The samples of the named sound (mono, kSampleRate); empty for an unknown name.
std::vector<std::int16_t> synthesise(std::string_view name);

// A complete RIFF WAVE image: mono, 16-bit PCM at kSampleRate.
std::string encodeWav(const std::vector<std::int16_t>& samples);

} // namespace gloam::soundsynth
