// A failure the program does not expect (out of memory, an internal error)
// ends the launch as an error does: one line naming it, status 1, the
// records held in memory written out, the counter not stored.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/file_calls.h"
#include "platform/file_failures.h"
#include "run_fixture.h"
#include "shared/textout.h"

namespace {

class UnexpectedFailureTest : public RunTest {
protected:
    // A file's bytes as they are on disk, with nothing written out first.
    std::string OnDisk(const std::string& rel) { return HostFileBytes(root_ / rel); }
};

TEST_F(UnexpectedFailureTest, EndsAsAnErrorWithHeldRecordsWrittenAndTheCounterKept) {
    struct Case {
        const char* name;
        void (*fail)();
        const char* message;
    };
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, "ERROR - Out of memory."},
        {"an internal error", [] { throw std::length_error("basic_string::_M_create"); },
         "ERROR - basic_string::_M_create"},
        {"anything else", [] { throw 7; }, "ERROR - Unexpected failure."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root_ / "c");
        PutListedFolder("F", {"AA", "BB"});
        // The failure comes after both stocks' power records were appended
        // (held in memory until written out) and before they are ranked.
        Hooks.runStep = [&](const char* step) {
            if (std::string(step) == "RankStocksByPower") c.fail();
        };
        gMade = nullptr;
        EXPECT_EQ(RunProgram(MakeRecordingWindow), 1);
        Hooks.runStep = nullptr;
        ASSERT_NE(gMade, nullptr);
        EXPECT_EQ(gMade->Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(OnDisk("c/halvoran/folderkt.txt"), " 0 \r\n");
        const std::string power = OnDisk(Dir("F") + "/keypower.val");
        EXPECT_NE(power.find("AA\r\n"), std::string::npos) << power;
        EXPECT_NE(power.find("BB\r\n"), std::string::npos) << power;
        EXPECT_FALSE(std::filesystem::exists(root_ / Dir("F") / "power.rnk"));
        InstallWindow(nullptr);
    }
}

TEST_F(UnexpectedFailureTest, NormalAndErrorEndsKeepTheirStatus) {
    // A folder finished: status 0, counter stored.  A folder that cannot be
    // found: its error, status 1, counter kept.
    PutFolder("F", {"AA", "BB"});
    PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F\r\nC:\\ZAREL\\GONE\r\n");
    PutFile("c/halvoran/folderkt.txt", " 0 \r\n");
    EXPECT_EQ(RunProgram(MakeRecordingWindow), 0);
    EXPECT_EQ(OnDisk("c/halvoran/folderkt.txt"), " 1 \r\n");
    ResetFileLayer();
    EXPECT_EQ(RunProgram(MakeRecordingWindow), 1);
    EXPECT_EQ(gMade->Messages(), std::vector<std::string>{"ERROR - Cannot find folder C:\\ZAREL\\GONE."});
    EXPECT_EQ(OnDisk("c/halvoran/folderkt.txt"), " 1 \r\n");
    InstallWindow(nullptr);
}

TEST_F(UnexpectedFailureTest, FailureInsideARecordLeavesThatRecordOutWhole) {
    // Running out of memory strikes in the middle of a line of the k-th
    // record written to a file: the records finished before are written
    // out, that one is left out whole, so no file ends inside a line and
    // the file struck holds the start of what a whole launch writes there.
    auto layDrive = [this] {
        std::filesystem::remove_all(root_ / "c");
        PutListedFolder("F", {"AA", "BB", "CC"});
    };
    layDrive();
    ASSERT_EQ(RunProgram(MakeRecordingWindow), 0);
    const auto whole = FilesBelow(root_ / "c");
    InstallWindow(nullptr);

    struct Case {
        const char* file;  // as the folder spells it
        int record;
    };
    const Case cases[] = {
        {"keypower.val", 2}, {"keypower.val", 3}, {"power.rnk", 1}, {"r21vals.RES", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", record " + std::to_string(c.record));
        layDrive();
        int records = 0;
        bool struck = false;
        Hooks.writerItem = [&](const TextOut& writer) {
            const std::string path = FoldCase(writer.Path());
            if (struck || !path.ends_with(FoldCase(c.file))) return;
            const std::string& record = writer.Buffer();
            if (record.empty()) ++records;
            if (records == c.record && !record.empty() && record.back() != '\n') {
                struck = true;
                throw std::bad_alloc();
            }
        };
        EXPECT_EQ(RunProgram(MakeRecordingWindow), 1);
        Hooks.writerItem = nullptr;
        ASSERT_TRUE(struck);
        EXPECT_EQ(gMade->Messages(), std::vector<std::string>{"ERROR - Out of memory."});
        InstallWindow(nullptr);
        EXPECT_EQ(OnDisk("c/halvoran/folderkt.txt"), " 0 \r\n");
        for (const auto& [name, bytes] : FilesBelow(root_ / "c")) {
            EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n")) << name << " ends inside a line";
        }
        const std::string struckFile = OnDisk(Dir("F") + "/" + c.file);
        const std::string& wholeFile = whole.at(std::string("ZAREL/F/") + c.file);
        EXPECT_EQ(struckFile.empty(), c.record == 1) << struckFile;
        EXPECT_LT(struckFile.size(), wholeFile.size());
        EXPECT_EQ(wholeFile.compare(0, struckFile.size(), struckFile), 0) << struckFile;
    }
}

