// The one door between the program and its window side.  The program itself
// answers the command line with Qt Core alone; everything that needs a window
// library (the game, a run card) is built as a module of its own, loaded only
// then, so that the command-line modes never pay for loading Qt Widgets.
#pragma once

#include "ui/cli/CommandLine.h"

namespace gloam {

// The entry point's name in the module, and its type: the program's
// arguments and what the command line left to the window side; returns the
// program's exit status.
inline constexpr const char* WindowEntryName = "gloamreachWindowMain";
using WindowEntry = int (*)(int argc, char* argv[], WindowRequest* request);

} // namespace gloam
