// Whole launches over a copy of the example drive while the file system
// answers otherwise than "here it is": an open or a look at a file that
// fails, a folder that cannot be listed, a file cut while it is read, and a
// result file that another program deletes or replaces while the launch
// runs.  Only "no such file" makes a missing file, and nothing is ever
// written through a name that no longer leads to the file the launch made.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "example_drive_fixture.h"
#include "platform/file_calls.h"

namespace fs = std::filesystem;

namespace {

class FileSystemAnswersTest : public ExampleDriveLaunchTest {
protected:
    // Every call of `kind` on the file at `host` fails with `error` once
    // `armed` (when given) is true.
    static void FailCalls(FileCall kind, const std::string& host, int error, const bool* armed = nullptr) {
        Hooks.fileCall = [=](FileCall call, const std::string& path) {
            return call == kind && path == host && (!armed || *armed) ? error : 0;
        };
    }
    // The drive after a launch on the example drive without one history:
    // what a launch that finds that history missing or unreadable leaves.
    Tree DriveWithoutHistory(const std::string& history) {
        LayExampleDrive();
        fs::remove(root_ / history);
        ResetFileLayer();
        EXPECT_EQ(Launch(), 0);
        Tree tree = DriveNow();
        window->events.clear();
        return tree;
    }
};

// An input that exists and cannot be opened or looked at (no permission, an
// I/O error) is no missing file: the launch ends naming it, the counter is
// not stored and a request stays, so the next launch does the folder again.
TEST_F(FileSystemAnswersTest, InputThatCannotBeOpenedEndsTheLaunchNamingIt) {
    struct Case {
        const char* host;     // the file whose open fails
        FileCall call;        // the open itself, or the look at the open file
        int error;
        const char* spelled;  // the file as the program spells it
        bool request;         // the folder is a one-off request ("which.txt")
        const char* from;     // the step from which on it fails (a result read back), or none
    };
    const Case cases[] = {
        {"c/halvoran/folders.txt", FileCall::Open, EACCES, "C:\\halvoran\\folders.txt", false, nullptr},
        {"c/halvoran/folderkt.txt", FileCall::Open, EIO, "c:\\halvoran\\folderkt.txt", false, nullptr},
        {"c/halvoran/which.txt", FileCall::Open, EACCES, "c:\\halvoran\\which.txt", true, nullptr},
        {"c/ZAREL/DEMO/masterl.txt", FileCall::Open, EACCES, "C:\\ZAREL\\DEMO\\masterl.txt", false, nullptr},
        {"c/ZAREL/DEMO/masterl.txt", FileCall::Look, EIO, "C:\\ZAREL\\DEMO\\masterl.txt", false, nullptr},
        {"c/ZAREL/DEMO/dates.txt", FileCall::Open, EIO, "C:\\ZAREL\\DEMO\\dates.txt", true, nullptr},
        {"c/ZAREL/DEMO/dji.txt", FileCall::Open, EACCES, "C:\\ZAREL\\DEMO\\dji.txt", false, nullptr},
        {"c/ZAREL/DEMO/limitbuy.par", FileCall::Open, EIO, "C:\\ZAREL\\DEMO\\limitbuy.par", false, nullptr},
        {"c/stocks/macdparm.par", FileCall::Open, EACCES, "c:\\stocks\\macdparm.par", false, nullptr},
        {"c/ZAREL/DEMO/keypower.val", FileCall::Open, EIO, "C:\\ZAREL\\DEMO\\keypower.val", true,
         "RankStocksByPower"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host) + (c.call == FileCall::Look ? " (look)" : " (open)"));
        LayWithCounter();
        PutFile(kFolder + "limitbuy.par", "NOSUCH,12.5\r\nNOSUCH2,3\r\n");
        PutFile("c/stocks/macdparm.par", ".15,.075,.15,.075,9,9\r\n");
        if (c.request) PutFile("c/halvoran/which.txt", "C:\\ZAREL\\DEMO\r\n");
        bool armed = c.from == nullptr;
        Hooks.runStep = [&](const char* step) { armed = armed || std::string(step) == c.from; };
        FailCalls(c.call, c.host, c.error, &armed);
        EXPECT_EQ(Launch(), 1);
        Hooks = TestHooks{};
        EXPECT_EQ(window->Messages(), std::vector<std::string>{std::string("ERROR - Cannot read file ") + c.spelled + "."});
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), counter_);
        if (c.request) {
            EXPECT_EQ(GetFile("c/halvoran/which.txt"), "C:\\ZAREL\\DEMO\r\n");
        }
    }
}

