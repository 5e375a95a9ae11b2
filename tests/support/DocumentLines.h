// The game data document's lines: CR LF ends each one, as the loader reads
// it.  The data tests take a document apart and put it back together.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace gloam {

// Every line without its CR LF; a document ending in CR LF ends in an empty
// line, so joinLines gives the same bytes back.
inline std::vector<std::string> splitLines(const std::string& document)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = document.find("\r\n"); end != std::string::npos;
         end = document.find("\r\n", start)) {
        lines.push_back(document.substr(start, end - start));
        start = end + 2;
    }
    lines.push_back(document.substr(start));
    return lines;
}

inline std::string joinLines(const std::vector<std::string>& lines)
{
    std::string document;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            document += "\r\n";
        document += lines[i];
    }
    return document;
}

} // namespace gloam
