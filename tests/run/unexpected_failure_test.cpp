// A failure the program does not expect (out of memory, an internal error)
// ends the launch as an error does: one line naming it, status 1, the
// records held in memory written out, the counter not stored.
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>

#include "run_fixture.h"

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

}  // namespace