// A history that exists and cannot be opened counts as unreadable: skipped,
// named, every other file as if it were missing.  An open that fails for
// want of descriptors or memory says nothing of the history: the launch
// ends on that failure.
TEST_F(FileSystemAnswersTest, HistoryThatCannotBeOpenedIsUnreadableUnlessTheProcessRanOut) {
    const std::string history = kFolder + "X105.txt";
    const Tree withoutIt = DriveWithoutHistory(history);
    for (const int error : {EACCES, EIO}) {
        SCOPED_TRACE(error);
        LayExampleDrive();
        FailCalls(FileCall::Open, history, error);
        EXPECT_EQ(Launch(), 0);
        Hooks = TestHooks{};
        EXPECT_EQ(window->Messages(),
                  std::vector<std::string>{"WARNING - 1 stock(s) skipped (history missing, unreadable or not 199 to "
                                           "270 days): X105"});
        Tree now = DriveNow();
        EXPECT_EQ(now.erase("ZAREL/DEMO/X105.txt"), 1u);
        ExpectSameTree(now, withoutIt);
    }
    struct OutOf {
        int error;
        const char* message;
    };
    for (const OutOf& o : {OutOf{EMFILE, "ERROR - No file descriptor left to open C:\\ZAREL\\DEMO\\X105.txt."},
                           OutOf{ENFILE, "ERROR - No file descriptor left to open C:\\ZAREL\\DEMO\\X105.txt."},
                           OutOf{ENOMEM, "ERROR - Out of memory."}}) {
        SCOPED_TRACE(o.message);
        LayWithCounter();
        FailCalls(FileCall::Open, history, o.error);
        EXPECT_EQ(Launch(), 1);
        Hooks = TestHooks{};
        EXPECT_EQ(window->Messages(), std::vector<std::string>{o.message});
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), counter_);
    }
}

// An open for writing that fails for want of descriptors or memory says
// nothing of the file either: the launch ends on that failure, the counter
// not stored, whether it meets a result file's first append, its write-out
// (opened again where a lower descriptor limit lets no file stay open) or
// the counter's store.
TEST_F(FileSystemAnswersTest, OpenForWritingWhenTheProcessRanOutEndsTheLaunch) {
    struct Case {
        const char* host;
        int after;  // the opens for writing of that file that go through first
        int error;
        const char* message;
        rlim_t descriptors;  // the process's descriptor limit (0: as it is)
    };
    const Case cases[] = {
        {"c/ZAREL/DEMO/ALLSIG.RES", 0, EMFILE, "ERROR - No file descriptor left to open C:\\ZAREL\\DEMO\\ALLSIG.RES.", 0},
        {"c/ZAREL/DEMO/ALLSIG.RES", 1, ENFILE, "ERROR - No file descriptor left to open C:\\ZAREL\\DEMO\\ALLSIG.RES.",
         128},
        {"c/halvoran/.folderkt.txt.new", 0, ENOMEM, "ERROR - Out of memory.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " after " + std::to_string(c.after));
        std::optional<DescriptorLimit> limit;
        if (c.descriptors) limit.emplace(c.descriptors);
        LayWithCounter();
        int seen = 0;
        Hooks.fileCall = [&](FileCall call, const std::string& path) {
            return call == FileCall::OpenToWrite && path == c.host && ++seen > c.after ? c.error : 0;
        };
        EXPECT_EQ(Launch(), 1);
        Hooks = TestHooks{};
        EXPECT_GT(seen, c.after);
        EXPECT_EQ(window->Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), counter_);
    }
}

