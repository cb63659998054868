// The program's one launch from start to end: the window, the launch, the
// idle window, and how the program ends, whatever ends it.
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "platform/files.h"
#include "platform/window.h"
#include "run/run.h"

namespace {

// The one line of a failure the program did not expect: in the window's
// message box, or on standard error when even that fails (no memory left).
void ShowFailure(const char* text) {
    try {
        MsgBox(text);
        return;
    } catch (...) {
    }
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
}

}  // namespace

int RunProgram(std::unique_ptr<AppWindow> (*makeWindow)()) {
    int status = 0;
    try {
        InstallWindow(makeWindow());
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
    } catch (const std::bad_alloc&) {
        ShowFailure("ERROR - Out of memory.");
        status = 1;
    } catch (const std::exception& failure) {
        ShowFailure(("ERROR - " + std::string(failure.what())).c_str());
        status = 1;
    } catch (...) {
        ShowFailure("ERROR - Unexpected failure.");
        status = 1;
    }
    // The records held in memory are written out however the launch ended;
    // the counter was stored only if the folder was finished.
    try {
        std::string failed;
        if (!FlushAllFiles(&failed)) {
            std::fputs(("ERROR - Cannot write file " + failed + ".\n").c_str(), stderr);
            status = 1;
        }
    } catch (...) {
        std::fputs("ERROR - Out of memory.\n", stderr);
        status = 1;
    }
    return status;
}