TEST_F(UnexpectedFailureTest, AFailureAfterTheCounterWasStoredLeavesTheLaunchFinished) {
    // The folder is finished and its counter stored; running out of memory
    // (or an internal error) while the window stays idle, or while the file
    // layer takes note of the counter it has just renamed into place, is no
    // failure of the launch: no message, status 0, the counter as stored.
    struct Case {
        const char* name;
        void (*failWhenIdle)();
        void (*failWhenReplaced)(const std::string& hostPath);
    };
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, nullptr},
        {"an internal error", [] { throw std::logic_error("late"); }, nullptr},
        {"out of memory right after the counter's rename", nullptr,
         [](const std::string& hostPath) {
             if (hostPath.ends_with("folderkt.txt")) throw std::bad_alloc();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root_ / "c");
        PutFolder("F", {"AA", "BB"});
        PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F\r\n");
        static void (*failWhenIdle)();
        failWhenIdle = c.failWhenIdle;
        Hooks.replaced = c.failWhenReplaced;
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunProgram([] {
                      auto w = MakeRecordingWindow();
                      if (failWhenIdle) gMade->whenIdle = [] { failWhenIdle(); };
                      return w;
                  }),
                  0);
        Hooks.replaced = nullptr;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(gMade->Messages().empty());
        EXPECT_EQ(OnDisk("c/halvoran/folderkt.txt"), " 1 \r\n");
        InstallWindow(nullptr);
    }
}

