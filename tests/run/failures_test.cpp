// Launches that meet a file they cannot delete, a disk that is full, or a
// folder entry that names no folder: each ends with its error, leaves the
// earlier results as they were and does not store the counter.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_fixture.h"
#include "shared/textout.h"

namespace fs = std::filesystem;

namespace {

class FailuresTest : public RunTest {
protected:
    // A folder list naming C:\ZAREL\F, whose last entry was finished.
    void PutFolderList(const std::string& entry = "C:\\ZAREL\\F") {
        PutFile("c/halvoran/folders.txt", entry + "\r\n");
        PutFile("c/halvoran/folderkt.txt", " 0 \r\n");
    }

    // A name in the stock folder that writes to a full disk.
    bool PutFullDiskFile(const std::string& name) {
        if (access("/dev/full", W_OK) != 0) return false;
        fs::create_symlink("/dev/full", root_ / Dir("F") / name);
        ResetFileLayer();
        return true;
    }
};

TEST_F(FailuresTest, FullDiskEndsTheRunAtTheFileThatFailedBeforeItIsReadBack) {
    // The stock pass appends each stock's power record to keypower.val; the
    // disk is full for that file.  The ranking that reads it back must not
    // rank a cut-short file: the program ends there, naming keypower.val.
    PutFolder("F", {"AA", "BB"});
    MakeDir("c/halvoran");
    if (!PutFullDiskFile("keypower.val")) GTEST_SKIP() << "no /dev/full";
    S.StockFolder = "C:\\ZAREL\\F";
    S.FolderIndex = 1;
    std::vector<std::string> steps;
    RunStepTrace = [&](const char* step) { steps.push_back(step); };
    EXPECT_EQ(EndStatus([&] { ProcessAllStocks(); }), std::optional<int>(1));
    EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Cannot write file C:\\ZAREL\\F\\keypower.val."});
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "RankStocksByPower");
    EXPECT_FALSE(HasFile(Dir("F") + "/power.rnk"));
    EXPECT_FALSE(HasFile("c/halvoran/folderkt.txt"));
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
        EXPECT_EQ(Launch(), std::optional<int>(1));
        EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Cannot find folder " + c.entry + "."});
        EXPECT_FALSE(HasFile(Dir("F") + "/vdate.VAL"));
        EXPECT_FALSE(HasFile(c.onDisk + "/vdate.VAL"));
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 0 \r\n");
    }
}

}  // namespace
