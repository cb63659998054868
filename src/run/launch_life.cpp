#include "run/launch_life.h"

#include <cstdio>
#include <string>
#include <string_view>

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

}  // namespace

LaunchLife& TheLaunch() {
    static LaunchLife launch;
    return launch;
}

void LaunchLife::Begin() {
    guard_.Release();
    finished_ = false;
    letGo_ = false;
    counterVersion_ = {};
    counterBytes_.reset();
    TakeEndingBoxes();
}

void LaunchLife::Take() {
    if (!guard_.Take()) EndAtBox("ERROR - Another launch is running in this directory.");
    letGo_ = false;
}

void LaunchLife::Finish() { finished_ = true; }

void LaunchLife::LetGo() {
    if (letGo_) return;
    WriteOutHeldRecords();
    counterVersion_ = VersionOnDisk(kCounterFile);
    counterBytes_ = CounterBytes();
    guard_.Release();
    letGo_ = true;
}

bool LaunchLife::CounterAsLeft() const {
    return VersionOnDisk(kCounterFile) == counterVersion_ && CounterBytes() == counterBytes_;
}

int LaunchLife::End(int status) { return End(status, "", ""); }

int LaunchLife::EndOnFailure(const char* text, const char* detail) {
    return finished_ ? End(0, "", "") : End(1, text, detail);
}

int LaunchLife::End(int status, const char* text, const char* detail) {
    // The end is already under way: a record that cannot be written now
    // leaves its box to be shown after those the launch ended at.  After a
    // failure the program did not expect, that failure is the one error.
    try {
        if (*text) {
            FlushAllFiles();
        } else {
            CatchProgramEnd(WriteOutHeldRecords);
        }
    } catch (...) {
        // No memory left to write the records out: the launch fails, unless
        // it is finished or has failed already.
        if (status == 0 && !finished_) {
            status = 1;
            text = kOutOfMemory;
        }
    }
    guard_.Release();
    letGo_ = false;  // no launch holds anything now
    for (const std::string& box : TakeEndingBoxes()) {
        if (IsErrorBox(box)) status = 1;
        ShowLastBox(box);
    }
    if (*text) ShowLastBox(text, detail);
    return status;
}