TEST_F(UnexpectedFailureTest, StopOnTheIdleWindowIsAShortLaunchWhoseFailureIsSaid) {
    // The folder is finished, its counter stored, the window idle.  Stop
    // there takes the directory again to reset the cycle, reading the
    // counter and deleting it: when it cannot, whatever the launch before,
    // the user is told in an ERROR box and the status is 1, the counter
    // left for the next launch.  When it can, the counter goes, status 0.
    const char* const kCounter = "c/halvoran/folderkt.txt";
    struct Case {
        const char* name;
        void (*beforeStop)();  // lays the failure once the window is idle
        int status;
        const char* message;  // the one message
        const char* counter;  // what is left of it
    };
    const Case cases[] = {
        {"Stop resets the cycle", [] {}, 0, "RANKING/FLAGGING HAS BEEN ENDED.", ""},
        {"the counter cannot be read",
         [] {
             Hooks.fileCall = [](FileCall call, const std::string& host) {
                 return call == FileCall::Read && host.ends_with("folderkt.txt") ? EIO : 0;
             };
         },
         1, "ERROR - Cannot read file c:\\halvoran\\folderkt.txt.", " 1 \r\n"},
        {"the counter cannot be deleted",
         [] {
             Hooks.fileCall = [](FileCall call, const std::string& host) {
                 return call == FileCall::Delete && host.ends_with("folderkt.txt") ? EACCES : 0;
             };
         },
         1,
         "ERROR - Cannot delete file c:\\halvoran\\folderkt.txt.", " 1 \r\n"},
        {"out of memory when the counter is deleted",
         [] {
             Hooks.fileCall = [](FileCall call, const std::string&) {
                 if (call == FileCall::Delete) throw std::bad_alloc();
                 return 0;
             };
         },
         1,
         "ERROR - Out of memory.", " 1 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root_ / "c");
        PutListedFolder("F", {"AA", "BB"});
        static void (*beforeStop)();
        beforeStop = c.beforeStop;
        EXPECT_EQ(RunProgram([] {
                      auto w = MakeRecordingWindow();
                      gMade->whenIdle = [] { beforeStop(); };
                      gMade->stopWhenIdle = true;
                      return w;
                  }),
                  c.status);
        Hooks.fileCall = nullptr;
        EXPECT_EQ(gMade->Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(OnDisk(kCounter), c.counter);
        InstallWindow(nullptr);
    }
}

TEST_F(UnexpectedFailureTest, ARequestIsFinishedOnlyOnceItsFileIsGone) {
    // A single-folder request stores the counter, deletes it and then the
    // request file.  A failure at each step after the counter is stored
    // ends with status 1 and leaves the request in place, so the next launch
    // does it again (not the list's second folder); a failure once both are
    // gone leaves the launch finished.
    const char* const kCounter = "c/halvoran/folderkt.txt";
    const char* const kRequest = "c/halvoran/which.txt";
    struct Case {
        const char* name;
        const char* failAt;  // the file whose delete fails, or nothing
        bool refused;        // the delete is refused, else memory runs out
        bool failAtDoneBox;
        int status;
        const char* message;  // the one message
        const char* counter;  // what is left of it, or nothing
    };
    const Case cases[] = {
        {"out of memory before the counter's delete", "folderkt.txt", false, false, 1, "ERROR - Out of memory.",
         " 1 \r\n"},
        {"the counter cannot be deleted", "folderkt.txt", true, false, 1,
         "ERROR - Cannot delete file c:\\halvoran\\folderkt.txt.", " 1 \r\n"},
        {"out of memory before the request file's delete", "which.txt", false, false, 1, "ERROR - Out of memory.",
         nullptr},
        {"the request file cannot be deleted", "which.txt", true, false, 1,
         "ERROR - Cannot delete file c:\\halvoran\\which.txt.", nullptr},
        {"out of memory at the done box", nullptr, false, true, 0, "RANKING/FLAGGING DONE.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root_ / "c");
        PutFolder("R", {"AA", "BB"});
        PutFolder("L1", {"CC"});
        PutFolder("L2", {"DD"});
        PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\L1\r\nC:\\ZAREL\\L2\r\n");
        PutFile(kRequest, "C:\\ZAREL\\R\r\n");
        ResetFileLayer();
        static const Case* current;
        current = &c;
        Hooks.fileCall = [](FileCall call, const std::string& host) {
            if (call != FileCall::Delete || !current->failAt || !host.ends_with(current->failAt)) return 0;
            if (!current->refused) throw std::bad_alloc();
            return EACCES;
        };
        EXPECT_EQ(RunProgram([] {
                      auto w = MakeRecordingWindow();
                      gMade->whenMessage = [](const std::string& text) {
                          if (current->failAtDoneBox && text == "RANKING/FLAGGING DONE.") throw std::bad_alloc();
                      };
                      return w;
                  }),
                  c.status);
        Hooks.fileCall = nullptr;
        EXPECT_EQ(gMade->Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(OnDisk(kRequest), c.status ? "C:\\ZAREL\\R\r\n" : "");
        EXPECT_EQ(OnDisk(kCounter), c.counter ? c.counter : "");
        InstallWindow(nullptr);

        // The next launch: the request again, or the list's first folder.
        ResetFileLayer();
        EXPECT_EQ(RunProgram(MakeRecordingWindow), 0);
        EXPECT_EQ(gMade->text[4], c.status ? "Using C:\\ZAREL\\R" : "Using C:\\ZAREL\\L1");
        InstallWindow(nullptr);
    }
}

TEST_F(UnexpectedFailureTest, AWriteOutThatFailsAfterAFailureAddsNoSecondError) {
    // Out of memory while a power record is held that can no longer be
    // written (its file turned into a folder): one message, status 1.
    PutFolder("F", {"AA", "BB"});
    PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F\r\n");
    Hooks.runStep = [&](const char* step) {
        if (std::string(step) != "RankStocksByPower") return;
        std::filesystem::remove(root_ / Dir("F") / "keypower.val");
        std::filesystem::create_directory(root_ / Dir("F") / "keypower.val");
        throw std::bad_alloc();
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(MakeRecordingWindow), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(gMade->Messages(), std::vector<std::string>{"ERROR - Out of memory."});
    InstallWindow(nullptr);
}

TEST_F(UnexpectedFailureTest, AnErrorMetWhileTheStopUnwindsIsShownAfterTheStopBoxAndFailsTheLaunch) {
    // Stop is pressed while a writer holds a large record; keeping it on the
    // way out forces the held appends to disk, where a power record's file
    // has turned into a folder.  Both boxes are shown, the Stop box first,
    // once the directory is let go, and the status tells of the failure.
    PutListedFolder("F", {"AA", "BB"});
    Hooks.runStep = [&](const char* step) {
        if (std::string(step) != "RankStocksByPower") return;
        std::filesystem::remove(root_ / Dir("F") / "keypower.val");
        std::filesystem::create_directory(root_ / Dir("F") / "keypower.val");
        TextOut big = TextOut::Append("C:\\ZAREL\\F\\big.txt");
        big.Text(std::string(9 << 20, 'y'));
        Form1::Command1_Click();
    };
    EXPECT_EQ(RunProgram(MakeRecordingWindow), 1);
    EXPECT_EQ(gMade->Messages(), (std::vector<std::string>{"RANKING/FLAGGING HAS BEEN ENDED.",
                                                           "ERROR - Cannot write file C:\\ZAREL\\F\\keypower.val."}));
    EXPECT_FALSE(std::filesystem::exists(root_ / "c/halvoran/folderkt.txt"));
    InstallWindow(nullptr);
}

TEST_F(UnexpectedFailureTest, FailureWhileTheEndWritesTheRecordsOutFailsTheLaunchNamingIt) {
    // Stop is pressed before the second stock, the first one's power record
    // held in memory; the program's end cannot write it out: memory runs
    // out, no descriptor is left to open its file (where the process may
    // keep no file open between its write-outs), its folder or a file
    // cannot be read.  The Stop box shows, then the failure's own line, and
    // the status tells of it.
    static bool stopped;
    static int struck;
    static bool (*const powerFileAtTheEnd)(const std::string&) = [](const std::string& hostPath) {
        return stopped && FoldCase(hostPath).ends_with("keypower.val");
    };
    // The end's write-out of the power records throws `failure`.
    static const auto strike = [](auto failure) {
        Hooks.writeOut = [failure](const std::string& hostPath) {
            if (!powerFileAtTheEnd(hostPath)) return;
            ++struck;
            throw failure;
        };
    };
    struct Case {
        const char* name;
        void (*lay)();  // the failure, once stopped
        const char* message;
        rlim_t descriptors = 0;  // the process's descriptor limit (0: as it is)
    };
    const Case cases[] = {
        {"out of memory", [] { strike(std::bad_alloc()); }, "ERROR - Out of memory."},
        {"no descriptor left to open the file",
         [] {
             Hooks.fileCall = [](FileCall call, const std::string& hostPath) {
                 if (call != FileCall::OpenToWrite || !powerFileAtTheEnd(hostPath)) return 0;
                 ++struck;
                 return EMFILE;
             };
         },
         "ERROR - No file descriptor left to open C:\\ZAREL\\F\\keypower.val.", 128},
        {"its folder cannot be read", [] { strike(FolderReadFailure("C:\\ZAREL\\F")); },
         "ERROR - Cannot read folder C:\\ZAREL\\F."},
        {"a file cannot be read", [] { strike(FileReadFailure("C:\\ZAREL\\F\\keypower.val")); },
         "ERROR - Cannot read file C:\\ZAREL\\F\\keypower.val."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root_ / "c");
        PutListedFolder("F", {"AA", "BB"});
        stopped = false;
        struck = 0;
        std::optional<DescriptorLimit> limit;
        if (c.descriptors) limit.emplace(c.descriptors);
        ResetFileLayer();
        c.lay();
        testing::internal::CaptureStderr();
        const int status = RunProgram([] {
            auto w = MakeRecordingWindow();
            gMade->stopAtEventPoint = 5;
            gMade->whenEventPoint = [](int point) { stopped = stopped || point == 5; };
            return w;
        });
        Hooks = TestHooks{};
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_GT(struck, 0) << "the power record was not held until the end";
        EXPECT_EQ(status, 1);
        EXPECT_EQ(gMade->Messages(), (std::vector<std::string>{"RANKING/FLAGGING HAS BEEN ENDED.", c.message}));
        InstallWindow(nullptr);
    }
}

TEST_F(UnexpectedFailureTest, RecordsLeftUnwrittenAtTheEndFailOnlyALaunchNeitherFinishedNorFailedAlready) {
    // No memory left to write out the records held when the program ends:
    // the launch's error, named, unless it had finished (then nothing is
    // said and the status stays 0) or had already ended on an error.
    struct Case {
        const char* name;
        HowItEnded how;
        int status;
        bool named;
    };
    auto unwritten = [](LaunchPhase phase, bool errorBoxShown, bool errorBoxAtEnd, bool errorLineAtEnd) {
        HowItEnded how;
        how.phase = phase;
        how.errorBoxShown = errorBoxShown;
        how.errorBoxAtEnd = errorBoxAtEnd;
        how.errorLineAtEnd = errorLineAtEnd;
        how.recordsUnwritten = true;
        return how;
    };
    const Case cases[] = {
        {"a launch ended at Stop", unwritten(LaunchPhase::Working, false, false, false), 1, true},
        {"a launch let go unfinished", unwritten(LaunchPhase::LetGoUnfinished, false, false, false), 1, true},
        {"Stop's own launch on the idle window", unwritten(LaunchPhase::Stopping, false, false, false), 1, true},
        {"a launch ended at an error box", unwritten(LaunchPhase::Working, false, true, false), 1, false},
        {"a launch ended at an error line", unwritten(LaunchPhase::Working, false, false, true), 1, false},
        {"a launch whose last box was an error box", unwritten(LaunchPhase::LetGoUnfinished, true, false, false), 1,
         false},
        {"a finished launch", unwritten(LaunchPhase::Finished, false, false, false), 0, false},
        {"a finished launch let go", unwritten(LaunchPhase::LetGoFinished, false, false, false), 0, false},
        {"a finished launch with an error box at the end", unwritten(LaunchPhase::Finished, false, true, false), 1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EndVerdict verdict = DecideEnd(c.how);
        EXPECT_EQ(verdict.status, c.status);
        EXPECT_EQ(verdict.nameFailure, c.named);
    }
}

// No more address space than is in use, and then every block the heap
// still has free: from here on an allocation fails.
void ExhaustMemory() {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t inUse = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE));
    const rlimit limit{inUse, inUse};
    ::setrlimit(RLIMIT_AS, &limit);
    // The blocks are chained, so that none of the allocations can be left out.
    static void* chain = nullptr;
    for (size_t size = size_t(1) << 20; size >= sizeof(void*); size = size > 1024 ? size / 2 : size - 8) {
        while (void* block = std::malloc(size)) {
            *static_cast<void**>(block) = chain;
            chain = block;
        }
    }
}

// An internal error whose text is asked for when no memory is left.
struct InternalError : std::exception {
    const char* what() const noexcept override {
        static bool exhausted = false;
        if (!exhausted) ExhaustMemory();
        exhausted = true;
        return "an internal error";
    }
};

// Built with AddressSanitizer (gcc and clang tell it differently).
#if defined(__SANITIZE_ADDRESS__)
#define ADDRESS_SANITIZER_ON
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADDRESS_SANITIZER_ON
#endif
#endif

TEST_F(UnexpectedFailureTest, TheMessageOfAFailureIsShownWhenNoMemoryIsLeftToBuildIt) {
#ifdef ADDRESS_SANITIZER_ON
    GTEST_SKIP() << "the sanitizer's allocator does not run out of memory as the program's does";
#endif
    // No memory is left when the program builds the failure's message: it
    // cannot be shown in the window, so its pieces go to standard error,
    // and the program still ends with status 1 (in a child process, whose
    // memory this exhausts).
    PutFolder("F", {"AA", "BB"});
    PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F\r\n");
    Hooks.runStep = [](const char* step) {
        if (std::string(step) == "RankStocksByPower") throw InternalError();
    };
    EXPECT_EXIT(std::_Exit(RunProgram(MakeRecordingWindow)), testing::ExitedWithCode(1),
                "^ERROR - an internal error\n$");
}

}  // namespace
