// One launch per working directory at a time, run against the built program
// in console mode: a second launch started while the first holds the
// directory is refused before it touches a file, the first goes on as if
// alone, a launch elsewhere runs, and a killed launch blocks nothing.  And
// the guard of the launch run in this process: taken before any file of the
// drives is opened, given up once the work is done, whatever way the launch
// ends, and before any box that ends it; Stop on the idle window takes it
// again.  A directory that offers no lock lets the launch go on without it;
// one that cannot be opened or locked otherwise ends the launch at once.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <thread>
#include <utility>

#include "bounded_waits.h"
#include "file_opens.h"
#include "platform/file_calls.h"
#include "platform/launch_guard.h"
#include "run_fixture.h"

namespace {

namespace fs = std::filesystem;

const char* const kRefusal = "ERROR - Another launch is running in this directory.";

// True when the process holds a lock taken with flock on the directory, as
// the kernel lists it: looking does not disturb the lock.
bool HoldsLockOn(pid_t pid, const fs::path& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return false;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string field, kind, advisory, mode, holder, where;
        while (fields >> field && field != "FLOCK") {
        }
        if (field != "FLOCK" || !(fields >> advisory >> mode >> holder >> where)) continue;
        if (holder == std::to_string(pid) && where.substr(where.rfind(':') + 1) == std::to_string(st.st_ino))
            return true;
    }
    return false;
}

// Whether the guard took the directory (or found no lock offered there).
bool Took(LaunchGuard& guard) { return guard.Take() == LaunchGuard::Answer::Taken; }

class LaunchGuardTest : public RunTest {
protected:
    // A folder of three stocks named in the folder list, in the working
    // directory and in copies of it, laid before any launch.
    void SetUp() override {
        RunTest::SetUp();
        PutFolder("F", {"AA", "BB", "CC"});
        PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F\r\n");
        for (const char* copy : {"alone", "elsewhere"}) {
            fs::create_directories(root_ / copy);
            fs::copy(root_ / "c", root_ / copy / "c", fs::copy_options::recursive);
        }
    }

    // One launch run to its end in a directory below the working one ("" for
    // the working directory itself); gives the exit status.
    int LaunchIn(const std::string& dir) {
        return RunProgramToItsEnd({{BuiltProgram().string()}, (root_ / dir).string(), "stdout.txt", "stderr.txt"},
                                  dir.empty() ? "the launch in the working directory" : "the launch in '" + dir + "'");
    }

