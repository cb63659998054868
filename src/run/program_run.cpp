// The program's one launch from start to end: the window, the launch with
// the working directory held, the idle window, and how the program ends,
// whatever ends it.
#include <exception>

#include "platform/window.h"
#include "run/launch_life.h"
#include "run/run.h"

int RunProgram(std::unique_ptr<AppWindow> (*makeWindow)()) {
    LaunchLife& launch = TheLaunch();
    launch.Begin();
    try {
        CatchProgramEnd([&] {
            InstallWindow(makeWindow());
            MainWindow().onStop = [] { Form1::Command1_Click(); };
            launch.Take();
            Form1::Form_Load();
            // The next launch may begin while this window stays idle.
            launch.LetGo();
            MainWindow().StayIdle();
        });
        return launch.End();
    } catch (...) {
        return launch.EndOnFailure(std::current_exception());
    }
}
