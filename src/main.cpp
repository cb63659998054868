// flagrank: one launch over one stock data folder, run in the directory that
// holds the drive folder "c".
#include <cstdio>
#include <iostream>

#include "platform/files.h"
#include "platform/window.h"
#include "run/run.h"

int main() {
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
    }
    std::string failed;
    if (!FlushAllFiles(&failed)) {
        std::cerr << "ERROR - Cannot write file " << failed << "." << std::endl;
        status = 1;
    }
    return status;
}
