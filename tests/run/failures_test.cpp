// Launches that meet a file they cannot delete, a disk that is full, or a
// folder entry that names no folder: each ends with its error, leaves the
// earlier results as they were and does not store the counter.
#include <filesystem>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace fs = std::filesystem;

namespace {

class FailuresTest : public RunTest {
protected:
    // A folder list naming C:\ZAREL\F, whose last entry was finished.
    void PutFolderList(const std::string& entry = "C:\\ZAREL\\F") {
        PutFile("c/halvoran/folders.txt", entry + "\r\n");
        PutFile("c/halvoran/folderkt.txt", " 0 \r\n");
    }
};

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
