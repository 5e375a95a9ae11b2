// The three commands of the simulator, each writing its JSON lines to out.
#pragma once

#include "Options.h"

#include <iosfwd>
#include <string_view>

namespace gloam::sim {

// Each returns the program's exit status; a failed write to out ends the run
// with a line on err and status 1.
int RunDungeons(const Options& options, std::string_view gameData, std::ostream& out,
                std::ostream& err);
int RunPlay(const Options& options, std::string_view gameData, std::ostream& out,
            std::ostream& err);
// Lines longer than ScriptSession::MaxLineBytes are refused unread.
int RunScript(const Options& options, std::string_view gameData, std::istream& in,
              std::ostream& out, std::ostream& err);
// Plays each replay of options.files ("-" reads in) and prints its verdict.
int RunVerify(const Options& options, std::string_view gameData, std::istream& in,
              std::ostream& out, std::ostream& err);

} // namespace gloam::sim
