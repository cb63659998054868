// The one launch of this program, its state and the moments of its life in
// one place: the working directory taken, the launch finished (its last
// change to the drive made), its work done and the directory let go (the
// window idle, or a box that ends it waiting), and the program's end.  The
// end's own mechanics, which every layer calls (the end at a box, the boxes
// waiting), belong to the window layer.
#pragma once

#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/launch_guard.h"

// The folder counter: the one file a launch leaves for the next.
inline constexpr const char* kCounterFile = "c:\\halvoran\\folderkt.txt";
// The failure of a program that has run out of memory.
inline constexpr const char* kOutOfMemory = "ERROR - Out of memory.";

class LaunchLife {
public:
    // Forgets how an earlier launch of this process went: none has taken the
    // directory, finished or let it go, and no box waits to be shown.
    // RunProgram begins with it, and so does a test that runs a launch's
    // steps without it.
    void Begin();
    // Taken: the launch holds the working directory.  While another launch
    // holds it, the program ends at "ERROR - Another launch is running in
    // this directory." before any file of the drives is looked at.
    void Take();
    // Finished: the launch has made its last change to the drive (for a
    // folder of the list or the fallback, the counter stored; for a
    // single-folder request, its file deleted).  A failure the program did
    // not expect after that no longer makes the launch fail.
    void Finish();
    // Let go: the launch's work is done.  Every record held in memory is
    // written out (a file that cannot be written ends the program), the
    // counter is noted as the launch leaves it, and the working directory is
    // let go, so the next launch may begin while this one's window stays
    // idle or a box waits.  Once let go, later calls do nothing.
    void LetGo();
    bool IsLetGo() const { return letGo_; }
    // For Stop on the idle window: whether the counter is still the one this
    // launch left when it let the directory go, the same file version with
    // the same bytes (a file system of whole-second times can give a counter
    // replaced within one time step the same version).
    bool CounterAsLeft() const;

    // Ended: the program's end, with the status its own end gave (0 or 1).
    // Every record held in memory is written out, then the working directory
    // is let go, and only then are the boxes shown: those the launch ended
    // at, in the order they came, then a record that could not be written
    // (its "ERROR - Cannot write file ..." box), so a box left waiting holds
    // up no later launch and nothing of this launch is written once another
    // may have begun.  Gives the exit status, 1 when an error box is shown.
    int End(int status);
    // Ended by a failure the program did not expect, named by `text` and
    // `detail`: an error of its own with status 1, its one error (a
    // write-out that fails then adds none), unless the launch was finished:
    // then nothing is shown for it and the status stays 0.
    int EndOnFailure(const char* text, const char* detail = "");

private:
    int End(int status, const char* text, const char* detail);

    LaunchGuard guard_;
    bool finished_ = false;
    bool letGo_ = false;
    // The counter as this launch left it when it let the directory go.
    FileVersion counterVersion_;
    std::optional<std::string> counterBytes_;
};

// This program's launch.
LaunchLife& TheLaunch();
