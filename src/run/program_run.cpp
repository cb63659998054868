// The program's one launch from start to end: the window, the guard that
// keeps a second launch out of the directory, the launch, the idle window,
// and how the program ends, whatever ends it.
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "platform/files.h"
#include "platform/launch_guard.h"
#include "platform/window.h"
#include "run/run.h"

namespace {

// Set once this launch has stored the folder counter.
bool gFolderStored = false;

// The working directory, held while the launch works.
LaunchGuard gGuard;

const char* const kOutOfMemory = "ERROR - Out of memory.";

// A failure the program did not expect ends it as an error, with one line
// naming it: in the window's message box, or written to standard error piece
// by piece when even that fails (no memory left to build the text).  Once the
// counter was stored the folder is finished: nothing is shown, and the
// launch keeps its status.  Gives the exit status.
int EndOnFailure(const char* text, const char* detail = "") {
    if (gFolderStored) return 0;
    try {
        MsgBox(std::string(text) + detail);
        return 1;
    } catch (...) {
    }
    std::fputs(text, stderr);
    std::fputs(detail, stderr);
    std::fputc('\n', stderr);
    return 1;
}

}  // namespace

void NoteFolderStored() { gFolderStored = true; }

void EndLaunchWork() {
    std::string failed;
    if (!FlushAllFiles(&failed)) FailWrite(failed);
    gGuard.Release();
}

int RunProgram(std::unique_ptr<AppWindow> (*makeWindow)()) {
    gFolderStored = false;
    // However the program ends, the directory is let go once the last
    // records are written out.
    struct ReleaseAtEnd {
        ~ReleaseAtEnd() { gGuard.Release(); }
    } releaseAtEnd;
    int status = 0;
    try {
        InstallWindow(makeWindow());
        MainWindow().onStop = [] { Form1::Command1_Click(); };
        if (!gGuard.Take()) {
            MsgBox("ERROR - Another launch is running in this directory.");
            EndProgram();
        }
        Form1::Form_Load();
        // The next launch may begin while this window stays idle.
        EndLaunchWork();
        MainWindow().StayIdle();
        // The window closed after the launch stopped at an error message (the
        // fallback folder's 31-symbols check): the program ends with status 1.
        if (MainWindow().lastWasErrorBox) status = 1;
    } catch (const ProgramEnd& end) {
        ProgramEndCaught();
        status = end.exitCode;
        // An error shown while the end unwound (a record kept on the way out
        // that could not be written) still makes it a failure.
        if (MainWindow().lastWasErrorBox) status = 1;
    } catch (const std::bad_alloc&) {
        status = EndOnFailure(kOutOfMemory);
    } catch (const std::exception& failure) {
        status = EndOnFailure("ERROR - ", failure.what());
    } catch (...) {
        status = EndOnFailure("ERROR - Unexpected failure.");
    }
    // The records held in memory are written out however the launch ended;
    // the counter was stored only if the folder was finished.  A launch that
    // has already failed has shown its one error: a write-out that fails now
    // adds no second one.
    try {
        std::string failed;
        if (!FlushAllFiles(&failed) && status == 0) {
            std::fputs("ERROR - Cannot write file ", stderr);
            std::fputs(failed.c_str(), stderr);
            std::fputs(".\n", stderr);
            status = 1;
        }
    } catch (...) {
        if (status == 0 && !gFolderStored) {
            std::fputs(kOutOfMemory, stderr);
            std::fputc('\n', stderr);
            status = 1;
        }
    }
    return status;
}
