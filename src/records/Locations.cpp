/*
 * Works out where the store lives, the default player name and UTC time text, from the
 * environment, the passwd database and the C time functions. environment treats an unset variable
 * as empty, and formatUtc serves both utcDate and utcStamp.
 */
#include "records/Locations.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace gloam::records {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to callers.
    return value ? value : "";
}

bool isAbsolute(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

std::string formatUtc(std::int64_t time, const char* format)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm parts{};
    // gmtime_r fails for a time it cannot convert, giving an empty string.
    if (!gmtime_r(&t, &parts))
        return {};
    char text[32] = {};
    // strftime returns 0 when the text does not fit, which also gives an empty string.
    const std::size_t length = std::strftime(text, sizeof text, format, &parts);
    return {text, length};
}

} // namespace

std::string defaultDataFolder()
{
    std::string base = environment("XDG_DATA_HOME");
    if (!isAbsolute(base)) {
        const std::string home = environment("HOME");
        if (!isAbsolute(home))
            return {};
        base = home + "/.local/share";
    }
    // Trailing slashes are trimmed, so "/data/" gives "/data/gloamreach".
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/gloamreach";
}

std::string defaultPlayerName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf can answer -1 when there is no fixed limit; anything under 1024 falls back to 16384
    // bytes.
    if (size < 1024)
        size = 16384;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        if (found->pw_gecos) {
            std::string fullName = found->pw_gecos;
            // Keeps the GECOS text before its first comma; a name made only of spaces falls
            // through to the login name.
            fullName = fullName.substr(0, fullName.find(','));
            if (fullName.find_first_not_of(' ') != std::string::npos)
                return fullName;
        }
        if (found->pw_name && *found->pw_name)
            return found->pw_name;
    }
    if (std::string user = environment("USER"); !user.empty())
        return user;
    return "Player";
}

std::string utcDate(std::int64_t time)
{
    return formatUtc(time, "%Y-%m-%d");
}

std::string utcStamp(std::int64_t time)
{
    return formatUtc(time, "%Y%m%d-%H%M%S");
}

std::int64_t now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace gloam::records
