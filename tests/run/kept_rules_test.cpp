// The rules the values kept for one stock rest on hold in every build: a step
// that breaks one ends the launch as an unexpected failure (its line, status
// 1, the counter not stored) rather than letting a stale value through.
#include <stdexcept>

#include "run_fixture.h"
#include "shared/price_windows.h"
#include "signals/signals.h"

namespace {

using KeptRulesTest = RunTest;

TEST_F(KeptRulesTest, AStepThatBreaksAKeptRuleEndsTheLaunch) {
    struct Case {
        const char* name;
        void (*breakRule)();  // run at a step of the first stock's pipeline
        const char* message;
    };
    const Case cases[] = {
        {"a history read while the stock's price windows are kept", ReadStockHistory,
         "ERROR - Internal error: a stock's lows or highs written while its price windows are kept."},
        {"the DJI history read while they are kept", ReadDjiHistory,
         "ERROR - Internal error: a stock's lows or highs written while its price windows are kept."},
        {"the price windows opened again", [] { const StockPriceWindows again; },
         "ERROR - Internal error: a stock's kept work opened while another stock's is open."},
        {"the MACD lines opened again", [] { const StockMacdLines again; },
         "ERROR - Internal error: a stock's kept work opened while another stock's is open."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root_ / "c");
        PutListedFolder("F", {"AA", "BB"});
        Hooks.runStep = [&](const char* step) {
            if (std::string(step) == "WriteStatusRecord") c.breakRule();
        };
        EXPECT_EQ(RunProgram(MakeRecordingWindow), 1);
        Hooks.runStep = nullptr;
        ASSERT_NE(gMade, nullptr);
        EXPECT_EQ(gMade->Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(HostFileBytes(root_ / "c/halvoran/folderkt.txt"), " 0 \r\n");
        InstallWindow(nullptr);
    }
}

}  // namespace
