// The three commands of the simulator, each writing its JSON lines to out.
#pragma once

#include "Options.h"

#include <iosfwd>
#include <string_view>

namespace gloam::sim {

// Each returns the program's exit status.
int RunDungeons(const Options& options, std::string_view gameData, std::ostream& out,
                std::ostream& err);
int RunPlay(const Options& options, std::string_view gameData, std::ostream& out,
            std::ostream& err);
int RunScript(const Options& options, std::string_view gameData, std::istream& in,
              std::ostream& out);

} // namespace gloam::sim
