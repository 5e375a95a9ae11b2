// Writes the game's ten sounds as WAV files into the given folder.
#include "SoundSynth.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

// Takes exactly one argument, the output folder; any other count prints the usage and exits with
// 2.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error_code form does not throw; a folder that cannot be created shows up later as a
    // failed write.
    std::filesystem::create_directories(folder, error);
    for (const auto& entry : gloam::soundsynth::soundTable()) {
        const auto samples = gloam::soundsynth::synthesise(entry.name);
        const std::filesystem::path file = folder / (std::string(entry.name) + ".wav");
        // trunc replaces any earlier file of the same name.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        const std::string bytes = gloam::soundsynth::encodeWav(samples);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Catches a failed open as well as a failed write; the first failure ends the run with 1,
        // and later sounds are not written.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        // One line per sound, for example "move 1764 samples 0.080 s".
        std::printf("%-8s %6zu samples %5.3f s\n", std::string(entry.name).c_str(), samples.size(),
                    static_cast<double>(samples.size()) / gloam::soundsynth::kSampleRate);
    }
    return 0;
}
