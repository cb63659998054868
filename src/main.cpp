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
