// Launches that meet a file they cannot delete, a disk that is full, or a
// folder entry that names no folder: each ends with its error, leaves the
// earlier results as they were and does not store the counter.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_calls.h"
#include "ranking/ranking.h"
#include "run_fixture.h"
#include "shared/textout.h"

namespace fs = std::filesystem;

namespace {

class FailuresTest : public RunTest {
protected:
    void TearDown() override {
        Hooks.fileCall = nullptr;
        RunTest::TearDown();
    }

    // A folder list naming C:\ZAREL\F, whose last entry was finished.
    void PutFolderList(const std::string& entry = "C:\\ZAREL\\F") {
        PutFile("c/halvoran/folders.txt", entry + "\r\n");
        PutFile("c/halvoran/folderkt.txt", " 0 \r\n");
    }

    // A file of the stock folder on a full disk: every write to it fails
    // for want of room.
    void PutFullDiskFile(const std::string& name) {
        const std::string host = Dir("F") + "/" + name;
        Hooks.fileCall = [host](FileCall call, const std::string& path) {
            return call == FileCall::Write && path == host ? ENOSPC : 0;
        };
    }
};

TEST_F(FailuresTest, FileThatCannotBeDeletedEndsTheLaunchBeforeAnythingIsAppended) {
    // Last night's results in a folder whose files cannot be deleted (as when
    // the user may not write the folder): the launch must not append this
    // run's results onto them.
    struct Case {
        const char* name;
        std::vector<std::string> refused;  // empty: every file of the folder
        const char* named;                 // the file the message names, spelled as the program spells it
    };
    const Case cases[] = {
        {"read-only folder", {}, "ALLSIG.res"},  // the first file of the clearing order that exists
        {"one file", {"power.rnk"}, "power.rnk"},
    };
    const std::vector<std::string> lastNight = {"ALLSIG.RES", "keypower.val", "specials.txt", "rank21.txt",
                                                "power.rnk"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "c");
        PutFolder("F", {"AA", "BB"});
        PutFolderList();
        for (const auto& f : lastNight) PutFile(Dir("F") + "/" + f, "LAST NIGHT " + f + "\r\n");
        window->events.clear();
        auto refused = [&](const std::string& name) {
            return c.refused.empty() || std::find(c.refused.begin(), c.refused.end(), name) != c.refused.end();
        };
        Hooks.fileCall = [&](FileCall call, const std::string& host) {
            const std::string folder = Dir("F") + "/";
            return call == FileCall::Delete && host.rfind(folder, 0) == 0 && refused(host.substr(folder.size()))
                       ? EACCES
                       : 0;
        };
        EXPECT_EQ(Launch(), 1);
        Hooks.fileCall = nullptr;
        EXPECT_EQ(window->Messages(),
                  std::vector<std::string>{std::string("ERROR - Cannot delete file C:\\ZAREL\\F\\") + c.named + "."});
        // A file is deleted or left as it was: nothing is appended to it.
        for (const auto& f : lastNight) {
            const std::string now = GetFile(Dir("F") + "/" + f);
            EXPECT_TRUE(now == "LAST NIGHT " + f + "\r\n" || (now.empty() && !refused(f))) << f << ": " << now;
        }
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 0 \r\n");
    }
}

TEST_F(FailuresTest, RewriteOfAFileThatCannotBeDeletedEnds) {
    PutFolder("F", {"AA"});
    PutFile(Dir("F") + "/power.rnk", "LAST NIGHT\r\n");
    S.StockFolder = "C:\\ZAREL\\F";
    Hooks.fileCall = [&](FileCall call, const std::string& host) {
        return call == FileCall::Delete && host == Dir("F") + "/power.rnk" ? EACCES : 0;
    };
    EXPECT_TRUE(CatchProgramEnd(RankStocksByPower));
    EXPECT_EQ(TakeEndingBoxes(), std::vector<std::string>{"ERROR - Cannot delete file C:\\ZAREL\\F\\power.rnk."});
    EXPECT_EQ(GetFile(Dir("F") + "/power.rnk"), "LAST NIGHT\r\n");
}

