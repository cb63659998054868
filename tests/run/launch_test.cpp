#include <cerrno>

#include "platform/file_calls.h"
#include "run_fixture.h"
#include "shared/shared_data.h"

namespace {

const char* const kEnded = "RANKING/FLAGGING HAS BEEN ENDED.";
const char* const kDone = "RANKING/FLAGGING DONE.";

class LaunchTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        MakeDir("c/halvoran");
    }
    void PutList(const std::vector<std::string>& folders) {
        std::string text;
        for (const auto& f : folders) text += f + "\r\n";
        PutFile("c/halvoran/folders.txt", text);
    }
    void PutCounter(const std::string& text) { PutFile("c/halvoran/folderkt.txt", text); }
    std::string Counter() { return GetFile("c/halvoran/folderkt.txt"); }
    bool HasCounter() { return HasFile("c/halvoran/folderkt.txt"); }
    // A folder counts as touched once its run date file was written.
    bool Touched(const std::string& folder) { return HasFile(Dir(folder) + "/vdate.VAL"); }
    // Puts the program back to its start (a new launch in the same drive).
    void Restart() {
        ResetFileLayer();
        ResetSharedData();
        window->events.clear();
        window->eventPoints = 0;
        window->stopAtEventPoint = 0;
        window->stopWhenIdle = false;
        for (auto& t : window->text) t.clear();
    }
    // The fallback settings: a second field of a 16-character prefix and the folder.
    void PutFallback(const std::string& folder) {
        PutFile("c/windows/halvcomm.ini", "first,\"1234567890123456" + folder + "\"\r\n");
    }
};

TEST_F(LaunchTest, StopAtEachEventPointEndsWithoutACounter) {
    // Folder B of three, after a counter of 1; two stocks give six event
    // points: the launch, two at the start of the pass, one per stock, one at
    // the end of the folder.
    PutList({"C:\\ZAREL\\A", "C:\\ZAREL\\B", "C:\\ZAREL\\C"});
    PutFolder("B", {"AA", "BB"});
    for (int point = 1; point <= 6; ++point) {
        Restart();
        PutCounter(" 1 \r\n");
        window->stopAtEventPoint = point;
        EXPECT_EQ(Launch(), 0) << point;
        EXPECT_EQ(window->Messages(), std::vector<std::string>{kEnded}) << point;
        EXPECT_FALSE(HasCounter()) << point;
        EXPECT_EQ(window->eventPoints, point);
    }
    EXPECT_TRUE(HasFile(Dir("B") + "/flagdate.val"));  // the last stop came after the reports

    // No Stop: the folder is finished, its counter stored, the window idle.
    Restart();
    PutCounter(" 1 \r\n");
    EXPECT_EQ(Launch(), 0);
    EXPECT_EQ(window->eventPoints, 6);
    EXPECT_EQ(Counter(), " 2 \r\n");
    EXPECT_EQ(window->events.back().kind, "Idle");

    // Stop on the idle window resets the cycle too: the counter the launch
    // stored is still as it left it.
    Restart();
    PutCounter(" 1 \r\n");
    window->stopWhenIdle = true;
    EXPECT_EQ(Launch(), 0);
    EXPECT_EQ(window->Messages(), std::vector<std::string>{kEnded});
    ASSERT_GE(window->events.size(), 2u);
    EXPECT_EQ(window->events[window->events.size() - 2].kind, "Idle");
    EXPECT_FALSE(HasCounter());
}