// A counter that cannot be looked at when it is stored (is it a link? which
// permission bits has it?) is not replaced on a guess: the store fails,
// naming it, and the old counter stays.
TEST_F(FileSystemAnswersTest, CounterThatCannotBeLookedAtWhenStoredStays) {
    for (const int lookAt : {1, 2}) {  // the look for a link, the look for its permission bits
        SCOPED_TRACE(lookAt);
        LayWithCounter();
        bool storing = false;
        int seen = 0;
        Hooks.runStep = [&](const char* step) { storing = storing || std::string(step) == "StoreFolderCounter"; };
        Hooks.fileCall = [&](FileCall call, const std::string& path) {
            return storing && call == FileCall::Look && path == "c/halvoran/folderkt.txt" && ++seen == lookAt ? EIO
                                                                                                             : 0;
        };
        EXPECT_EQ(Launch(), 1);
        Hooks = TestHooks{};
        EXPECT_EQ(seen, lookAt);
        EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Cannot write file C:\\halvoran\\folderkt.txt."});
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), counter_);
    }
}

// A folder that exists and cannot be looked at or listed, or whose listing
// fails partway, is no missing, unchanged or smaller folder: the launch ends
// naming it, before any stock is read or any result cleared, and the next
// launch does the folder whole.
TEST_F(FileSystemAnswersTest, FolderListingThatFailsEndsTheLaunchNamingTheFolder) {
    struct Case {
        const char* name;
        FileCall call;
        int after;  // the calls of that kind on the folder that go through first
    };
    const Case cases[] = {
        {"the folder cannot be looked at", FileCall::Look, 0},
        {"the folder cannot be looked at when it is listed", FileCall::Look, 1},
        {"the folder cannot be looked at again for a file it lacks", FileCall::Look, 2},
        {"the folder cannot be opened for listing", FileCall::Open, 0},
        {"the listing fails after five entries", FileCall::List, 5},
    };
    const std::string folder = "c/ZAREL/DEMO";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayWithCounter();
        int seen = 0;
        Hooks.fileCall = [&](FileCall call, const std::string& path) {
            return call == c.call && path == folder && ++seen > c.after ? EIO : 0;
        };
        EXPECT_EQ(Launch(), 1);
        Hooks = TestHooks{};
        EXPECT_GT(seen, c.after);
        EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Cannot read folder C:\\ZAREL\\DEMO."});
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), counter_);
        ResetFileLayer();
        ResetSharedData();
        window->events.clear();
        EXPECT_EQ(Launch(), 0);
        EXPECT_EQ(window->Messages(), std::vector<std::string>{});
        Tree now = DriveNow();
        Tree expected = ExpectedAfterOneRun();
        expected["halvoran/folderkt.txt"] = " 1 \r\n";
        ExpectSameTree(now, expected);
    }
}

// Another program cuts a file in place while the launch reads it: the
// bytes read so far are no shorter file.  A history so cut counts as
// unreadable; the master list so cut ends the launch, naming it.
TEST_F(FileSystemAnswersTest, FileCutWhileItIsReadIsAFailedRead) {
    const std::string history = kFolder + "X105.txt";
    const Tree withoutIt = DriveWithoutHistory(history);
    // At the first read of `host`, right before it is made, the file is cut
    // to `keep` bytes (or `keep` less than its size when negative); the read
    // itself goes as asked.
    const auto cutAtFirstRead = [&](const std::string& host, long keep) {
        Hooks.fileCall = [host, keep, cut = false](FileCall call, const std::string& path) mutable {
            if (call == FileCall::Read && path == host && !cut) {
                const auto size = static_cast<long>(fs::file_size(path));
                fs::resize_file(path, static_cast<uintmax_t>(keep < 0 ? size + keep : keep));
                cut = true;
            }
            return 0;
        };
    };

    LayExampleDrive();
    cutAtFirstRead(history, -300);
    EXPECT_EQ(Launch(), 0);
    Hooks = TestHooks{};
    EXPECT_EQ(window->Messages(),
              std::vector<std::string>{
                  "WARNING - 1 stock(s) skipped (history missing, unreadable or not 199 to 270 days): X105"});
    Tree now = DriveNow();
    EXPECT_EQ(now.erase("ZAREL/DEMO/X105.txt"), 1u);
    ExpectSameTree(now, withoutIt);

    LayWithCounter();
    cutAtFirstRead(kFolder + "masterl.txt", 40);
    EXPECT_EQ(Launch(), 1);
    Hooks = TestHooks{};
    EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Cannot read file C:\\ZAREL\\DEMO\\masterl.txt."});
    EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), counter_);
}