    // Starts a launch in the working directory whose status lines go into a
    // pipe that takes only `room` more bytes: once it has written them it
    // waits, holding the directory, until the test reads the pipe.  Gives
    // the pipe's read end (the filler bytes first).
    int StartHeldLaunch(size_t room) {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        EXPECT_EQ(::fcntl(fds[1], F_SETPIPE_SZ, kPipeSize), kPipeSize) << "the pipe cannot be made small";
        const std::string filler(kPipeSize - room, '.');
        EXPECT_EQ(::write(fds[1], filler.data(), filler.size()), ssize_t(filler.size()));
        ProgramStart start{{BuiltProgram().string()}, "", "", "held-stderr.txt"};
        start.outFd = fds[1];
        held_ = StartProgram(start);
        ::close(fds[1]);
        // The launch takes the guard before its first status line.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!HoldsLockOn(held_, root_)) {
            if (std::chrono::steady_clock::now() >= until) {
                ::close(fds[0]);
                throw WaitRanOut("the first launch did not take the directory within 20 s");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return fds[0];
    }
    // Lets the held launch go on to its end; gives its exit status and what
    // it wrote after the filler.
    int FinishHeldLaunch(int pipe, size_t filler, std::string* out) {
        std::string all;
        try {
            ReadProgramLines(pipe, held_, "the first launch", [&](const std::string& line) { all += line; });
        } catch (const WaitRanOut&) {
            held_ = 0;  // killed and waited for
            ::close(pipe);
            throw;
        }
        ::close(pipe);
        *out = all.substr(std::min(filler, all.size()));
        return Wait();
    }
    int Wait() { return WaitForProgram(std::exchange(held_, 0), "the first launch"); }
    void TearDown() override {
        if (held_ > 0) {
            ::kill(held_, SIGKILL);
            Wait();
        }
        RunTest::TearDown();
    }

    // The launches this test runs in this process, and its own looks at the
    // directory's lock, must each be refused or let in at once: a wait for
    // the lock would never end, as the test itself or the launch holds it.
    static InProcessDeadline BoundTheWaitsForTheLock() {
        return InProcessDeadline(kProgramSeconds, "a launch in this process, or a look at the directory's lock");
    }

    static constexpr int kPipeSize = 4096;
    pid_t held_ = 0;
};

TEST_F(LaunchGuardTest, SecondLaunchInOneDirectoryIsRefusedAndTheFirstGoesOnAsIfAlone) {
    if (!fs::exists(BuiltProgram())) GTEST_SKIP() << "flagrank is not built";
    // The launch alone, in a copy of the directory.
    ASSERT_EQ(LaunchIn("alone"), 0);
    const std::string aloneOut = HostFileBytes(root_ / "alone/stdout.txt");
    const std::string firstStock = "Text1:   Processing AA  1 of  3\n";
    const size_t firstStockEnd = aloneOut.find(firstStock);
    ASSERT_NE(firstStockEnd, std::string::npos) << aloneOut;
    const size_t room = firstStockEnd + firstStock.size();
    ASSERT_LT(room, size_t(kPipeSize));

    // The first launch stops, holding the directory, after the status line
    // of its first stock (its first clearing pass done, the first stock
    // read), when the second one starts.
    const int pipe = StartHeldLaunch(room);
    EXPECT_EQ(LaunchIn(""), 1);
    EXPECT_EQ(HostFileBytes(root_ / "stderr.txt"), std::string(kRefusal) + "\n");
    EXPECT_EQ(HostFileBytes(root_ / "stdout.txt"), "");
    // A launch in another directory is not held up.
    EXPECT_EQ(LaunchIn("elsewhere"), 0);
    EXPECT_EQ(HostFileBytes(root_ / "elsewhere/stderr.txt"), HostFileBytes(root_ / "alone/stderr.txt"));

    std::string firstOut;
    EXPECT_EQ(FinishHeldLaunch(pipe, kPipeSize - room, &firstOut), 0);
    EXPECT_EQ(firstOut, aloneOut);
    EXPECT_EQ(HostFileBytes(root_ / "held-stderr.txt"), HostFileBytes(root_ / "alone/stderr.txt"));
    const auto files = FilesBelow(root_ / "c");
    EXPECT_EQ(files.at("halvoran/folderkt.txt"), " 1 \r\n");
    EXPECT_TRUE(files == FilesBelow(root_ / "alone/c")) << "the folder differs from that of one launch alone";
    EXPECT_TRUE(files == FilesBelow(root_ / "elsewhere/c"));
}

TEST_F(LaunchGuardTest, LaunchAfterAKilledOneRuns) {
    if (!fs::exists(BuiltProgram())) GTEST_SKIP() << "flagrank is not built";
    ASSERT_EQ(LaunchIn("alone"), 0);
    // Killed while it holds the directory, before its first status line.
    const int pipe = StartHeldLaunch(0);
    ::kill(held_, SIGKILL);
    EXPECT_EQ(Wait(), -1);
    ::close(pipe);
    EXPECT_EQ(LaunchIn(""), 0);
    EXPECT_EQ(HostFileBytes(root_ / "stderr.txt"), HostFileBytes(root_ / "alone/stderr.txt"));
    EXPECT_TRUE(FilesBelow(root_ / "c") == FilesBelow(root_ / "alone/c"));
}

TEST_F(LaunchGuardTest, LaunchInThisProcessHoldsTheDirectoryOnlyWhileItWorks) {
    const InProcessDeadline lockWaits = BoundTheWaitsForTheLock();
    // Another launch of this directory (a lock of another open of it) can
    // come in while the window stays idle or shows the last message of a
    // finished launch ("done", which waits for its OK), and after every way
    // the program ends.
    struct Case {
        const char* name;
        const char* folders;
        const char* request;  // which.txt, or nothing
        const char* counter;  // folderkt.txt, or nothing
        void (*atStep)(const char* step);
        int status;
    };
    const Case cases[] = {
        {"a folder finished, the window idle", "C:\\ZAREL\\F\r\n", nullptr, nullptr, nullptr, 0},
        {"a requested folder finished, its done box", "", "C:\\ZAREL\\F\r\n", nullptr, nullptr, 0},
        {"the folder list used up, its done box", "C:\\ZAREL\\F\r\n", nullptr, " 1 \r\n", nullptr, 0},
        {"an error", "C:\\ZAREL\\GONE\r\n", nullptr, nullptr, nullptr, 1},
        {"out of memory", "C:\\ZAREL\\F\r\n", nullptr, nullptr,
         [](const char* step) {
             if (std::string(step) == "RankStocksByPower") throw std::bad_alloc();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile("c/halvoran/folders.txt", c.folders);
        fs::remove(root_ / "c/halvoran/folderkt.txt");
        fs::remove(root_ / "c/halvoran/which.txt");
        if (c.request) PutFile("c/halvoran/which.txt", c.request);
        if (c.counter) PutFile("c/halvoran/folderkt.txt", c.counter);
        ResetFileLayer();
        Hooks.runStep = c.atStep;
        gMade = nullptr;
        EXPECT_EQ(RunProgram([] {
                      auto w = MakeRecordingWindow();
                      gMade->whenIdle = [] {
                          LaunchGuard other;
                          EXPECT_TRUE(Took(other)) << "the idle window holds the directory";
                      };
                      gMade->whenMessage = [](const std::string& text) {
                          if (text != "RANKING/FLAGGING DONE.") return;
                          LaunchGuard other;
                          EXPECT_TRUE(Took(other)) << "the done box holds the directory";
                      };
                      return w;
                  }),
                  c.status);
        Hooks.runStep = nullptr;
        ASSERT_NE(gMade, nullptr);
        // A finished launch ends idle, or at its done box.
        if (c.status == 0) {
            const bool doneBox = c.request || c.counter;
            EXPECT_EQ(gMade->events.back().kind, doneBox ? "MsgBox" : "Idle");
        }
        LaunchGuard next;
        EXPECT_TRUE(Took(next)) << "the directory is still held after the program ended";
        InstallWindow(nullptr);
    }
}

TEST_F(LaunchGuardTest, BoxThatEndsTheLaunchWaitsWithTheDirectoryLetGoAndEveryRecordWritten) {
    const InProcessDeadline lockWaits = BoundTheWaitsForTheLock();
    // At every box after which the launch ends, another launch can take the
    // directory and the drive is as the program leaves it (nothing is
    // written after the box); a warning the launch goes on after keeps it.
    struct Case {
        const char* name;
        const char* folders;
        const char* other;  // one more file: "path=bytes", or nothing
        int stopAt;         // the event point Stop is pressed at (0: none, -1: on the idle window)
        void (*atStep)(const char* step);
        const char* box;
        int status;
    };
    static fs::path folder;
    folder = root_ / Dir("F");
    const Case cases[] = {
        {"a folder that is not there", "C:\\ZAREL\\GONE\r\n", nullptr, 0, nullptr,
         "ERROR - Cannot find folder C:\\ZAREL\\GONE.", 1},
        {"a folder list entry of another drive", "D:\\F\r\n", nullptr, 0, nullptr,
         "ERROR - Please place 'C:\\' ahead of folders' names in file c:\\halvoran\\folders.txt.", 1},
        {"a fallback that is no stock folder", "", "c/windows/halvcomm.ini=x,0123456789abcdefC:\\ZAREL\\GONE\r\n",
         0, nullptr, "ERROR - THE ASSUMED DIRECTORY IS NOT A ZAREL DIRECTORY.", 1},
        {"a fallback of fewer than 31 stocks", "", "c/windows/halvcomm.ini=x,0123456789abcdefC:\\ZAREL\\F\r\n", 0,
         nullptr,
         "ERROR - your assumed ZAREL directory does not contain the required 31 symbols for ranking and flagging.", 1},
        {"a stock named like a result file", "C:\\ZAREL\\F\r\n", "c/ZAREL/F/masterl.txt=1\r\nBULLISH\r\n", 0,
         nullptr, "ERROR - Stock file BULLISH.txt has the name of a result file; rename the stock.", 1},
        {"Stop before the second stock, the first one's records held", "C:\\ZAREL\\F\r\n", nullptr, 5, nullptr,
         "RANKING/FLAGGING HAS BEEN ENDED.", 0},
        {"Stop on the idle window", "C:\\ZAREL\\F\r\n", nullptr, -1, nullptr, "RANKING/FLAGGING HAS BEEN ENDED.", 0},
        {"a file that cannot be written out", "C:\\ZAREL\\F\r\n", nullptr, 0,
         [](const char* step) {
             if (std::string(step) != "RankStocksByPower") return;
             fs::remove(folder / "keypower.val");
             fs::create_directory(folder / "keypower.val");
         },
         "ERROR - Cannot write file C:\\ZAREL\\F\\keypower.val.", 1},
        {"out of memory", "C:\\ZAREL\\F\r\n", nullptr, 0,
         [](const char* step) {
             if (std::string(step) == "RankStocksByPower") throw std::bad_alloc();
         },
         "ERROR - Out of memory.", 1},
        {"the folder list used up", "C:\\ZAREL\\F\r\n", "c/halvoran/folderkt.txt= 1 \r\n", 0, nullptr,
         "RANKING/FLAGGING DONE.", 0},
        {"a requested folder done", "", "c/halvoran/which.txt=C:\\ZAREL\\F\r\n", 0, nullptr,
         "RANKING/FLAGGING DONE.", 0},
        {"a warning: a stock skipped", "C:\\ZAREL\\F\r\n", "c/ZAREL/F/BB.txt=", 0, nullptr,
         "WARNING - 1 stock(s) skipped (history missing, unreadable or not 199 to 270 days): BB", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "c");
        PutFolder("F", {"AA", "BB", "CC"});
        PutFile("c/halvoran/folders.txt", c.folders);
        if (c.other) {
            const std::string other = c.other;
            PutFile(other.substr(0, other.find('=')), other.substr(other.find('=') + 1));
        }
        ResetFileLayer();
        Hooks.runStep = c.atStep;
        static const Case* current;
        static std::map<std::string, std::string> atBox;
        static bool freeAtBox;
        current = &c;
        atBox.clear();
        freeAtBox = false;
        EXPECT_EQ(RunProgram([] {
                      auto w = MakeRecordingWindow();
                      gMade->stopAtEventPoint = std::max(current->stopAt, 0);
                      gMade->stopWhenIdle = current->stopAt < 0;
                      gMade->whenMessage = [](const std::string&) {
                          LaunchGuard other;
                          freeAtBox = Took(other);
                          atBox = FilesBelow(folder.parent_path().parent_path());
                      };
                      return w;
                  }),
                  c.status);
        Hooks.runStep = nullptr;
        EXPECT_EQ(gMade->Messages(), std::vector<std::string>{c.box});
        const bool endsLaunch = std::string(c.box).rfind("WARNING", 0) != 0;
        EXPECT_EQ(freeAtBox, endsLaunch) << (endsLaunch ? "the box holds the directory" : "the warning let it go");
        if (endsLaunch) {
            EXPECT_TRUE(atBox == FilesBelow(root_ / "c")) << "the drive changed after the box";
        }
        InstallWindow(nullptr);
    }
}

TEST_F(LaunchGuardTest, StopOnTheIdleWindowResetsOnlyItsOwnCycle) {
    const InProcessDeadline lockWaits = BoundTheWaitsForTheLock();
    // The launch finishes folder 1 and its window stays idle; meanwhile
    // another launch may store or delete the counter, or be at work.  Stop
    // then deletes the counter only if it is still the one this launch
    // stored, the same version with the same bytes, and is refused while
    // another launch holds the directory.
    struct Case {
        const char* name;
        void (*meanwhile)(const fs::path& counter);
        const char* counter;  // as left, or "" when gone
        const char* box;
        int status;
        bool sameVersion = false;  // the counter replaced within one time step, its inode handed back
    };
    static std::unique_ptr<LaunchGuard> other;
    const auto replace = [](const fs::path& counter, const char* bytes) {
        std::ofstream(counter.string() + ".new", std::ios::binary) << bytes;
        fs::rename(counter.string() + ".new", counter);
    };
    static decltype(+replace) replaceCounter;
    replaceCounter = +replace;
    const Case cases[] = {
        {"no launch since", [](const fs::path&) {}, "", "RANKING/FLAGGING HAS BEEN ENDED.", 0},
        {"another launch stored the next folder", [](const fs::path& c) { replaceCounter(c, " 2 \r\n"); },
         " 2 \r\n", "RANKING/FLAGGING HAS BEEN ENDED.", 0},
        {"another launch stored the same folder again", [](const fs::path& c) { replaceCounter(c, " 1 \r\n"); },
         " 1 \r\n", "RANKING/FLAGGING HAS BEEN ENDED.", 0},
        {"another launch at work",
         [](const fs::path&) {
             other = std::make_unique<LaunchGuard>();
             EXPECT_TRUE(Took(*other));
         },
         " 1 \r\n", kRefusal, 1},
        {"another launch stored the next folder, the same version",
         [](const fs::path& c) { replaceCounter(c, " 2 \r\n"); }, " 2 \r\n", "RANKING/FLAGGING HAS BEEN ENDED.", 0,
         true},
        {"another launch stored the same folder again, the same version",
         [](const fs::path& c) { replaceCounter(c, " 1 \r\n"); }, "", "RANKING/FLAGGING HAS BEEN ENDED.", 0, true},
    };
    static fs::path counter;
    counter = root_ / "c/halvoran/folderkt.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(counter);
        PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F\r\nC:\\ZAREL\\F\r\n");
        ResetFileLayer();
        static const Case* current;
        current = &c;
        // Every later version of the counter reads as the first one read,
        // when the launch let the directory go.
        static std::optional<FileVersion> left;
        left.reset();
        Hooks.fileVersion = [](const std::string& hostPath, FileVersion& version) {
            if (!current->sameVersion || !hostPath.ends_with("folderkt.txt")) return;
            if (!left) left = version;
            version = *left;
        };
        EXPECT_EQ(RunProgram([] {
                      auto w = MakeRecordingWindow();
                      gMade->stopWhenIdle = true;
                      gMade->whenIdle = [] { current->meanwhile(counter); };
                      return w;
                  }),
                  c.status);
        other.reset();
        EXPECT_EQ(gMade->Messages(), std::vector<std::string>{c.box});
        EXPECT_EQ(HostFileBytes(counter), c.counter);
        InstallWindow(nullptr);
    }
}

TEST_F(LaunchGuardTest, LaunchInThisProcessIsRefusedWhileTheDirectoryIsHeld) {
    const InProcessDeadline lockWaits = BoundTheWaitsForTheLock();
    const auto before = FilesBelow(root_ / "c");
    {
        LaunchGuard first;
        ASSERT_TRUE(Took(first));
        gMade = nullptr;
        // Nothing of the drives is known beforehand, and the refused launch
        // opens no file or folder there, not even to look.
        ResetFileLayer();
        const auto opens = OpensDuring(root_ / "c", [] { EXPECT_EQ(RunProgram(MakeRecordingWindow), 1); });
        EXPECT_TRUE(opens.empty()) << opens.begin()->first << " was opened before the directory was taken";
        ASSERT_NE(gMade, nullptr);
        EXPECT_EQ(gMade->Messages(), std::vector<std::string>{kRefusal});
        EXPECT_TRUE(FilesBelow(root_ / "c") == before);
        InstallWindow(nullptr);
    }
    // Once the first is done, a launch runs.
    EXPECT_EQ(RunProgram(MakeRecordingWindow), 0);
    EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 1 \r\n");
    InstallWindow(nullptr);
}

TEST_F(LaunchGuardTest, LaunchGoesOnWithoutTheLockOnlyWhereNoneIsOffered) {
    // Where the working directory offers no lock (it may not be opened for
    // reading, or its file system has no locks) the launch goes on without
    // one.  Any other failure to open or lock it ends the launch before a
    // file of the drives is opened: "ERROR - Cannot lock this directory.",
    // or, for an open that fails for want of descriptors or memory, that
    // failure's own line; status 1, the counter not stored.
    struct Case {
        const char* name;
        int openError;    // the open of the directory fails with this, or 0
        int lockError;    // the lock fails with this, or 0
        const char* box;  // the one box the launch ends at, or nothing: it goes on
        bool locked;      // the directory is locked while the launch works
    };
    const char* const kCannotLock = "ERROR - Cannot lock this directory.";
    const char* const kNoDescriptor = "ERROR - No file descriptor left to open this directory.";
    const Case cases[] = {
        {"the lock taken", 0, 0, nullptr, true},
        {"the directory may not be opened for reading", EACCES, 0, nullptr, false},
        {"no lock records left", 0, ENOLCK, nullptr, false},
        {"a file system without locks", 0, EOPNOTSUPP, nullptr, false},
        {"a file system that takes no lock of this kind", 0, EINVAL, nullptr, false},
        {"an I/O error when the directory is opened", EIO, 0, kCannotLock, false},
        {"an I/O error when it is locked", 0, EIO, kCannotLock, false},
        {"no descriptor left in the process", EMFILE, 0, kNoDescriptor, false},
        {"no descriptor left in the system", ENFILE, 0, kNoDescriptor, false},
        {"no memory left", ENOMEM, 0, "ERROR - Out of memory.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(root_ / "c/halvoran/folderkt.txt");
        ResetFileLayer();
        Hooks.fileCall = [&](FileCall call, const std::string& path) {
            if (path != ".") return 0;
            return call == FileCall::Open ? c.openError : call == FileCall::Lock ? c.lockError : 0;
        };
        bool locked = false;
        Hooks.runStep = [&](const char*) { locked = locked || HoldsLockOn(::getpid(), root_); };
        const auto before = FilesBelow(root_ / "c");
        int status = -1;
        gMade = nullptr;
        const auto opens = OpensDuring(root_ / "c", [&] { status = RunProgram(MakeRecordingWindow); });
        Hooks = TestHooks{};
        ASSERT_NE(gMade, nullptr);
        if (c.box) {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(gMade->Messages(), std::vector<std::string>{c.box});
            EXPECT_TRUE(opens.empty()) << opens.begin()->first << " was opened";
            EXPECT_TRUE(FilesBelow(root_ / "c") == before);
        } else {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(gMade->Messages(), std::vector<std::string>{});
            EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 1 \r\n");
            EXPECT_EQ(locked, c.locked);
        }
        InstallWindow(nullptr);
    }
}

}  // namespace
