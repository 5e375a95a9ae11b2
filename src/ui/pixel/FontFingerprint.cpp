/*
 * Builds a text fingerprint of the files that font drawing depends on, using only the file system
 * and the loaded-library list. fontFingerprint() gathers the places: fixed system paths, the
 * user's fontconfig files, and the Qt, FreeType and fontconfig libraries loaded in the process.
 * fingerprintOf() then writes a line for each through describe(), recursing into folders.
 */
#include "ui/pixel/FontFingerprint.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <link.h>
#include <system_error>

namespace gloam {

namespace fs = std::filesystem;

namespace {

void describe(std::string& out, const std::string& name, const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    out += name;
    // Errors do not fail the fingerprint: a path that cannot be read is written as absent.
    if (error || !fs::exists(status)) {
        out += " absent\n";
        return;
    }
    const auto changed = fs::last_write_time(path, error).time_since_epoch().count();
    if (fs::is_directory(status)) {
        out += " folder " + std::to_string(changed) + '\n';
        std::vector<fs::path> entries;
        for (const fs::directory_entry& entry : fs::directory_iterator(path, error))
            entries.push_back(entry.path());
        // Sorting keeps the lines independent of the order in which the folder lists its entries.
        std::sort(entries.begin(), entries.end());
        for (const fs::path& entry : entries)
            describe(out, name + '/' + entry.filename().string(), entry);
        return;
    }
    const auto size = fs::file_size(path, error);
    // A size that cannot be read is written as 0.
    out += ' ' + std::to_string(error ? 0 : size) + ' ' + std::to_string(changed) + '\n';
}

// The shared libraries the text passes through, as loaded.
int addLibrary(dl_phdr_info* info, size_t, void* data)
{
    auto* places = static_cast<std::vector<FontPlace>*>(data);
    const std::string path = info->dlpi_name ? info->dlpi_name : "";
    const std::string file = fs::path(path).filename().string();
    for (const char* library : {"libQt6Gui.so", "libfreetype.so", "libfontconfig.so"})
        if (file.rfind(library, 0) == 0)
            places->push_back({library, path});
    return 0;
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string fingerprintOf(const std::vector<FontPlace>& places)
{
    std::string out;
    for (const FontPlace& place : places)
        describe(out, place.name, place.path);
    return out;
}

std::string fontFingerprint()
{
    for (const char* redirect : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        if (!environment(redirect).empty())
            return {};
    std::vector<FontPlace> places = {
        {"tahoma.ttf", "/usr/share/wine/fonts/tahoma.ttf"},
        {"tahomabd.ttf", "/usr/share/wine/fonts/tahomabd.ttf"},
        {"fonts.conf", "/etc/fonts/fonts.conf"},
        {"conf.d", "/etc/fonts/conf.d"},
    };
    const fs::path home = environment("HOME");
    std::string config = environment("XDG_CONFIG_HOME");
    // With XDG_CONFIG_HOME unset this falls back to HOME/.config, or to the relative .config when
    // HOME is unset too.
    const fs::path configHome = config.empty() ? home / ".config" : fs::path(config);
    places.push_back({"user fontconfig", configHome / "fontconfig"});
    if (!home.empty()) {
        places.push_back({"user .fonts.conf", home / ".fonts.conf"});
        places.push_back({"user .fonts.conf.d", home / ".fonts.conf.d"});
    }
    // The matching libraries go after the fixed places, in the order they are loaded.
    dl_iterate_phdr(addLibrary, &places);
    return std::string("Qt ") + qVersion() + '\n' + fingerprintOf(places);
}

} // namespace gloam