TEST_F(FailuresTest, FullDiskEndsTheRunAtTheFileThatFailedBeforeItIsReadBack) {
    // The stock pass appends each stock's power record to keypower.val; the
    // disk is full for that file.  The ranking that reads it back must not
    // rank a cut-short file: the program ends there, naming keypower.val.
    PutFolder("F", {"AA", "BB"});
    MakeDir("c/halvoran");
    PutFullDiskFile("keypower.val");
    S.StockFolder = "C:\\ZAREL\\F";
    S.FolderIndex = 1;
    std::vector<std::string> steps;
    Hooks.runStep = [&](const char* step) { steps.push_back(step); };
    EXPECT_TRUE(CatchProgramEnd(ProcessAllStocks));
    EXPECT_EQ(TakeEndingBoxes(), std::vector<std::string>{"ERROR - Cannot write file C:\\ZAREL\\F\\keypower.val."});
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "RankStocksByPower");
    EXPECT_FALSE(HasFile(Dir("F") + "/power.rnk"));
    EXPECT_FALSE(HasFile("c/halvoran/folderkt.txt"));
}

TEST_F(FailuresTest, FullDiskAtTheCounterKeepsTheOldCounter) {
    // Every result of the folder is written; then the disk has no room for
    // the new counter.  The old counter stays whole, so the next launch
    // repeats this folder instead of starting the cycle again.
    PutFolder("F", {"AA", "BB"});
    PutFolderList();
    std::optional<FileSizeLimit> full;
    Hooks.runStep = [&](const char* step) {
        if (std::string(step) != "StoreFolderCounter") return;
        FlushAllFiles();
        full.emplace(1);
    };
    EXPECT_EQ(Launch(), 1);
    full.reset();
    EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Cannot write file C:\\halvoran\\folderkt.txt."});
    EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 0 \r\n");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root_ / "c/halvoran")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folderkt.txt", "folders.txt"}));
}

TEST_F(FailuresTest, FolderEntryWithAControlCharacterIsAFolderThatCannotBeFound) {
    // A NUL would cut the path short at "C:\ZAREL\F", a folder that exists;
    // another control character may be part of a folder's name on disk.
    // Either way the entry is no folder the program can use.
    struct Case {
        std::string entry;
        std::string onDisk;  // a folder whose name matches the entry byte for byte
    };
    const Case cases[] = {
        {std::string("C:\\ZAREL\\F\0X", 12), Dir("F")},
        {"C:\\ZAREL\\F\x01", Dir("F\x01")},
        {"C:\\ZAREL\\F\x7f", Dir("F\x7f")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onDisk);
        fs::remove_all(root_ / "c");
        PutFolder("F", {"AA"});
        MakeDir(c.onDisk);
        PutMaster(c.onDisk.substr(Dir("").size()), {"AA"});
        PutFolderList(c.entry);
        window->events.clear();
        EXPECT_EQ(Launch(), 1);
        EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Cannot find folder " + c.entry + "."});
        EXPECT_FALSE(HasFile(Dir("F") + "/vdate.VAL"));
        EXPECT_FALSE(HasFile(c.onDisk + "/vdate.VAL"));
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 0 \r\n");
    }
}

// A folder entry or a request naming a folder whose name no file can have
// (megabytes long) names a folder that cannot be found, as any other folder
// that is not there: the launch ends at that box, the counter not stored, a
// request left in place.
TEST_F(FailuresTest, FolderWhoseNameIsTooLongForAnyFileCannotBeFound) {
    const std::string huge(5'000'000, 'A');
    struct Case {
        const char* name;
        std::string folder;
        bool request;  // named in "which.txt", else in the folder list
    };
    const Case cases[] = {
        {"a folder list entry", "C:\\" + huge, false},
        {"a request", "C:\\" + huge, true},
        {"a folder list entry below a folder of such a name", "C:\\ZAREL\\" + huge + "\\F", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "c");
        PutFolder("F", {"AA"});
        PutFolderList();
        if (c.request) PutFile("c/halvoran/which.txt", c.folder + "\r\n");
        if (!c.request) PutFolderList(c.folder);
        window->events.clear();
        EXPECT_EQ(Launch(), 1);
        const std::vector<std::string> messages = window->Messages();
        const std::string box = "ERROR - Cannot find folder " + c.folder + ".";
        EXPECT_TRUE(messages == std::vector<std::string>{box})
            << messages.size() << " box(es), the first: "
            << (messages.empty() ? "" : messages[0].substr(0, 40) + "... of " + std::to_string(messages[0].size()) +
                                            " bytes (" + std::to_string(box.size()) + " expected)");
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 0 \r\n");
        EXPECT_EQ(HasFile("c/halvoran/which.txt"), c.request);
    }
}

}  // namespace
