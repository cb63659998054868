// A failure the program does not expect (out of memory, an internal error)
// ends the launch as an error does: one line naming it, status 1, the
// records held in memory written out, the counter not stored.
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>

#include "run_fixture.h"
#include "shared/textout.h"

namespace {

RecordingWindow* gMade = nullptr;

std::unique_ptr<AppWindow> MakeRecordingWindow() {
    auto w = std::make_unique<RecordingWindow>();
    gMade = w.get();
    return w;
}

class UnexpectedFailureTest : public RunTest {
protected:
    // A file's bytes as they are on disk, with nothing written out first.
    std::string OnDisk(const std::string& rel) {
        std::ifstream in(root_ / rel, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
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
        PutFolder("F", {"AA", "BB"});
        PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F\r\n");
        PutFile("c/halvoran/folderkt.txt", " 0 \r\n");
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
        PutFolder("F", {"AA", "BB", "CC"});
        PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F\r\n");
        PutFile("c/halvoran/folderkt.txt", " 0 \r\n");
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

}  // namespace
