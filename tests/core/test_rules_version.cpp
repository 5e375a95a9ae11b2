// A change to the golden references is a change of the rules: RulesVersion
// must be bumped with it (and RulesGoldenHash recorded anew), or replays of
// the old rules would be played back wrongly instead of being refused.
#include "core/RulesVersion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace gloam {
namespace {

TEST(RulesVersionTest, GoldenReferencesAreThoseOfThisVersion)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(GLOAM_GOLDEN_DIR))
        if (entry.path().extension() == ".out")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    };
    for (const auto& file : files) {
        for (const char c : file.filename().string())
            add(static_cast<unsigned char>(c));
        add(0);
        std::ifstream in(file, std::ios::binary);
        for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>();
             ++it)
            add(static_cast<unsigned char>(*it));
    }
    std::ostringstream shown;
    shown << std::hex << "0x" << hash;
    EXPECT_EQ(hash, RulesGoldenHash)
        << "The golden references changed: if a rule or a draw changed, bump RulesVersion in "
           "src/core/RulesVersion.h and set RulesGoldenHash to "
        << shown.str();
}

} // namespace
} // namespace gloam
