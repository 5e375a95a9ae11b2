/*
 * Builds each game sound as a double buffer by summing phase oscillators, seeded noise passed
 * through one-pole low-passes, and envelopes such as strike, glide and smoothStep. synthesise
 * finds the maker for a name in a fixed table, and finish turns its buffer into 16-bit samples
 * with soft ends and one common peak; encodeWav then wraps those samples in a WAV header. Noise,
 * LowPass and Oscillator each keep state from one call to the next, so every maker calls them once
 * per sample, in index order. Each noise seed is a fixed constant, so the same build always yields
 * the same samples. Each maker's buffer length equals the seconds listed for its name in
 * soundTable.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>

namespace gloam::soundsynth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// kRate is a double, so sample times and increments are computed in floating point instead of
// integer division.
constexpr double kRate = kSampleRate;

using Buffer = std::vector<double>;

// Rounds to the nearest sample: 0.08 s gives 1764, and 0.28 s gives 6174.
std::size_t samplesFor(double seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

double timeAt(std::size_t index)
{
    return static_cast<double>(index) / kRate;
}

// Our own noise source (xorshift32), so the sounds never depend on the
// standard library's generators.
class Noise {
public:
    // A zero seed becomes 1, because an xorshift state of zero would stay zero forever.
    explicit Noise(std::uint32_t seed) : m_state(seed == 0 ? 1u : seed) {}

    // Uniform in [-1, 1).
    double next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // The 32-bit state is divided by 2^31 and then shifted down by 1, which spreads it across
        // the range around zero.
        return static_cast<double>(m_state) / 2147483648.0 - 1.0;
    }
    // Maps next() linearly: next() + 1 lies in [0, 2), and half of that scales the span from low
    // to high.
    double uniform(double low, double high) { return low + (high - low) * (next() + 1.0) / 2.0; }

private:
    std::uint32_t m_state;
};

// One-pole low-pass filter.
class LowPass {
public:
    // The gain for a given cutoff frequency: at 650 Hz, 2π·650/22050 ≈ 0.185, and 1 − e^−0.185 ≈
    // 0.169.
    explicit LowPass(double cutoff) : m_gain(1.0 - std::exp(-kTwoPi * cutoff / kRate)) {}
    double operator()(double input)
    {
        // The output moves the fraction m_gain of the way towards the input; it starts at zero, so
        // the first output is m_gain times the input.
        m_output += m_gain * (input - m_output);
        return m_output;
    }

private:
    double m_gain;
    double m_output = 0.0;
};

// A sine whose frequency may change from sample to sample without a jump.
class Oscillator {
public:
    double phase() const { return m_phase; }
    // Returns the phase before advancing, so the first sample is sin(0) = 0; fmod keeps the phase
    // within [0, 2π), and a new frequency changes only the increment, never the current phase.
    double step(double frequency)
    {
        const double value = m_phase;
        m_phase = std::fmod(m_phase + kTwoPi * frequency / kRate, kTwoPi);
        return value;
    }

private:
    double m_phase = 0.0;
};

// Exponential glide from `from` towards `to`.
double glide(double from, double to, double t, double timeConstant)
{
    // At t = 0 it returns from, and after one time constant it has gone about 63% of the way:
    // glide(140, 80, 0.02, 0.02) ≈ 102.1.
    return to + (from - to) * std::exp(-t / timeConstant);
}

// A struck envelope: linear rise over `attack`, then exponential decay.
double strike(double t, double attack, double timeConstant)
{
    // Being zero before its start lets callers delay a strike by passing t minus an offset, as
    // footstep does for its second step.
    if (t < 0.0)
        return 0.0;
    // With attack 0 this branch is never taken, because t < 0 has already returned, so there is no
    // division by zero.
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / timeConstant);
}

// 0 at or below 0, 1 at or above 1, and an S-curve between, for fades
// without the splatter of a sharp corner.
double smoothStep(double x)
{
    // The curve is 0.5 at the middle and flat at both ends: smoothStep(0.5) = 0.25 · 2 = 0.5.
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

// Adds a decaying sine partial struck at `start` seconds.
void addPartial(Buffer& buffer, double start, double frequency, double amplitude,
                double timeConstant)
{
    // Because samplesFor rounds, the first t can be up to half a sample below zero, and strike
    // returns 0 there.
    for (std::size_t i = samplesFor(start); i < buffer.size(); ++i) {
        const double t = timeAt(i) - start;
        const double envelope = strike(t, 0.0015, timeConstant);
        // Stops once the decay falls below 1e-4, about 9.2 time constants after the attack,
        // instead of running to the end of the buffer.
        if (t > 0.0015 && envelope < 1e-4)
            break;
        buffer[i] += amplitude * envelope * std::sin(kTwoPi * frequency * t);
    }
}

// Short raised-cosine fades at both ends, then a peak normalised to kPeakLevel.
std::vector<std::int16_t> finish(Buffer buffer)
{
    // At 22050 Hz the fades are 66 samples in and 265 samples out, each capped at half the buffer.
    // The factor at i = 0 is 0, so the first and last samples come out exactly zero.
    const std::size_t fadeIn = std::min(samplesFor(0.003), buffer.size() / 2);
    const std::size_t fadeOut = std::min(samplesFor(0.012), buffer.size() / 2);
    for (std::size_t i = 0; i < fadeIn; ++i)
        buffer[i] *=
            0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fadeIn));
    for (std::size_t i = 0; i < fadeOut; ++i)
        buffer[buffer.size() - 1 - i] *=
            0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fadeOut));

    double peak = 0.0;
    for (double value : buffer)
        peak = std::max(peak, std::abs(value));
    // The loudest sample becomes exactly ±kPeakLevel; an all-silent buffer gets scale 0, so there
    // is no division by zero and the output stays all zeros.
    const double scale = peak > 0.0 ? kPeakLevel / peak : 0.0;
    std::vector<std::int16_t> samples(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(buffer[i] * scale));
    return samples;
}

// A rising four-note call on a brassy tone whose overtones grow with loudness.
Buffer fanfare()
{
    struct Note {
        double start, length, frequency;
    };
    // The last note ends at 0.33 + 0.40 = 0.73 s, the end of the buffer.
    constexpr Note notes[] = {
        {0.00, 0.11, 392.00}, {0.11, 0.11, 523.25}, {0.22, 0.11, 659.26}, {0.33, 0.40, 783.99}};
    Buffer buffer(samplesFor(0.73));
    for (const Note& note : notes) {
        // Comparing addresses picks out the fourth note, which alone gets the long release and the
        // vibrato.
        const bool last = &note == &notes[3];
        const double release = last ? 0.18 : 0.02;
        // Each note gets a new oscillator, so every note starts at phase 0.
        Oscillator oscillator;
        const std::size_t end = std::min(buffer.size(), samplesFor(note.start + note.length));
        for (std::size_t i = samplesFor(note.start); i < end; ++i) {
            const double t = timeAt(i) - note.start;
            // A 15 ms S-curve rise, times a level that starts at 1.0 and settles to 0.85 with a 50
            // ms time constant. The release factor then reaches 0 exactly at the end of the note.
            double envelope = smoothStep(t / 0.015) * (0.85 + 0.15 * std::exp(-t / 0.05));
            envelope *= smoothStep((note.length - t) / release);
            const double vibrato =
                last ? 0.006 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.15) : 0.0;
            const double phase = oscillator.step(note.frequency * (1.0 + vibrato));
            double value = 0.0;
            // Harmonic k is weighted by 1/k and by the envelope raised to 1 + 0.25(k − 1). At
            // envelope 0.5 the fundamental gets 0.5, while the seventh gets 0.5^2.5/7 ≈ 0.025, so
            // quiet moments sound duller.
            for (int k = 1; k <= 7; ++k)
                value += std::pow(envelope, 1.0 + 0.25 * (k - 1)) / k * std::sin(k * phase);
            buffer[i] += value;
        }
    }
    return buffer;
}

// A soft heel-and-toe: muffled noise over a low, quickly falling thump.
Buffer footstep()
{
    Buffer buffer(samplesFor(0.08));
    Noise noise(0x6d6f7665u);
    LowPass first(650.0), second(650.0);
    Oscillator thump;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double t = timeAt(i);
        // Two strikes 32 ms apart, the second one at 60% strength.
        const double steps = strike(t, 0.004, 0.014) + 0.6 * strike(t - 0.032, 0.004, 0.012);
        // Two low-passes in series cut the high end more steeply than one would, and the factor 6
        // restores the level that the filtering removes.
        const double scuff = 6.0 * second(first(noise.next())) * steps;
        const double body = std::sin(thump.step(glide(140.0, 80.0, t, 0.02)));
        buffer[i] = scuff + 0.7 * body * steps;
    }
    return buffer;
}

// A dull bump: a low, falling tone with a muffled knock at its start.
Buffer bump()
{
    Buffer buffer(samplesFor(0.23));
    Noise noise(0x6e6f6d76u);
    LowPass muffle(300.0);
    Oscillator tone;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double t = timeAt(i);
        const double phase = tone.step(glide(150.0, 70.0, t, 0.05));
        const double body = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase);
        // The knock has a short strike of its own on top of the muffled noise.
        const double knock = 5.0 * muffle(noise.next()) * strike(t, 0.002, 0.012);
        buffer[i] = body * strike(t, 0.006, 0.07) + knock;
    }
    return buffer;
}

// A metallic snap: a sharp click, a falling chirp, and the inharmonic ring of
// a struck steel bar.
Buffer snap()
{
    Buffer buffer(samplesFor(0.45));
    Noise noise(0x74726170u);
    LowPass body(2000.0);
    Oscillator chirp;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double t = timeAt(i);
        const double white = noise.next();
        // Subtracting the low-passed noise from the noise leaves only its part above about 2 kHz.
        const double click = (white - body(white)) * strike(t, 0.0005, 0.004);
        const double snap =
            std::sin(chirp.step(glide(3200.0, 700.0, t, 0.01))) * strike(t, 0.001, 0.015);
        buffer[i] = 1.2 * click + 0.6 * snap;
    }
    // Five partials at these ratios to 620 Hz, each with its own level and decay, all starting at
    // 4 ms.
    constexpr double ratios[] = {1.0, 2.32, 4.25, 6.63, 9.38};
    constexpr double amplitudes[] = {0.9, 0.7, 0.5, 0.35, 0.25};
    constexpr double decays[] = {0.16, 0.1, 0.07, 0.05, 0.035};
    for (std::size_t k = 0; k < std::size(ratios); ++k)
        addPartial(buffer, 0.004, 620.0 * ratios[k], amplitudes[k], decays[k]);
    return buffer;
}

// A thud: a low tone dropping fast under a short muffled smack.
Buffer thud()
{
    Buffer buffer(samplesFor(0.28));
    Noise noise(0x68697421u);
    LowPass muffle(1200.0);
    Oscillator tone;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double t = timeAt(i);
        const double body = std::sin(tone.step(glide(160.0, 60.0, t, 0.04)));
        const double smack = 3.0 * muffle(noise.next()) * strike(t, 0.002, 0.012);
        buffer[i] = body * strike(t, 0.003, 0.055) + smack;
    }
    return buffer;
}

// A heavier crunch: a deeper thud, a second blow, and gritty crackle, all
// driven into soft saturation.
Buffer crunch()
{
    Buffer buffer(samplesFor(0.28));
    Noise noise(0x6b696c6cu);
    LowPass grit(2500.0);
    Oscillator tone, second;
    double gate = 0.0;
    std::size_t grainLeft = 0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double t = timeAt(i);
        if (grainLeft == 0) {
            // Each grain lasts 3 to 10 ms, at least 66 samples, so grainLeft is never zero when it
            // is decremented. A grain has a 60% chance of a gate between 0.5 and 1; otherwise the
            // gate is 0.1.
            grainLeft = samplesFor(noise.uniform(0.003, 0.01));
            gate = noise.uniform(0.0, 1.0) < 0.6 ? noise.uniform(0.5, 1.0) : 0.1;
        }
        --grainLeft;
        const double thud =
            std::sin(tone.step(glide(110.0, 40.0, t, 0.05))) * strike(t, 0.003, 0.08);
        // The second blow begins at 90 ms, and its oscillator does not step before then, so it
        // starts at phase 0.
        const double after = t < 0.09 ? 0.0
                                      : std::sin(second.step(glide(90.0, 45.0, t - 0.09, 0.04))) *
                                            0.6 * strike(t - 0.09, 0.003, 0.05);
        const double crackle = 2.0 * grit(noise.next()) * gate * strike(t, 0.002, 0.05);
        // tanh keeps every sample within (−1, 1) and rounds off the peaks that the drive of 1.5
        // pushes up.
        buffer[i] = std::tanh(1.5 * (thud + after + crackle));
    }
    return buffer;
}

// A shimmering upward sweep: a detuned chorus with fast tremolo and a
// scattering of high sparkles.
Buffer shimmer()
{
    const double length = 0.42;
    Buffer buffer(samplesFor(length));
    constexpr double detunes[] = {1.0, 1.006, 0.994, 2.0};
    constexpr double levels[] = {1.0, 0.8, 0.8, 0.4};
    Oscillator voices[std::size(detunes)];
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double t = timeAt(i);
        // An exponential sweep from 500 Hz at t = 0 to 500 · 4.5 = 2250 Hz at the end.
        const double base = 500.0 * std::exp(std::log(4.5) * t / length);
        double value = 0.0;
        for (std::size_t v = 0; v < std::size(detunes); ++v)
            value += levels[v] * std::sin(voices[v].step(base * detunes[v]));
        // A 22 Hz tremolo that moves the gain between 1 and 0.55.
        const double tremolo = 1.0 - 0.45 * (0.5 + 0.5 * std::sin(kTwoPi * 22.0 * t));
        // The swell is zero at both ends and 1 at the middle of the sound.
        const double swell = std::pow(std::sin(kPi * t / length), 0.7);
        buffer[i] = value * tremolo * swell;
    }
    Noise noise(0x6d616769u);
    // The sparkles are drawn after the main loop: 14 decaying partials between 3 and 6 kHz, each
    // starting between 30 ms and 60 ms before the end.
    for (int s = 0; s < 14; ++s) {
        const double start = noise.uniform(0.03, length - 0.06);
        addPartial(buffer, start, noise.uniform(3000.0, 6000.0), 0.6, 0.008);
    }
    return buffer;
}

// Bubbles rising through liquid, then one low gulp.
Buffer gulp()
{
    Buffer buffer(samplesFor(0.68));
    Noise noise(0x706f7421u);
    for (int b = 0; b < 9; ++b) {
        // Bubbles start about 50 ms apart, with ±12 ms of jitter. Each one takes four noise draws
        // in a fixed order, so reordering the draws changes every later bubble.
        const double start = 0.03 + 0.05 * b + noise.uniform(-0.012, 0.012);
        const double pitch = noise.uniform(350.0, 750.0);
        const double amplitude = noise.uniform(0.6, 1.0);
        const double duration = noise.uniform(0.035, 0.05);
        Oscillator bubble;
        const std::size_t end = std::min(buffer.size(), samplesFor(start + duration));
        for (std::size_t i = samplesFor(start); i < end; ++i) {
            const double t = timeAt(i) - start;
            // Each bubble's pitch rises by 60% over its life, and fadeOut brings it down to zero
            // over its last 5 ms.
            const double frequency = pitch * (1.0 + 0.6 * t / duration);
            const double fadeOut = std::clamp((duration - t) / 0.005, 0.0, 1.0);
            buffer[i] +=
                amplitude * std::sin(bubble.step(frequency)) * strike(t, 0.002, 0.012) * fadeOut;
        }
    }
    const double gulpStart = 0.48;
    const double gulpLength = 0.18;
    Oscillator throat;
    LowPass muffle(900.0);
    for (std::size_t i = samplesFor(gulpStart); i < buffer.size(); ++i) {
        const double t = timeAt(i) - gulpStart;
        if (t > gulpLength)
            break;
        const double dip = std::sin(kPi * t / gulpLength);
        // The throat tone starts at 180 Hz, dips to 180 − 70 + 15 = 125 Hz at the middle, and ends
        // at 210 Hz.
        const double frequency = 180.0 - 70.0 * dip + 30.0 * t / gulpLength;
        const double phase = throat.step(frequency);
        // asin of a sine gives a triangle wave in [−1, 1], which the low-pass then softens.
        const double triangle = 2.0 / kPi * std::asin(std::sin(phase));
        buffer[i] += 1.6 * muffle(triangle) * std::pow(dip, 1.5);
    }
    return buffer;
}

// A bright two-strike chime, the second a fourth above the first.
Buffer chime()
{
    Buffer buffer(samplesFor(0.24));
    constexpr double ratios[] = {1.0, 2.0, 3.0, 4.2};
    constexpr double amplitudes[] = {1.0, 0.45, 0.25, 0.12};
    constexpr double decays[] = {0.12, 0.08, 0.05, 0.03};
    // Two strikes 60 ms apart, each made of four partials.
    for (const auto& [start, frequency] : {std::pair{0.0, 1568.0}, std::pair{0.06, 2093.0}})
        for (std::size_t k = 0; k < std::size(ratios); ++k)
            addPartial(buffer, start, frequency * ratios[k], amplitudes[k], decays[k]);
    return buffer;
}

// A slow falling lament: four legato notes stepping down, the last sinking a
// tone further while it fades, with a vibrato that deepens as it goes.
Buffer lament()
{
    const double length = 3.4;
    struct Note {
        double start, frequency;
    };
    constexpr Note notes[] = {{0.0, 440.0}, {0.75, 392.0}, {1.5, 349.23}, {2.25, 329.63}};
    Buffer buffer(samplesFor(length));
    Oscillator voice, undertone;
    // Per-sample coefficient for a 40 ms time constant. The pitch follows its target in log
    // frequency, so every glide takes the same time whatever the size of the step.
    const double glideRate = 1.0 - std::exp(-1.0 / (kRate * 0.04));
    // Each note swells a little as it starts; the level follows that target
    // smoothly, so a change of note never jumps.
    const double swellRate = 1.0 - std::exp(-1.0 / (kRate * 0.03));
    double level = 0.0;
    // Starts at the first note's pitch, so the sound does not open with a glide.
    double logFrequency = std::log(notes[0].frequency);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double t = timeAt(i);
        std::size_t current = 0;
        // Finds the last note whose start time is at or before t.
        while (current + 1 < std::size(notes) && t >= notes[current + 1].start)
            ++current;
        const Note& note = notes[current];
        const double sinceNote = t - note.start;
        double target = std::log(note.frequency);
        // On the last note, the log target falls steadily and reaches the full drop by the end of
        // the buffer.
        if (current + 1 == std::size(notes))
            target += std::log(293.66 / 329.63) * std::min(1.0, sinceNote / (length - note.start));
        logFrequency += glideRate * (target - logFrequency);
        const double vibrato = 0.006 * (t / length) * std::sin(kTwoPi * 5.0 * t);
        const double frequency = std::exp(logFrequency) * (1.0 + vibrato);
        const double phase = voice.step(frequency);
        const double tone = std::sin(phase) + 0.35 * std::sin(2 * phase) +
                            0.15 * std::sin(3 * phase) + 0.08 * std::sin(4 * phase) +
                            0.3 * std::sin(undertone.step(frequency / 2));
        // The level heads for 0.8, plus an extra 0.25 that decays over 250 ms after each note
        // start, so the target is 1.05 at every onset.
        level += swellRate * (0.8 + 0.25 * std::exp(-sinceNote / 0.25) - level);
        // The level sinks by 30% over the whole sound, and the final 0.9 s adds a linear fade that
        // reaches zero at the end.
        double envelope = level * (1.0 - 0.3 * t / length);
        envelope *= std::clamp((length - t) / 0.9, 0.0, 1.0);
        buffer[i] = tone * envelope;
    }
    return buffer;
}

} // namespace

// The seconds here match the buffer length that each maker allocates.
const std::array<SoundEntry, 10>& soundTable()
{
    static constexpr std::array<SoundEntry, 10> table = {{{"begin", 0.73},
                                                          {"move", 0.08},
                                                          {"nomove", 0.23},
                                                          {"trap", 0.45},
                                                          {"hit", 0.28},
                                                          {"kill", 0.28},
                                                          {"magic", 0.42},
                                                          {"potion", 0.68},
                                                          {"special", 0.24},
                                                          {"end", 3.40}}};
    return table;
}

std::vector<std::int16_t> synthesise(std::string_view name)
{
    using Maker = Buffer (*)();
    // The names must match soundTable; a name found only there would synthesise as empty and fail
    // the tests.
    static constexpr std::pair<std::string_view, Maker> makers[] = {
        {"begin", fanfare}, {"move", footstep}, {"nomove", bump},   {"trap", snap},
        {"hit", thud},      {"kill", crunch},   {"magic", shimmer}, {"potion", gulp},
        {"special", chime}, {"end", lament}};
    for (const auto& [makerName, maker] : makers)
        if (makerName == name)
            return finish(maker());
    // An unknown name, including the empty string, gives no samples.
    return {};
}

// A 44-byte header followed by the data: 1764 samples give dataSize 3528, a RIFF size of 3564 and
// a file of 3572 bytes.
std::string encodeWav(const std::vector<std::int16_t>& samples)
{
    std::string bytes;
    // Writes the least significant byte first, as RIFF requires.
    const auto put16 = [&bytes](std::uint32_t value) {
        bytes.push_back(static_cast<char>(value & 0xff));
        bytes.push_back(static_cast<char>((value >> 8) & 0xff));
    };
    const auto put32 = [&put16](std::uint32_t value) {
        put16(value & 0xffff);
        put16(value >> 16);
    };
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    bytes += "RIFF";
    put32(36 + dataSize);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(kSampleRate);
    put32(kSampleRate * 2); // bytes per second
    put16(2);               // bytes per frame
    put16(16);              // bits per sample
    bytes += "data";
    put32(dataSize);
    for (std::int16_t sample : samples)
        put16(static_cast<std::uint16_t>(sample));
    return bytes;
}

} // namespace gloam::soundsynth
