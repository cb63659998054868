// A small launch in which one call of the file layer fails, for each call it
// makes in turn: the first call, the second, ... the last of an undisturbed
// launch.  Each call fails in one way, taken from a short table by the call
// itself: an I/O error for every kind of call; for an open also no
// permission or no descriptor left; for a write also a full disk, or a disk
// that takes one byte and is then full.  Each such launch ends in one of
// three ways:
//   - undisturbed: status 0, no box, the drive as after an undisturbed launch
//     (a failure the program may pass over, such as the disk sync of the
//     counter's folder after its rename, or a look at the counter after it
//     was stored);
//   - on an error: status 1, one "ERROR - " box that names the file or
//     folder whose call failed, with a verb that fits the call (a read, a
//     write, a delete, a folder), the counter as it was, and the next launch,
//     undisturbed, leaves the drive as an undisturbed launch does (a file
//     no clearing pass deletes may keep whole records of the failed launch);
//   - a history unreadable: status 0, the WARNING box naming that stock, and
//     the drive as after a launch without that history.
// Every launch leaves the process with the descriptors it found.  Anything
// else (status 0 with other files, another box, a crash, a hang) is a fault
// of the program.  The calls are shared among test instances that ctest
// runs side by side, each well within a test's time.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "drive_tree.h"
#include "open_descriptors.h"
#include "platform/file_calls.h"
#include "platform/file_names.h"

namespace fs = std::filesystem;

namespace {

// The test instances the calls are shared among.
constexpr int kShards = 32;

const std::string kCounter = "halvoran/folderkt.txt";
const std::string kCounterBytes = " 0 \r\n";
const std::vector<std::string> kSymbols = {"AA", "BB"};

// Whether a file below the drive folder "c" is one the program only appends
// to and never deletes, which keeps the records of every earlier launch:
// those of the stock folder that no clearing pass deletes, and the bulge
// scan's record file.
bool IsNeverCleared(const std::string& name) {
    const std::string folder = "ZAREL/F/";
    return name == "halvoran/B24BULG.txt" ||
           (name.starts_with(folder) && kNeverClearedResults.count(name.substr(folder.size())));
}

const char* KindName(FileCall call) {
    switch (call) {
        case FileCall::Open: return "Open";
        case FileCall::OpenToWrite: return "OpenToWrite";
        case FileCall::Look: return "Look";
        case FileCall::Read: return "Read";
        case FileCall::Write: return "Write";
        case FileCall::Close: return "Close";
        case FileCall::Truncate: return "Truncate";
        case FileCall::Sync: return "Sync";
        case FileCall::Rename: return "Rename";
        case FileCall::Delete: return "Delete";
        case FileCall::List: return "List";
        case FileCall::Lock: return "Lock";
    }
    return "?";
}

// One way a call is made to fail: an error number, or a write that takes one
// byte, the disk then full (the next write of that file fails with ENOSPC).
struct Failure {
    int error;
    bool partThenFull = false;

