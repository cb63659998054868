#include "run/launch_life.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/window.h"

namespace {

// Every record held in memory is written out; a file that cannot be written
// ends the program there, naming it.
void WriteOutHeldRecords() {
    std::string failed;
    if (!FlushAllFiles(&failed)) FailWrite(failed);
}

// The counter's bytes, or nothing when it cannot be read.
std::optional<std::string> CounterBytes() {
    FileReading in(kCounterFile);
    if (!in.Ok()) return std::nullopt;
    std::string bytes;
    while (in.ReadMore(bytes, 4096) > 0) {
    }
    return bytes;
}

// Shows one box that ends the launch, whatever bytes its text holds (a
// folder named with a NUL among them).  When it cannot be shown (no memory
// left to build its text) an error box still names itself, piece by piece,
// on standard error.
void ShowLastBox(std::string_view text, std::string_view detail = "") {
    try {
        MsgBox(std::string(text).append(detail));
        return;
    } catch (...) {
    }
    if (!IsErrorBox(text)) return;
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fwrite(detail.data(), 1, detail.size(), stderr);
    std::fputc('\n', stderr);
}

// Shows the line that names a failure the program did not expect: "ERROR -
// Out of memory." when memory ran out, else "ERROR - " and the failure's
// own text (a file or folder that cannot be read, no descriptor left, an
// internal error), or "ERROR - Unexpected failure." for one that tells none.
void ShowFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        ShowLastBox(kOutOfMemory);
    } catch (const std::exception& e) {
        ShowLastBox("ERROR - ", e.what());
    } catch (...) {
        ShowLastBox("ERROR - Unexpected failure.");
    }
}

}  // namespace

LaunchLife& TheLaunch() {
    static LaunchLife launch;
    return launch;
}

namespace {

bool IsFinished(LaunchPhase phase) { return phase == LaunchPhase::Finished || phase == LaunchPhase::LetGoFinished; }

}  // namespace

EndVerdict DecideEnd(const HowItEnded& how) {
    // An end on an error: an error box shown before the end or among those
    // it ended at, or an error line it ended at.
    const bool endedOnError = how.errorBoxShown || how.errorBoxAtEnd || how.errorLineAtEnd;
    // A failure counts only until the launch has made its last change to
    // the drive; records left unwritten only where nothing else failed.
    const bool failureCounts =
        !IsFinished(how.phase) && (how.unexpectedFailure || (how.recordsUnwritten && !endedOnError));
    EndVerdict verdict;
    verdict.nameFailure = failureCounts;
    verdict.status = endedOnError || failureCounts ? 1 : 0;
    return verdict;
}

void LaunchLife::Begin() {
    guard_.Release();
    phase_ = LaunchPhase::NotTaken;
    lastChange_ = LastChange::CounterStored;
    counterVersion_ = {};
    counterBytes_.reset();
    TakeEndingBoxes();
    TakeEndAtErrorLine();
}

void LaunchLife::Take() {
    switch (guard_.Take()) {
        case LaunchGuard::Answer::Taken: break;
        case LaunchGuard::Answer::Busy: EndAtBox("ERROR - Another launch is running in this directory.");
        case LaunchGuard::Answer::Failed: EndAtBox("ERROR - Cannot lock this directory.");
    }
    phase_ = IsLetGo() ? LaunchPhase::Stopping : LaunchPhase::Working;
}

void LaunchLife::ServeRequest() { lastChange_ = LastChange::RequestDeleted; }

void LaunchLife::Made(LastChange change) {
    if (change == lastChange_ && phase_ == LaunchPhase::Working) phase_ = LaunchPhase::Finished;
}

void LaunchLife::LetGo() {
    if (IsLetGo()) return;
    WriteOutHeldRecords();
    counterVersion_ = VersionOnDisk(kCounterFile);
    counterBytes_ = CounterBytes();
    guard_.Release();
    phase_ = IsFinished(phase_) ? LaunchPhase::LetGoFinished : LaunchPhase::LetGoUnfinished;
}

bool LaunchLife::CounterAsLeft() const {
    return VersionOnDisk(kCounterFile) == counterVersion_ && CounterBytes() == counterBytes_;
}

int LaunchLife::End() {
    HowItEnded how;
    how.errorBoxShown = MainWindow().lastWasErrorBox;
    return End(how, nullptr);
}

int LaunchLife::EndOnFailure(std::exception_ptr failure) {
    HowItEnded how;
    how.unexpectedFailure = true;
    return End(how, std::move(failure));
}

int LaunchLife::End(HowItEnded how, std::exception_ptr failure) {
    how.phase = phase_;
    how.errorLineAtEnd = TakeEndAtErrorLine();
    // After a failure the program did not expect, that failure is the one
    // error: a write-out that fails then adds none.  Otherwise a record that
    // cannot be written now leaves its box to be shown after those the
    // launch ended at.
    const bool failureIsTheError = DecideEnd(how).nameFailure;
    try {
        if (failureIsTheError) {
            FlushAllFiles();
        } else {
            CatchProgramEnd(WriteOutHeldRecords);
        }
    } catch (...) {
        // No memory or descriptor left to write them out, or a file or
        // folder that could not be read on the way.
        how.recordsUnwritten = true;
        if (!how.unexpectedFailure) failure = std::current_exception();
    }
    guard_.Release();
    phase_ = LaunchPhase::Ended;  // no launch holds anything now
    const std::vector<std::string> boxes = TakeEndingBoxes();
    for (const std::string& box : boxes) how.errorBoxAtEnd = how.errorBoxAtEnd || IsErrorBox(box);
    const EndVerdict verdict = DecideEnd(how);
    for (const std::string& box : boxes) ShowLastBox(box);
    if (verdict.nameFailure) ShowFailure(failure);
    return verdict.status;
}
