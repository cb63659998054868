// The program's one launch from start to end: the window, the guard that
// keeps a second launch out of the directory, the launch, the idle window,
// and how the program ends, whatever ends it.
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "platform/files.h"
#include "platform/launch_guard.h"
#include "platform/window.h"
#include "run/run.h"

namespace {

// Set once this launch has made its last change to the drive.
bool gFinished = false;

// The working directory, held while the launch works; gLetGo once the
// launch has let it go (the lock may be missing where none can be taken).
LaunchGuard gGuard;
bool gLetGo = false;

const char* const kOutOfMemory = "ERROR - Out of memory.";

// Shows one box that ends the launch.  When it cannot be shown (no memory
// left to build its text) an error still names itself, piece by piece, on
// standard error.
void ShowLastBox(const char* text, const char* detail = "") {
    const bool error = std::strncmp(text, "ERROR", 5) == 0;
    try {
        MsgBox(std::string(text) + detail);
        return;
    } catch (...) {
    }
    if (!error) return;
    std::fputs(text, stderr);
    std::fputs(detail, stderr);
    std::fputc('\n', stderr);
}

// The launch is over.  Every record held in memory is written out, then the
// working directory is let go, and only then are the last boxes shown: those
// the launch ended at, then the failure's own made of `text` and `detail`
// (none when empty).  So a box left waiting holds up no later launch, and
// nothing of this launch is written once another may have begun.  A launch
// that has already failed has shown, or is about to show, its one error: a
// write-out that fails now adds no second one.  Gives the exit status, 1
// when a box begins "ERROR".
int EndLaunch(int status, const char* text = "", const char* detail = "") {
    try {
        std::string failed;
        if (!FlushAllFiles(&failed) && status == 0) {
            std::fputs("ERROR - Cannot write file ", stderr);
            std::fputs(failed.c_str(), stderr);
            std::fputs(".\n", stderr);
            status = 1;
        }
    } catch (...) {
        if (status == 0 && !gFinished) {
            std::fputs(kOutOfMemory, stderr);
            std::fputc('\n', stderr);
            status = 1;
        }
    }
    gGuard.Release();
    gLetGo = false;  // no launch holds anything now
    for (const std::string& box : TakeEndingBoxes()) {
        if (box.rfind("ERROR", 0) == 0) status = 1;
        ShowLastBox(box.c_str());
    }
    if (*text) ShowLastBox(text, detail);
    return status;
}

// A failure the program did not expect ends it as an error, with one line
// naming it.  Once the launch is finished nothing is shown, and the launch
// keeps its status.
int EndOnFailure(const char* text, const char* detail = "") {
    return gFinished ? EndLaunch(0) : EndLaunch(1, text, detail);
}

}  // namespace

void NoteLaunchFinished() { gFinished = true; }

void TakeDirectoryOrEnd() {
    if (!gGuard.Take()) EndAtBox("ERROR - Another launch is running in this directory.");
    gLetGo = false;
}

bool DirectoryLetGo() { return gLetGo; }

void EndLaunchWork() {
    if (gLetGo) return;
    std::string failed;
    if (!FlushAllFiles(&failed)) FailWrite(failed);
    NoteCounterLeft();
    gGuard.Release();
    gLetGo = true;
}

void ForgetLaunchEnd() {
    gFinished = false;
    gLetGo = false;
    TakeEndingBoxes();
}

int RunProgram(std::unique_ptr<AppWindow> (*makeWindow)()) {
    ForgetLaunchEnd();
    try {
        InstallWindow(makeWindow());
        MainWindow().onStop = [] { Form1::Command1_Click(); };
        TakeDirectoryOrEnd();
        Form1::Form_Load();
        // The next launch may begin while this window stays idle.
        EndLaunchWork();
        MainWindow().StayIdle();
        // The window closed after the launch stopped at an error message (the
        // fallback folder's 31-symbols check): the program ends with status 1.
        return EndLaunch(MainWindow().lastWasErrorBox ? 1 : 0);
    } catch (const ProgramEnd& end) {
        ProgramEndCaught();
        // An "ERROR" box shown before the end (the fallback folder's
        // 31-symbols check, then Stop on the idle window) keeps it a failure;
        // so does one asked for while the end unwound (EndLaunch).
        const int status = MainWindow().lastWasErrorBox ? 1 : end.exitCode;
        return EndLaunch(status);
    } catch (const std::bad_alloc&) {
        return EndOnFailure(kOutOfMemory);
    } catch (const std::exception& failure) {
        return EndOnFailure("ERROR - ", failure.what());
    } catch (...) {
        return EndOnFailure("ERROR - Unexpected failure.");
    }
}
