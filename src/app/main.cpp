// Gloamreach: cross a dungeon of 5 x 5 rooms from west to east in ten minutes.
#include "app/WindowModule.h"
#include "ui/cli/CommandLine.h"

int main(int argc, char* argv[])
{
    // --help, --version, --scores, --stats, the replay commands and bad
    // arguments end here, before any window library is loaded.
    gloam::WindowRequest request;
    if (const auto status = gloam::runCommandLine(argc, argv, request))
        return *status;
    return gloam::runWindowSide(argc, argv, request);
}
