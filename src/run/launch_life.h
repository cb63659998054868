// The one launch of this program, its state and the moments of its life in
// one place: the working directory taken, the launch finished (its last
// change to the drive made), its work done and the directory let go (the
// window idle, or a box that ends it waiting), and the program's end.  The
// end's own mechanics, which every layer calls (the end at a box, the boxes
// waiting), belong to the window layer.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/launch_guard.h"

// The folder counter: the one file a launch leaves for the next.
inline constexpr const char* kCounterFile = "c:\\halvoran\\folderkt.txt";
// The failure of a program that has run out of memory.
inline constexpr const char* kOutOfMemory = "ERROR - Out of memory.";

// The phases of a launch, one at a time.  A launch takes the working
// directory, works, finishes with its last change to the drive, lets the
// directory go while its window stays idle or a box waits, and ends with the
// program.  A launch that stops short (its error shown, its window idle)
// lets the directory go unfinished.  Stop on the idle window takes the
// directory again for a short launch of its own, which resets the cycle
// (the counter read and deleted), however the launch before it went.
enum class LaunchPhase {
    NotTaken,         // the working directory not taken yet
    Working,          // held; the launch's last change to the drive not made
    Finished,         // held; the last change to the drive made
    LetGoUnfinished,  // let go before the launch finished
    LetGoFinished,    // let go after the launch finished
    Stopping,         // held again by Stop on the idle window, its reset under way
    Ended,            // the program's end is done: nothing held
};

// The change to the drive that finishes a launch.
enum class LastChange {
    CounterStored,   // a folder of the list or the fallback folder
    RequestDeleted,  // a single-folder request: its counter is stored, then deleted, then its file
};

// How the program came to its end: all its exit status is decided from.
struct HowItEnded {
    LaunchPhase phase = LaunchPhase::NotTaken;
    // The last box shown before the end told of an error (the fallback
    // folder's 31-symbols check); not asked after a failure the program did
    // not expect, which decides the end by itself.
    bool errorBoxShown = false;
    // The program was ended at an error status line (the DJI data's).
    bool errorLineAtEnd = false;
    // A failure the program did not expect ended it.
    bool unexpectedFailure = false;
    // The records held in memory could not be written out at the end: a
    // failure the program did not expect struck on the way (no memory or
    // descriptor left, a file or folder that cannot be read).
    bool recordsUnwritten = false;
    // An error box among those the launch ended at: the box it was ended
    // at, or that of a record that could not be written on the way out.
    bool errorBoxAtEnd = false;
};

// The one decision of the end.
struct EndVerdict {
    int status = 0;  // the exit status: 0, or 1 for an end on an error
    // The failure that ended the program (or left the records unwritten) is
    // the launch's error and is named in its own box: it is, unless the
    // launch had finished or had already ended on an error.
    bool nameFailure = false;
};
EndVerdict DecideEnd(const HowItEnded& how);

class LaunchLife {
public:
    // Forgets how an earlier launch of this process went: not taken, its
    // last change the counter's store, and no box waits to be shown.
    // RunProgram begins with it, and so does a test that runs a launch's
    // steps without it.
    void Begin();
    // Taken: the launch holds the working directory.  While another launch
    // holds it, the program ends at "ERROR - Another launch is running in
    // this directory." before any file of the drives is looked at; where it
    // cannot be opened or locked (an I/O error), at "ERROR - Cannot lock
    // this directory.".  Taken again once let go (Stop on the idle window),
    // it is Stop's own short launch (Stopping): a failure of its work is a
    // failure of the program, also after a launch that had finished.
    void Take();
    // This launch serves a single-folder request: it finishes when the
    // request file is deleted, not when the counter is stored.
    void ServeRequest();
    // The launch has made `change`; when that is its last change to the
    // drive, it is finished, and a failure the program did not expect no
    // longer makes it fail.  Called where the change is made, right after
    // it stands on the disk.
    void Made(LastChange change);
    // Let go: the launch's work is done.  Every record held in memory is
    // written out (a file that cannot be written ends the program), the
    // counter is noted as the launch leaves it, and the working directory is
    // let go, so the next launch may begin while this one's window stays
    // idle or a box waits.  Once let go, later calls do nothing.
    void LetGo();
    bool IsLetGo() const { return phase_ == LaunchPhase::LetGoUnfinished || phase_ == LaunchPhase::LetGoFinished; }
    LaunchPhase Phase() const { return phase_; }
    // For Stop on the idle window: whether the counter is still the one this
    // launch left when it let the directory go, the same file version with
    // the same bytes (a file system of whole-second times can give a counter
    // replaced within one time step the same version).
    bool CounterAsLeft() const;

    // Ended: the program's end, whether the launch returned or its end was
    // asked for (at a box, at an error line).  Every record held in memory
    // is written out, then the working directory is let go, and only then
    // are the boxes shown: those the launch ended at, in the order they
    // came, then a record that could not be written (its "ERROR - Cannot
    // write file ..." box), so a box left waiting holds up no later launch
    // and nothing of this launch is written once another may have begun.
    // Gives the exit status (DecideEnd).
    int End();
    // Ended by a failure the program did not expect (the exception caught):
    // an error of its own with status 1, named in one "ERROR - " line, its
    // one error (a write-out that fails then adds none), unless the launch
    // was finished: then nothing is shown for it and the status stays 0.
    int EndOnFailure(std::exception_ptr failure);

private:
    // `failure`: the failure the program did not expect that ended it, or
    // nothing.
    int End(HowItEnded how, std::exception_ptr failure);

    LaunchGuard guard_;
    LaunchPhase phase_ = LaunchPhase::NotTaken;
    LastChange lastChange_ = LastChange::CounterStored;
    // The counter as this launch left it when it let the directory go.
    FileVersion counterVersion_;
    std::optional<std::string> counterBytes_;
};

// This program's launch.
LaunchLife& TheLaunch();
