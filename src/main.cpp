// flagrank: one launch over one stock data folder, run in the directory that
// holds the drive folder "c".
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/files.h"
#include "platform/window.h"
#include "run/run.h"

namespace {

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
    "Exit status: 0 when the launch ends normally, 1 when it ends on an error\n"
    "(the counter is then not stored), 2 for a wrong argument.\n";

}  // namespace

int main(int argc, char** argv) {
    // Arguments are checked before anything is read or written.
    if (argc > 1) {
        if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
            std::cout << kUsage;
            return 0;
        }
        std::cerr << "flagrank: unexpected argument '" << argv[1] << "'\n" << kUsage;
        return 2;
    }

    int status = 0;
    try {
        InstallWindow(MakeDefaultWindow());
        MainWindow().onStop = [] { Form1::Command1_Click(); };
        Form1::Form_Load();
        MainWindow().StayIdle();
        // The window closed after the launch stopped at an error message (the
        // fallback folder's 31-symbols check): the program ends with status 1.
        if (MainWindow().lastWasErrorBox) status = 1;
    } catch (const ProgramEnd& end) {
        status = end.exitCode;
        // An error shown while the end unwound (a record kept on the way out
        // that could not be written) still makes it a failure.
        if (MainWindow().lastWasErrorBox) status = 1;
    }
    std::string failed;
    if (!FlushAllFiles(&failed)) {
        std::cerr << "ERROR - Cannot write file " << failed << "." << std::endl;
        status = 1;
    }
    return status;
}
