// A record that cannot be written once the launch's end is under way, or
// after the launch is finished, is never lost in silence: its "ERROR -
// Cannot write file ..." box is shown after the box the launch ended at, and
// the program ends with status 1.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_calls.h"
#include "run_fixture.h"
#include "shared/textout.h"

namespace {

namespace fs = std::filesystem;

const char* const kEnded = "RANKING/FLAGGING HAS BEEN ENDED.";
const char* const kDone = "RANKING/FLAGGING DONE.";

class LostRecordTest : public RunTest {};

// Turns a file the program has appended to into a folder behind its back,
// so the records held for it can no longer be written out.
void BreakFile(const fs::path& file) {
    fs::remove(file);
    fs::create_directory(file);
}

TEST_F(LostRecordTest, RecordThatCannotBeWrittenIsShownAfterTheBoxTheLaunchEndedAt) {
    struct Case {
        const char* name;
        bool request;  // the folder as a single-folder request, else from the list
        int stopAt;    // the event point Stop is pressed at (0: none)
        void (*atStep)(const char* step);
        void (*beforeDelete)(const std::string& hostPath);
        void (*whenIdle)();
        std::vector<std::string> boxes;
    };
    static fs::path folder;
    folder = root_ / Dir("F");
    const std::string keypower = "ERROR - Cannot write file C:\\ZAREL\\F\\keypower.val.";
    const Case cases[] = {
        // Before the second stock, the first one's power record held.
        {"Stop", false, 5, nullptr, nullptr, nullptr, {kEnded, keypower}},
        {"an ERROR box", false, 0,
         [](const char* step) {
             if (std::string(step) != "WriteFlagDateFile") return;
             BreakFile(folder / "flagdate.val");
             BreakFile(folder / "keypower.val");
         },
         nullptr, nullptr, {"ERROR - Cannot write file C:\\ZAREL\\F\\flagdate.val.", keypower}},
        // A record held as the request's file is deleted (the launch's last
        // change, after everything before it was put on the disk), before
        // the request ends at its done box.
        {"the done box", true, 0, nullptr,
         [](const std::string& hostPath) {
             if (!hostPath.ends_with("which.txt")) return;
             ASSERT_TRUE(AppendToFile("C:\\ZAREL\\F\\late.txt", "held\r\n"));
             BreakFile(folder / "late.txt");
         },
         nullptr, {kDone, "ERROR - Cannot write file C:\\ZAREL\\F\\late.txt."}},
        // The launch finished and its window idle, a writer left unclosed (a
        // missing Close) whose file cannot be created.
        {"a writer left unclosed after the launch finished", false, 0, nullptr, nullptr,
         [] {
             auto forgotten = TextOut::Output("C:\\ZAREL\\GONE\\late.txt");
             forgotten.TextLine("held");
         },
         {"ERROR - Cannot write file C:\\ZAREL\\GONE\\late.txt."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "c");
        PutFolder("F", {"AA", "BB"});
        PutFile(c.request ? "c/halvoran/which.txt" : "c/halvoran/folders.txt", "C:\\ZAREL\\F\r\n");
        Hooks.runStep = c.atStep;
        if (c.beforeDelete)
            Hooks.fileCall = [&](FileCall call, const std::string& hostPath) {
                if (call == FileCall::Delete) c.beforeDelete(hostPath);
                return 0;
            };
        window->events.clear();
        window->eventPoints = 0;
        window->stopAtEventPoint = c.stopAt;
        window->whenEventPoint = [&](int point) {
            if (point == c.stopAt) BreakFile(folder / "keypower.val");
        };
        window->whenIdle = c.whenIdle;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Launch(), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(window->Messages(), c.boxes);
        Hooks = TestHooks{};
    }
}

}  // namespace
