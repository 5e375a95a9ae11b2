/*
 * Takes Windows-style paths apart and puts them together. Each routine strips surrounding quotes
 * with Unquote and finds backslashes and dots through the 1-based positions of PositionOf and
 * LastPos, where 0 means none.
 */
#include "util/PathUtilities.h"

#include "util/TextUtilities.h"

namespace gloam {

std::string FileNameOfPath(std::string_view path)
{
    const std::string unquoted = Unquote(path);
    const std::int32_t slash = LastPos(unquoted, "\\");
    // slash is the 1-based position of the backslash, which is also the 0-based index just after
    // it: for "a\b.txt" it is 2, giving "b.txt".
    return slash == 0 ? unquoted : unquoted.substr(static_cast<std::size_t>(slash));
}

std::string FolderOfPath(std::string_view path)
{
    if (CountOccurrences(path, "\\") == 0)
        return ".";
    const std::string unquoted = Unquote(path);
    // A path whose only backslash comes first gives the empty folder: for "\b" the position is 1
    // and no character is kept.
    return unquoted.substr(0, static_cast<std::size_t>(LastPos(unquoted, "\\") - 1));
}

std::string WithDefaultExtension(std::string_view name, std::string_view extension)
{
    std::string result = Unquote(name);
    if (PositionOf(name, ".") == 0) {
        result += '.';
        result += extension;
    }
    return result;
}

std::string JoinPath(std::string_view name, std::string_view folder)
{
    std::string result = Unquote(folder);
    if (result.empty() || result.back() != '\\')
        result += '\\';
    result += Unquote(name);
    return result;
}

std::string WithoutExtension(std::string_view path)
{
    const std::string unquoted = Unquote(path);
    if (PositionOf(path, ".") == 0)
        return unquoted;
    const std::int32_t dot = LastPos(unquoted, ".");
    return dot == 0 ? unquoted : unquoted.substr(0, static_cast<std::size_t>(dot - 1));
}

} // namespace gloam