    std::string Shown() const {
        if (partThenFull) return "one byte taken, then a full disk";
        switch (error) {
            case EIO: return "an I/O error";
            case EACCES: return "no permission";
            case EMFILE: return "no descriptor left";
            case ENOSPC: return "a full disk";
        }
        return std::to_string(error);
    }
};

// The ways a call of a kind may fail.
std::vector<Failure> FailuresOf(FileCall kind) {
    switch (kind) {
        case FileCall::Open:
        case FileCall::OpenToWrite: return {{EIO}, {EACCES}, {EMFILE}};
        case FileCall::Write: return {{EIO}, {ENOSPC}, {ENOSPC, true}};
        default: return {{EIO}};
    }
}

// The verbs of the ERROR lines that may name the file or folder of a failed
// call of a kind (a look may be taken for a read, a write or a delete).
std::vector<std::string> VerbsOf(FileCall kind) {
    const std::string read = "Cannot read file", write = "Cannot write file", remove = "Cannot delete file",
                      folder = "Cannot read folder", sync = "Cannot write folder",
                      none = "No file descriptor left to open";
    switch (kind) {
        case FileCall::Open: return {read, folder, sync, none};
        case FileCall::OpenToWrite: return {write, remove, none};
        case FileCall::Look: return {read, folder, write, remove};
        case FileCall::Read: return {read};
        case FileCall::Write:
        case FileCall::Close:
        case FileCall::Truncate:
        case FileCall::Rename: return {write};
        case FileCall::Sync: return {write, sync};
        case FileCall::Delete: return {remove};
        case FileCall::List: return {folder};
        case FileCall::Lock: return {};
    }
    return {};
}

// A host path as an ERROR line names it, in lower case: "c/ZAREL/F/AA.txt"
// is "c:\zarel\f\aa.txt", "c" the drive "c:\"; the counter's new content
// (".folderkt.txt.new") is the counter.
std::string NamedAs(std::string host) {
    const size_t slash = host.rfind('/');
    const std::string name = host.substr(slash + 1);
    if (slash != std::string::npos && name.starts_with(".") && name.ends_with(".new"))
        host = host.substr(0, slash + 1) + name.substr(1, name.size() - 5);
    std::string dos = host.substr(0, 1) + ":" + (host.size() == 1 ? "\\" : "");
    for (size_t i = 1; i < host.size(); ++i) dos += host[i] == '/' ? '\\' : host[i];
    return FoldCase(dos);
}

// Whether an ERROR box tells of the failed call: a verb that fits its kind
// and the call's file or folder (the stock folder where the files written
// could not be put on the disk).  The launch lock's calls are told by a line
// of their own.
bool TellsOf(const std::string& box, FileCall kind, const std::string& host, const std::string& stockFolder) {
    if (kind == FileCall::Lock || host == ".")
        return box == "ERROR - Cannot lock this directory." ||
               box == "ERROR - No file descriptor left to open this directory.";
    for (const std::string& verb : VerbsOf(kind)) {
        const std::string start = "ERROR - " + verb + " ";
        if (!box.starts_with(start) || !box.ends_with(".")) continue;
        const std::string named = FoldCase(box.substr(start.size(), box.size() - start.size() - 1));
        if (named == (verb == "Cannot write folder" ? FoldCase(stockFolder) : NamedAs(host))) return true;
    }
    return false;
}

// One call of a launch: its kind, its host path, and which of the calls of
// that kind on that path it is (1 for the first).
struct Call {
    FileCall kind;
    std::string path;
    int occurrence;