TEST_F(LaunchTest, WindowTextsOfEachMode) {
    struct Case {
        const char* mode;
        std::string which, list, fallback;
        std::string text3, text4;
    };
    std::string list120;
    for (int k = 0; k < 120; ++k) list120 += "C:\\ZAREL\\A\r\n";
    const Case cases[] = {
        {"request", "C:\\ZAREL\\A", "C:\\ZAREL\\B\r\n", "", "This is program will run against stocks only in C:\\ZAREL\\A",
         "Using C:\\ZAREL\\A"},
        {"list of 120", "", list120, "", "This is program will be run against  100 directory entries.",
         "Using C:\\ZAREL\\A"},
        {"fallback", "", "", "C:\\ZAREL\\FB", "This is program will run against stocks only in C:\\ZAREL\\FB",
         "Using C:\\ZAREL\\FB"},
    };
    std::vector<std::string> fb;
    for (int k = 1; k <= 31; ++k) fb.push_back("F" + std::to_string(k));
    for (const Case& c : cases) {
        Restart();
        std::filesystem::remove_all(root_ / "c");
        MakeDir("c/halvoran");
        PutMaster("A", {});
        PutMaster("FB", fb);
        if (!c.which.empty()) PutFile("c/halvoran/which.txt", c.which + "\r\n");
        if (!c.list.empty()) PutFile("c/halvoran/folders.txt", c.list);
        if (!c.fallback.empty()) PutFallback(c.fallback);
        Launch();
        EXPECT_EQ(Texts("Text3"), std::vector<std::string>{c.text3}) << c.mode;
        EXPECT_EQ(Texts("Text4"), std::vector<std::string>{c.text4}) << c.mode;
        EXPECT_EQ(window->text[2],
                  " Analysis/Flagging series and then ranking is in process for each Zarel directory you have "
                  "specified... Please be patient. ")
            << c.mode;
        // The launch clears Text1 and Text2 first.
        ASSERT_GE(window->events.size(), 2u);
        EXPECT_EQ(window->events[0].kind + window->events[0].text, "Text1");
        EXPECT_EQ(window->events[1].kind + window->events[1].text, "Text2");
    }
}

TEST_F(LaunchTest, CounterValuesChooseTheEntry) {
    // The entry run is Int(max(counter, 0)) + 1; the stored counter names it.
    struct Case {
        const char* counter;  // nullptr: no counter file
        const char* folder;
        const char* stored;
    };
    const Case cases[] = {
        {nullptr, "A", " 1 \r\n"}, {" 2 \r\n", "C", " 3 \r\n"}, {"-3\r\n", "A", " 1 \r\n"},
        {"1.7\r\n", "B", " 2 \r\n"}, {"abc\r\n", "A", " 1 \r\n"}, {"\r\n", "A", " 1 \r\n"},
    };
    for (const Case& c : cases) {
        Restart();
        std::filesystem::remove_all(root_ / "c");
        MakeDir("c/halvoran");
        PutList({"C:\\ZAREL\\A", "c:\\ZAREL\\B", "C:\\ZAREL\\C"});
        for (const char* f : {"A", "B", "C"}) PutMaster(f, {});
        if (c.counter) PutCounter(c.counter);
        EXPECT_EQ(Launch(), 0) << c.counter;
        for (const char* f : {"A", "B", "C"}) EXPECT_EQ(Touched(f), std::string(f) == c.folder) << c.counter;
        EXPECT_EQ(Counter(), c.stored) << c.counter;
    }
}

TEST_F(LaunchTest, FallbackChecksItsMasterListBeforeTheDoneTest) {
    PutFallback("C:\\ZAREL\\FB");
    std::vector<std::string> symbols;
    for (int k = 1; k <= 30; ++k) symbols.push_back("F" + std::to_string(k));
    PutMaster("FB", symbols);

    // 30 stocks: the message, and the window stays idle; nothing is touched,
    // and the program ends as an error once the window closes.
    const std::string tooFew =
        "ERROR - your assumed ZAREL directory does not contain the required 31 symbols for ranking and flagging.";
    EXPECT_EQ(Launch(), 1);
    EXPECT_EQ(window->Messages(), std::vector<std::string>{tooFew});
    EXPECT_EQ(window->events.back().kind, "Idle");
    EXPECT_FALSE(Touched("FB"));
    EXPECT_FALSE(HasCounter());
    EXPECT_EQ(S.StockCountCopy, 30);

    // The same with a counter that would make the folder done.
    Restart();
    PutCounter(" 1 \r\n");
    EXPECT_EQ(Launch(), 1);
    EXPECT_EQ(window->Messages(), std::vector<std::string>{tooFew});
    EXPECT_EQ(Counter(), " 1 \r\n");

    // 31 stocks run; the next launch finds the one-entry cycle done.
    symbols.push_back("F31");
    PutMaster("FB", symbols);
    Restart();
    std::filesystem::remove(root_ / "c/halvoran/folderkt.txt");
    EXPECT_EQ(Launch(), 0);
    EXPECT_TRUE(Touched("FB"));
    EXPECT_EQ(Counter(), " 1 \r\n");
    Restart();
    EXPECT_EQ(Launch(), 0);
    EXPECT_EQ(window->Messages(), std::vector<std::string>{kDone});
    EXPECT_FALSE(HasCounter());
}

