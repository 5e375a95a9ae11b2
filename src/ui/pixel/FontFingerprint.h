// What the look of the game's text on this machine depends on, read without
// starting the font configuration: the Qt, FreeType and fontconfig libraries
// the program runs with, the metric-compatible faces the game loads itself,
// and every fontconfig configuration file, each as its size and time of
// change.  Text drawn on a machine whose fingerprint equals the one taken
// where glyphs were made comes out the same, glyph for glyph.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace gloam {

// A file or folder the look depends on, under a name that is the same for
// every user (a user's configuration is named by its role, not its path).
struct FontPlace {
    std::string name;
    std::filesystem::path path;
};

// One line per place: its name and size and time of change, "absent" when
// it is missing; a folder lists its entries (links followed) by name.
std::string fingerprintOf(const std::vector<FontPlace>& places);

// The fingerprint of this machine and user.  Empty, so it never matches,
// when the font configuration is redirected through the environment.
std::string fontFingerprint();

} // namespace gloam
