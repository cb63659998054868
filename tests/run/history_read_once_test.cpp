// Each stock's history is read once a launch, by the stock pass: the DJI
// lead/follow step at the end of the folder takes its closes from that
// reading, so a history replaced or removed once the pass is over changes
// nothing of "predict.res".
#include <filesystem>
#include <fstream>
#include <memory>

#include "file_opens.h"
#include "run_fixture.h"

namespace {

namespace fs = std::filesystem;

class HistoryReadOnceTest : public RunTest {
protected:
    // Thirty stocks of 220 days, enough for the lead/follow file, the
    // second history of another shape than the others.
    void LayDrive() {
        fs::remove_all(root_ / "c");
        std::vector<std::string> symbols;
        for (int k = 1; k <= 30; ++k) symbols.push_back("ZQ" + std::to_string(k));
        PutFolder("F", symbols);
        PutHistory("F", "ZQ2", 220, 7.0);
        PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F\r\n");
        ResetFileLayer();
    }
    std::string Predict() { return HostFileBytes(root_ / Dir("F") / "predict.res"); }
};

TEST_F(HistoryReadOnceTest, LeadFollowStepUsesTheVersionTheStockPassRead) {
    LayDrive();
    EXPECT_EQ(RunProgram(MakeRecordingWindow), 0);
    InstallWindow(nullptr);
    const std::string unchanged = Predict();
    ASSERT_NE(unchanged.find("ZQ2\r\n"), std::string::npos) << unchanged;

    struct Case {
        const char* name;
        void (*change)(const fs::path& folder);
    };
    const Case cases[] = {
        {"a history replaced by a flat one",
         [](const fs::path& folder) {
             std::string flat;
             for (int d = 1; d <= 220; ++d) flat += "1000,5,5.5,4.5,5\r\n";
             // Written beside the drive and renamed into place.
             std::ofstream(folder / "../../../flat.txt", std::ios::binary) << flat;
             fs::rename(folder / "../../../flat.txt", folder / "ZQ2.txt");
         }},
        {"a history removed", [](const fs::path& folder) { fs::remove(folder / "ZQ2.txt"); }},
        {"a history cut short", [](const fs::path& folder) { fs::resize_file(folder / "ZQ2.txt", 100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayDrive();
        static const Case* current;
        static fs::path folder;
        current = &c;
        folder = root_ / Dir("F");
        // Once the stock pass is over, right before the lead/follow step.
        Hooks.runStep = [](const char* step) {
            if (std::string(step) == "WriteDjiPredictFile") current->change(folder);
        };
        const auto opens = OpensDuring(root_ / "c", [] { EXPECT_EQ(RunProgram(MakeRecordingWindow), 0); });
        Hooks.runStep = nullptr;
        InstallWindow(nullptr);
        EXPECT_EQ(Predict(), unchanged);
        // Every history is opened once, by the stock pass.
        for (int k = 1; k <= 30; ++k) {
            const std::string history = "ZAREL/F/ZQ" + std::to_string(k) + ".txt";
            EXPECT_EQ(opens.count(history) ? opens.at(history) : 0, 1) << history;
        }
    }
}

}  // namespace
