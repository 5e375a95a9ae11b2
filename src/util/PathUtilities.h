// File path routines of the utility module.  Paths are written the Windows
// way, with a backslash between folder and name; surrounding double quotes
// are taken off before a path is taken apart.
#pragma once

#include <string>
#include <string_view>

namespace gloam {

// The name after the last backslash; the whole path when it has none.
std::string FileNameOfPath(std::string_view path);

// The path up to its last backslash, which is left out; "." for a bare name.
std::string FolderOfPath(std::string_view path);

// The name, followed by "." and the extension when it has no "." anywhere
// (a "." in a folder name counts too).
std::string WithDefaultExtension(std::string_view name, std::string_view extension);

// The folder and the name joined by one backslash; none is added when the
// folder already ends with one.
std::string JoinPath(std::string_view name, std::string_view folder);

// The path up to its last ".", which is left out; the path itself when it
// has none.
std::string WithoutExtension(std::string_view path);

} // namespace gloam