TEST_F(LaunchTest, FallbackWithoutAMasterList) {
    // No settings file, a second field of only the prefix, a folder without a master list.
    const char* const settings[] = {nullptr, "a,1234567890123456\r\n", "a,1234567890123456C:\\ZAREL\\EMPTY\r\n"};
    MakeDir(Dir("EMPTY"));
    for (const char* ini : settings) {
        Restart();
        if (ini) PutFile("c/windows/halvcomm.ini", ini);
        EXPECT_EQ(Launch(), 1);
        EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - THE ASSUMED DIRECTORY IS NOT A ZAREL DIRECTORY."});
        EXPECT_FALSE(HasCounter());
    }
}

TEST_F(LaunchTest, MissingFolderEndsBeforeTouchingAnyFile) {
    PutList({"C:\\ZAREL\\NOPE"});
    PutCounter(" 0 \r\n");
    EXPECT_EQ(Launch(), 1);
    EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Cannot find folder C:\\ZAREL\\NOPE."});
    EXPECT_EQ(window->text[4], "Using C:\\ZAREL\\NOPE");
    EXPECT_EQ(Counter(), " 0 \r\n");
    EXPECT_FALSE(HasFile(Dir("NOPE")));

    // A request for a missing folder stays for the next launch.
    Restart();
    PutFile("c/halvoran/which.txt", "C:\\ZAREL\\GONE\r\n");
    EXPECT_EQ(Launch(), 1);
    EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Cannot find folder C:\\ZAREL\\GONE."});
    EXPECT_TRUE(HasFile("c/halvoran/which.txt"));
}

TEST_F(LaunchTest, BadListEntryEndsAfterReadingIt) {
    PutList({"C:\\ZAREL\\A", "c:\\ZAREL\\B", "d:\\ZAREL\\C", "E:\\ZAREL\\D"});
    for (const char* f : {"A", "B"}) PutMaster(f, {});
    EXPECT_EQ(Launch(), 1);
    EXPECT_EQ(window->Messages(), std::vector<std::string>{
                                      "ERROR - Please place 'C:\\' ahead of folders' names in file "
                                      "c:\\halvoran\\folders.txt."});
    EXPECT_TRUE(Texts("Text3").empty());  // the window keeps its design text
    EXPECT_FALSE(Touched("A"));
    EXPECT_FALSE(HasCounter());
}

TEST_F(LaunchTest, EndToEndRunOfASmallFolder) {
    PutList({"C:\\ZAREL\\SMALL"});
    PutFolder("SMALL", {"AAA", "BBBB", "CCCCC"}, 230);
    S.OptimizedCount = 4;  // left from nowhere: the launch starts from 0
    std::vector<std::string> steps;
    std::vector<double> optimizedAtFirstRules;
    Hooks.runStep = [&](const char* step) {
        steps.push_back(step);
        if (std::string(step) == "SelectBestRule" && S.FirstPipelineStock)
            optimizedAtFirstRules.push_back(S.OptimizedCount);
    };
    EXPECT_EQ(Launch(), 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "WriteStochasticLists"), 3);
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(steps.end() - 4, steps.end()),
              (std::vector<std::string>{"HandlePendingEvents", "ShowStocksBeyondLimit", "ShowSkippedStocks",
                                        "StoreFolderCounter"}));
    EXPECT_EQ(optimizedAtFirstRules, std::vector<double>{0});
    EXPECT_EQ(Counter(), " 1 \r\n");
    EXPECT_EQ(window->text[1], "All Stocks Read in: Totals Being Calculated");
    EXPECT_EQ(Texts("Text1")[3], "  Processing BBBB  2 of  3");
    EXPECT_EQ(GetFile(Dir("SMALL") + "/allstks.txt"), "AAA\r\nBBBB\r\nCCCCC\r\n");
    EXPECT_EQ(GetFile(Dir("SMALL") + "/vdate.VAL"), "042106\r\n");
    EXPECT_EQ(GetFile(Dir("SMALL") + "/flagdate.val"), " 4/ 21/ 2006\r\n");
    EXPECT_EQ(S.StockFolder, "C:\\ZAREL\\SMALL");
    EXPECT_EQ(S.FolderIndex, 1);
}

