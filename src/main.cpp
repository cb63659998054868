// flagrank: one launch over one stock data folder, run in the directory that
// holds the drive folder "c".
#include <cstring>
#include <iostream>

#include "platform/window.h"
#include "run/run.h"

namespace {

// Printed whole in two places: to standard output for --help, and to standard error after the
// message about a wrong argument.
const char* const kUsage =
    "Usage: flagrank\n"
    "Takes no arguments.  Run it in the directory that holds the drive folder c/\n"
    "(a path C:\\a\\b means c/a/b there).\n"
    "\n"
    "One launch screens one stock data folder: the folder named in\n"
    "c/halvoran/which.txt, else the next entry of c/halvoran/folders.txt after the\n"
    "counter in c/halvoran/folderkt.txt, else the fallback of c/windows/halvcomm.ini.\n"
    "It reads the folder's master list, dates, DJI and stock histories, rewrites the\n"
    "folder's lists, records, rankings and reports, and then stores the counter.\n"
    "\n"
    "With an X display it opens its window; without one it runs in the console:\n"
    "status lines go to standard output, messages to standard error, and Ctrl-C\n"
    "stops the launch at its next event point.\n"
    "\n"
    "One launch runs in a directory at a time: a launch started while another\n"
    "runs there ends at once with an error.\n"
    "\n"
    "Exit status: 0 when the launch ends normally, 1 when it ends on an error\n"
    "(the counter is then not stored), 2 for a wrong argument.\n";

}  // namespace

int main(int argc, char** argv) {
    // Arguments are checked before anything is read or written.
    if (argc > 1) {
        // Only a lone "--help" is accepted; "--help" followed by anything else falls through to
        // the error below.
        if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
            std::cout << kUsage;
            return 0;
        }
        // The first argument is named even when a later one is the wrong one: "flagrank --help x"
        // reports '--help'.
        std::cerr << "flagrank: unexpected argument '" << argv[1] << "'\n" << kUsage;
        return 2;
    }

    // The launch's own result becomes the exit status; the window maker is handed over uncalled,
    // for the launch to use.
    return RunProgram(MakeDefaultWindow);
}