    std::string Shown() const {
        return std::string(KindName(kind)) + " " + path + " (" + std::to_string(occurrence) + ")";
    }
    // The test instance that makes this call fail.  Told by the call itself,
    // not by its place in the launch, so that every instance gives each call
    // to the same one, also where a launch lists a folder once more or once
    // less than another.
    int Shard() const { return static_cast<int>(std::hash<std::string>{}(Shown()) % kShards); }
    // The way this call is made to fail, told by the call itself too.
    Failure Fails() const {
        const std::vector<Failure> ways = FailuresOf(kind);
        return ways[std::hash<std::string>{}(Shown() + " fails") % ways.size()];
    }
};

class EachFileCallTest : public RunTest, public ::testing::WithParamInterface<int> {
protected:
    // The drive every launch starts from: one listed folder of two stocks
    // with histories of the fewest days a history may have, the counter at
    // 0, and the results of the launch of the day before, made from other
    // histories, for the launch to clear or replace.  The stock whose closes
    // rise over its last weeks, BB now and AA the day before, has an RSI
    // that puts it on "specials.txt", a file that keeps the records of every
    // launch.
    void SetUp() override {
        RunTest::SetUp();
        drive_ = root_ / "c";
        PutHistories("AA", "BB", 20);
        PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F\r\n");
        PutFile("c/" + kCounter, kCounterBytes);
        ASSERT_EQ(Launch(), 0);
        ASSERT_EQ(window->Messages(), std::vector<std::string>{});
        PutHistories("BB", "AA", 21);
        PutFile("c/" + kCounter, kCounterBytes);
        start_ = DriveNow();
    }
    // The inputs of one day, the last trading date on `lastDay` April.
    void PutHistories(const std::string& rising, const std::string& waving, int lastDay) {
        PutMaster("F", kSymbols);
        PutDates("F", kDays, 4, lastDay);
        PutDji("F", kDays);
        PutHistory("F", waving, kDays);
        const std::string longer = History(kDays + 26, 30.0);
        size_t cut = 0;
        for (int d = 0; d < 26; ++d) cut = longer.find('\n', cut) + 1;
        PutFile(Dir("F") + "/" + rising + ".txt", longer.substr(cut));
    }
    // Copies of the drive as at the start, one for each of `count` launches,
    // each in a folder of its own, left to settle as a drive is when the
    // night's launch begins: a folder changed within the file system's time
    // step before it is listed may have changed unseen, and is listed again
    // when a name is missed in it, which would make good a listing that went
    // wrong.  The file layer takes 50 ms for that step where times have
    // parts of a second, as here.  Laid at once, they settle at once.
    std::vector<fs::path> LayDrives(size_t count) {
        std::vector<fs::path> folders;
        for (size_t i = 0; i < count; ++i) {
            folders.push_back(root_ / ("drive" + std::to_string(++drivesLaid_)));
            for (const auto& [name, bytes] : start_) {
                const fs::path file = folders.back() / "c" / name;
                fs::create_directories(file.parent_path());
                std::ofstream(file, std::ios::binary) << bytes;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        return folders;
    }
    // Makes `folder` the working directory of the launches that follow, with
    // the program's state as at its start.
    void Enter(const fs::path& folder) {
        fs::current_path(folder);
        drive_ = folder / "c";
        ResetProgram();
    }
    // The program's state as at its start, the window's records cleared.
    void ResetProgram() {
        ResetFileLayer();
        ResetSharedData();
        window->events.clear();
    }
    Tree DriveNow() {
        FlushAllFiles();
        return ReadTree(drive_);
    }
    std::string FileNow(const std::string& name) {
        FlushAllFiles();
        return HostFileBytes(drive_ / name);
    }
    // What a launch with the history of `symbol` missing leaves.
    Tree DriveWithout(const std::string& symbol) {
        Enter(LayDrives(1).front());
        fs::remove(drive_ / "ZAREL/F" / (symbol + ".txt"));
        ResetProgram();
        EXPECT_EQ(Launch(), 0);
        EXPECT_EQ(window->Messages(), std::vector<std::string>{Warning(symbol)});
        return DriveNow();
    }
    static std::string Warning(const std::string& symbol) {
        return "WARNING - 1 stock(s) skipped (history missing, unreadable or not 199 to 270 days): " + symbol;
    }

    // After a launch that ended on an error and an undisturbed one after it:
    // every file as after one undisturbed launch, but that a file never
    // cleared may also hold, before the records of the undisturbed launch,
    // the records the failed launch appended to it.  Those are the first
    // records of an undisturbed launch, whole lines: `before` (what the file
    // held before either launch), then a start of the records `undisturbed`
    // appended, ending at a line end, then all of them.
    static void ExpectRecovered(const Tree& now, const Tree& undisturbed, const Tree& before) {
        Tree expected = undisturbed;
        for (const auto& [name, bytes] : now) {
            if (!IsNeverCleared(name) || !undisturbed.count(name)) continue;
            const std::string& whole = undisturbed.at(name);
            const std::string start = before.count(name) ? before.at(name) : "";
            ASSERT_TRUE(whole.starts_with(start)) << name;
            const std::string records = whole.substr(start.size());
            bool asExpected = bytes.size() >= whole.size() && bytes.starts_with(start) && bytes.ends_with(records);
            if (asExpected) {
                const std::string failed = bytes.substr(start.size(), bytes.size() - whole.size());
                asExpected = records.starts_with(failed) && (failed.empty() || failed.ends_with("\r\n"));
            }
            if (asExpected) {
                expected[name] = bytes;
            } else {
                ADD_FAILURE() << name << " holds other records than the failed launch's and the next one's:\n"
                              << bytes;
            }
        }
        ExpectSameTree(now, expected);
    }

    static constexpr int kDays = 199;
    Tree start_;        // the drive every launch starts from
    fs::path drive_;    // the drive folder "c" of the launches now
    int drivesLaid_ = 0;
};

TEST_P(EachFileCallTest, EndsUndisturbedOnAnErrorOrWithTheHistorySkipped) {
    // The undisturbed launch, its calls noted.
    const Tree& before = start_;
    Enter(LayDrives(1).front());
    std::vector<Call> calls;
    std::map<std::pair<FileCall, std::string>, int> seen;
    Hooks.fileCall = [&](FileCall kind, const std::string& path) {
        calls.push_back({kind, path, ++seen[{kind, path}]});
        return 0;
    };
    ASSERT_EQ(Launch(), 0);
    Hooks.fileCall = nullptr;
    ASSERT_EQ(window->Messages(), std::vector<std::string>{});
    const Tree undisturbed = DriveNow();
    ASSERT_NE(undisturbed.at(kCounter), kCounterBytes);
    // The drive writes a file never cleared, so a failed launch's records in
    // it are met.
    ASSERT_TRUE(undisturbed.count("ZAREL/F/specials.txt"));
    ASSERT_GT(calls.size(), 1000u);
    std::map<std::string, Tree> without;
    for (const std::string& s : kSymbols) without[s] = DriveWithout(s);

    // The calls this instance makes fail, by their place in the launch.
    std::vector<size_t> mine;
    for (size_t k = 1; k <= calls.size(); ++k)
        if (calls[k - 1].Shard() == GetParam()) mine.push_back(k);
    constexpr size_t kBatch = 16;
    std::vector<fs::path> drives;
    for (size_t m = 0; m < mine.size(); ++m) {
        const size_t k = mine[m];
        const Call& failing = calls[k - 1];
        const Failure failure = failing.Fails();
        SCOPED_TRACE("call " + std::to_string(k) + " of " + std::to_string(calls.size()) + " failed: " +
                     failing.Shown() + " with " + failure.Shown());
        if (m % kBatch == 0) drives = LayDrives(std::min(kBatch, mine.size() - m));
        Enter(drives[m % kBatch]);
        int met = 0;
        bool failed = false;
        Hooks.fileCall = [&](FileCall kind, const std::string& path) {
            if (kind != failing.kind || path != failing.path) return 0;
            ++met;
            if (failure.partThenFull && failed) return ENOSPC;  // the disk is full now
            if (met != failing.occurrence) return 0;
            failed = true;
            return failure.partThenFull ? -1 : failure.error;
        };
        const auto descriptors = OpenDescriptors();
        const int status = Launch();
        Hooks.fileCall = nullptr;
        EXPECT_EQ(OpenDescriptors(), descriptors) << "the launch did not let go of every descriptor it opened";
        // A folder is listed again only when it may have changed since it was
        // last listed, which depends on how long ago it changed: a look at it
        // or a listing of it may not come again in this launch.  Any other
        // call does.
        if (!fs::is_directory(failing.path)) {
            EXPECT_TRUE(failed) << "the call did not come";
        }
        const std::vector<std::string> boxes = window->Messages();
        if (status == 0 && boxes.empty()) {
            ExpectSameTree(DriveNow(), undisturbed);
        } else if (status == 1 && boxes.size() == 1 && boxes[0].starts_with("ERROR - ")) {
            EXPECT_TRUE(TellsOf(boxes[0], failing.kind, failing.path, "C:\\ZAREL\\F"))
                << boxes[0] << " does not tell of the call that failed";
            EXPECT_EQ(FileNow(kCounter), kCounterBytes) << boxes[0];
            ResetProgram();
            EXPECT_EQ(Launch(), 0) << boxes[0];
            EXPECT_EQ(window->Messages(), std::vector<std::string>{}) << boxes[0];
            ExpectRecovered(DriveNow(), undisturbed, before);
        } else if (const std::string symbol = boxes.size() == 1 ? boxes[0].substr(boxes[0].rfind(' ') + 1) : "";
                   status == 0 && without.count(symbol) && boxes[0] == Warning(symbol)) {
            const std::string history = "ZAREL/F/" + symbol + ".txt";
            EXPECT_EQ(failing.path, "c/" + history) << "another call made the history count as unreadable";
            Tree expected = without.at(symbol);
            expected[history] = before.at(history);
            ExpectSameTree(DriveNow(), expected);
        } else {
            std::string shown;
            for (const std::string& box : boxes) shown += "\n  " + box;
            ADD_FAILURE() << "status " << status << " with the boxes:" << (shown.empty() ? " none" : shown);
        }
        fs::current_path(root_);
        fs::remove_all(drive_.parent_path());
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, EachFileCallTest, ::testing::Range(0, kShards));

}  // namespace