TEST_F(LaunchTest, MasterListBeyondAThousandStocksIsSaidBeforeTheSkippedStocks) {
    // The loop takes the first 1000 stocks of a longer list; the rest is
    // said in one WARNING box at the end of the folder, right before the
    // skipped stocks' box (every history here is missing), and the launch
    // goes on to store the counter.  A fractional count counts its whole
    // part, as the loop does.
    struct Case {
        double count;
        int listed;               // stocks written in the list
        const char* beyond;       // the box's number, or nothing for no box
    };
    const Case cases[] = {{1001, 1001, "1"}, {1000, 1000, nullptr}, {3000, 1001, "2000"},
                          {1001.5, 1001, "1"}, {1000.5, 1001, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::filesystem::remove_all(root_ / "c");
        MakeDir("c/halvoran");
        Restart();
        PutList({"C:\\ZAREL\\BIG"});
        std::vector<std::string> symbols;
        std::string named;
        for (int k = 1; k <= c.listed; ++k) {
            symbols.push_back("ZZ" + std::to_string(k));
            if (k <= 20) named += (k > 1 ? ", " : "") + symbols.back();
        }
        PutMaster("BIG", symbols, c.count);
        EXPECT_EQ(Launch(), 0);
        std::vector<std::string> boxes;
        if (c.beyond)
            boxes.push_back("WARNING - " + std::string(c.beyond) +
                            " stock(s) of the master list beyond the first 1000 not processed.");
        boxes.push_back("WARNING - 1000 stock(s) skipped (history missing, unreadable or not 199 to 270 days): " +
                        named + ", ...");
        EXPECT_EQ(window->Messages(), boxes);
        const std::vector<std::string> progress = Texts("Text1");
        ASSERT_GE(progress.size(), 2u);
        EXPECT_EQ(progress[progress.size() - 2], "  Processing ZZ1000  1000 of  1000");
        EXPECT_EQ(Counter(), " 1 \r\n");
    }
}

TEST_F(LaunchTest, ARequestIsFinishedRightAfterItsFileIsDeleted) {
    // A request's launch (the launch taken as RunProgram takes it) is still
    // working when its request file is deleted, finished once the file is
    // gone, and not finished when the file stays.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "the request file stays" : "the request file deleted");
        std::filesystem::remove_all(root_ / "c");
        Restart();
        PutFolder("R", {"AA"});
        PutFile("c/halvoran/which.txt", "C:\\ZAREL\\R\r\n");
        LaunchLife& launch = TheLaunch();
        launch.Begin();
        launch.Take();
        std::vector<LaunchPhase> atDelete;
        Hooks.fileCall = [&](FileCall call, const std::string& host) {
            if (call != FileCall::Delete || !host.ends_with("which.txt")) return 0;
            atDelete.push_back(launch.Phase());
            return refused ? EACCES : 0;
        };
        EXPECT_TRUE(CatchProgramEnd(Form1::Form_Load));
        Hooks.fileCall = nullptr;
        EXPECT_EQ(atDelete, std::vector<LaunchPhase>{LaunchPhase::Working});
        EXPECT_EQ(launch.Phase(), refused ? LaunchPhase::Working : LaunchPhase::Finished);
        EXPECT_EQ(TakeEndingBoxes(), std::vector<std::string>{refused ? "ERROR - Cannot delete file "
                                                                        "c:\\halvoran\\which.txt."
                                                                      : kDone});
    }
    TheLaunch().Begin();  // the directory let go
}

TEST_F(LaunchTest, StopButtonDeletesTheCounter) {
    PutFile("c/halvoran/FOLDERKT.TXT", " 2 \r\n");
    EXPECT_TRUE(CatchProgramEnd(Form1::Command1_Click));
    EXPECT_EQ(TakeEndingBoxes(), std::vector<std::string>{kEnded});
    EXPECT_FALSE(HasFile("c/halvoran/FOLDERKT.TXT"));
}

}  // namespace
