// Finds and loads the window side (see WindowEntry.h): beside the program in
// the build tree, and under the library folder once installed, at the same
// path relative to the program either way.
#pragma once

#include "ui/cli/CommandLine.h"

namespace gloam {

// Loads the window module and hands it the request; its exit status.  A
// module that is missing or broken ends the program with one line on
// standard error and status 1.
int runWindowSide(int argc, char* argv[], WindowRequest& request);

} // namespace gloam