// Another program deletes or replaces the signal record file "ALLSIG.RES"
// while the launch is at its 10th stock: what the launch holds for it is
// written into the file the launch made or into nothing, never through what
// stands at the name now.  The launch ends naming the file, the counter not
// stored; a pipe put there is not waited on, and a file outside the drive
// that the name was made to lead to is left as it was.
TEST_F(FileSystemAnswersTest, ResultFileReplacedDuringTheLaunchIsNotWrittenThrough) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file, const fs::path& outside)> change;
    };
    const Case cases[] = {
        {"deleted", [](const fs::path& file, const fs::path&) { fs::remove(file); }},
        {"replaced by a named pipe",
         [](const fs::path& file, const fs::path&) {
             fs::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0);
         }},
        {"replaced by a symbolic link to a file outside the drive",
         [](const fs::path& file, const fs::path& outside) {
             fs::remove(file);
             fs::create_symlink(outside, file);
         }},
        {"replaced by a second name of a file outside the drive",
         [](const fs::path& file, const fs::path& outside) {
             const fs::path beside = file.parent_path() / "allsig.new";
             fs::create_hard_link(outside, beside);
             fs::rename(beside, file);
         }},
    };
    const fs::path file = root_ / kFolder / "ALLSIG.RES";
    const fs::path outside = root_ / "outside.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayWithCounter();
        std::ofstream(outside, std::ios::binary | std::ios::trunc) << "outside\r\n";
        bool changed = false;
        Hooks.runStep = [&](const char* step) {
            if (S.StockIndex != 10 || std::string(step) != "SelectBestRule" || changed) return;
            ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
            c.change(file, outside);
            changed = true;
        };
        EXPECT_EQ(Launch(), 1);
        Hooks = TestHooks{};
        EXPECT_TRUE(changed);
        EXPECT_EQ(window->Messages(),
                  std::vector<std::string>{"ERROR - Cannot write file C:\\ZAREL\\DEMO\\ALLSIG.RES."});
        EXPECT_EQ(HostFileBytes(outside), "outside\r\n");
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), counter_);
        fs::remove(file);
    }
}

// A link the user put at a result file's name before the launch (a list
// kept in another place, growing from run to run) is followed as the file
// the launch found at its first append: its records go into the file the
// link leads to, and the link stays.
TEST_F(FileSystemAnswersTest, LinkStandingAtAResultNameBeforeTheLaunchIsFollowed) {
    LayExampleDrive();
    const fs::path outside = root_ / "specials-kept.txt";
    std::ofstream(outside, std::ios::binary | std::ios::trunc) << "earlier\r\n";
    const fs::path link = root_ / kFolder / "specials.txt";
    ASSERT_FALSE(fs::exists(fs::symlink_status(link)));
    fs::create_symlink(outside, link);
    ResetFileLayer();
    EXPECT_EQ(Launch(), 0);
    EXPECT_EQ(window->Messages(), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_symlink(link));
    Tree expected = ExpectedAfterOneRun();
    EXPECT_EQ(HostFileBytes(outside), "earlier\r\n" + expected["ZAREL/DEMO/specials.txt"]);
    expected.erase("ZAREL/DEMO/specials.txt");
    Tree now = DriveNow();
    EXPECT_EQ(now.erase("../specials-kept.txt"), 1u);  // the link, read through
    ExpectSameTree(now, expected);
}

}  // namespace
