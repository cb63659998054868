#include <filesystem>
#include <map>

#include "rules/rules.h"
#include "run_fixture.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace {

const std::vector<std::string> kPipelineSteps = {
    "ComputeSeriesAndWriteCoreLists", "SelectBestRule",       "WriteStatusRecord",
    "SetSignalSettings",              "RunSignalScans",       "WriteTrendFlagLists",
    "WriteRelativeStrengthLists",     "WritePriceMoveLists",  "WriteHighVolumeLists",
    "WriteBreakoutPossibilityLists",  "WriteNewHighLowLists", "RestoreSignalLookback",
    "WriteABAndASLists",              "WritePriceChangeValues", "WriteKeyPowerValues",
    "WriteKeyValues",                 "WriteMoreKeyValues",   "WriteOpenCloseLists",
    "WriteLimitOrderLists",           "WriteStochasticLists"};

const std::vector<std::string> kFinishSteps = {
    "WriteFlagDateFile",  "RankStocksByPower",  "WritePowerDerivedRankings", "WriteAiExtremeRankings",
    "WriteRankDateFile",  "WriteRankReport21",  "WriteRankReport50",         "WriteRankReport100",
    "WriteRankReport250", "RankStocksByUpDays", "WriteDjiPredictFile",       "HandlePendingEvents",
    "ShowStocksBeyondLimit", "ShowSkippedStocks", "StoreFolderCounter"};

// What a step saw of the shared state when the run reached it.
struct Seen {
    std::string step;
    std::string symbol;
    bool first;
    double lookback, band, bandUp, bandDown;
};

class FolderRunTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        MakeDir("c/halvoran");
        S.StockFolder = "C:\\ZAREL\\F";
        S.FolderIndex = 3;
        // Every step goes into the window's record too, so the order of steps,
        // status lines, event points and messages can be read in one list.
        Hooks.runStep = [this](const char* step) {
            seen.push_back({step, S.Symbol, S.FirstPipelineStock, S.SignalLookback, S.SymbolBand, S.SymbolBandUp,
                            S.SymbolBandDown});
            window->events.push_back({"Step", step});
        };
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> out;
        for (const auto& s : seen) out.push_back(s.step);
        return out;
    }
    // The event list as "kind:text" lines.
    std::vector<std::string> Trail() const {
        std::vector<std::string> out;
        for (const auto& e : window->events) out.push_back(e.kind + ":" + e.text);
        return out;
    }
    std::vector<Seen> seen;
};

TEST_F(FolderRunTest, UnusableStocksSkipThePipelineAndAreNamedAtTheEnd) {
    PutMaster("F", {"XY", "ABC", "", "A/B", "SHORT", "LONG", "EDGE", "MIN"});
    PutDates("F", 271);
    PutDji("F", 271);
    PutHistory("F", "XY", 220);
    PutHistory("F", "SHORT", 198);
    PutHistory("F", "LONG", 271);
    PutHistory("F", "EDGE", 270);
    PutHistory("F", "MIN", 199);
    PutFile(Dir("F") + "/A/B.txt", History(220));  // reachable only through a path
    ProcessAllStocks();

    EXPECT_EQ(Texts("Text1"), (std::vector<std::string>{
                                  "  Processing XY  1 of  8", "  Processing ABC  2 of  8", "  Processing   3 of  8",
                                  "  Processing A/B  4 of  8", "  Processing SHORT  5 of  8",
                                  "  Processing LONG  6 of  8", "  Processing EDGE  7 of  8",
                                  "  Processing MIN  8 of  8", "All Stocks Read in: Totals Being Calculated"}));
    // The pipeline ran for XY, EDGE and MIN only, each through the 20 steps in order.
    std::vector<std::string> expected;
    for (int k = 0; k < 3; ++k) expected.insert(expected.end(), kPipelineSteps.begin(), kPipelineSteps.end());
    expected.insert(expected.end(), kFinishSteps.begin(), kFinishSteps.end());
    EXPECT_EQ(Steps(), expected);
    for (size_t k = 0; k < 60; ++k) {
        EXPECT_EQ(seen[k].symbol, k < 20 ? "XY" : k < 40 ? "EDGE" : "MIN");
        EXPECT_EQ(seen[k].first, k < 20) << k;  // only while the first pipeline runs
    }
    EXPECT_FALSE(S.FirstPipelineStock);
    EXPECT_EQ(window->eventPoints, 9);  // before each of the 8 stocks and once at the end

    // The warning follows the end-of-folder event point and precedes the counter.
    const std::string warning =
        "WARNING - 5 stock(s) skipped (history missing, unreadable or not 199 to 270 days): ABC, , A/B, SHORT, LONG";
    const auto trail = Trail();
    const auto at = std::find(trail.begin(), trail.end(), "MsgBox:" + warning);
    ASSERT_NE(at, trail.end());
    EXPECT_EQ(*(at - 3), "Events:9");
    EXPECT_EQ(*(at - 2), "Step:ShowStocksBeyondLimit");  // a list within the limit: no box there
    EXPECT_EQ(*(at + 1), "Step:StoreFolderCounter");
    EXPECT_EQ(window->Messages().size(), 1u);
    EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 3 \r\n");
}

TEST_F(FolderRunTest, ASymbolThatReadsAsANumberStopsOnlyTheTwentyOneDayReport) {
    // "3ABC" reads as the number 3: the 21-day report refuses it with one
    // message and writes nothing; the 100-day report and its top lists list it.
    PutFolder("F", {"3ABC", "XYZ"});
    ProcessAllStocks();
    FlushAllFiles();
    EXPECT_EQ(window->Messages(), std::vector<std::string>{"Computer Memory Inadequacy - Power Ranking Will Not Work"});
    EXPECT_FALSE(HasFile(Dir("F") + "/rank21.txt"));
    for (const char* file : {"rank100.txt", "topre100.txt", "topob100.txt", "topIP100.txt"})
        EXPECT_NE(GetFile(Dir("F") + "/" + file).find("3ABC"), std::string::npos) << file;
}

TEST_F(FolderRunTest, WarningNamesAtMostTwentyStocks) {
    std::vector<std::string> symbols;
    std::string listed;
    for (int k = 1; k <= 22; ++k) {
        symbols.push_back("K" + std::to_string(k));
        if (k <= 20) listed += (k > 1 ? ", " : "") + symbols.back();
    }
    PutMaster("F", symbols);
    ProcessAllStocks();
    EXPECT_EQ(window->Messages(),
              std::vector<std::string>{
                  "WARNING - 22 stock(s) skipped (history missing, unreadable or not 199 to 270 days): " + listed +
                  ", ..."});
}

TEST_F(FolderRunTest, SignalSettingsFollowTheSymbolLength) {
    // 7 characters first: no band set yet (0, 0); then 3; 4; 7 keeps the 4's; 5.
    const std::vector<std::string> symbols = {"SEVENCH", "XYZ", "ABCD", "LONGSYM", "ABCDE"};
    PutFolder("F", symbols);
    ProcessAllStocks();
    struct Bands {
        double band, up, down;
    };
    const Bands expected[] = {{0.15, 0, 0}, {0.08, 0.08, -0.08}, {0.15, 0.12, -0.88}, {0.15, 0.12, -0.88},
                              {0.15, 0.12, -0.88}};
    size_t stock = 0;
    for (const Seen& s : seen) {
        if (s.step == "RunSignalScans") {
            ASSERT_LT(stock, 5u);
            EXPECT_EQ(s.symbol, symbols[stock]);
            EXPECT_EQ(s.band, expected[stock].band) << s.symbol;
            EXPECT_EQ(s.bandUp, expected[stock].up) << s.symbol;
            EXPECT_EQ(s.bandDown, expected[stock].down) << s.symbol;
            ++stock;
        }
        // The window scans look at days N - 1 and N through the new-high lists,
        // and the saved value (0) is back from the AB/AS lists on.
        const auto pos = std::find(kPipelineSteps.begin(), kPipelineSteps.end(), s.step) - kPipelineSteps.begin();
        if (pos >= 4 && pos <= 11) {
            EXPECT_EQ(s.lookback, 1) << s.step;
        } else if (pos >= 12 && pos < 20) {
            EXPECT_EQ(s.lookback, 0) << s.step;
        }
    }
    EXPECT_EQ(stock, 5u);
}

TEST_F(FolderRunTest, DateStampsCarryTheLastStocksNewestDay) {
    // Day 210 is 21 April 2006 and day 230 is 19 May 2006; the last stock has 210 days.
    std::string dates;
    for (int d = 1; d <= 230; ++d)
        dates += d == 210 ? "4,21,06\r\n" : d == 230 ? "5,19,06\r\n" : "1,1,06\r\n";
    PutMaster("F", {"LONGER", "LAST"});
    PutFile(Dir("F") + "/dates.txt", dates);
    PutDji("F", 230);
    PutHistory("F", "LONGER", 230);
    PutHistory("F", "LAST", 210);
    ProcessAllStocks();
    EXPECT_EQ(GetFile(Dir("F") + "/flagdate.val"), " 4/ 21/ 2006\r\n");
    EXPECT_EQ(GetFile(Dir("F") + "/rankdate.val"), " 4/ 21/ 2006\r\n");
    EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 3 \r\n");
}

TEST_F(FolderRunTest, SkippedStocksLeaveNothingBehindForTheEndOfTheFolder) {
    // Folder F lists two stocks that are skipped (271 days in the middle, 120
    // days last) besides the three of folder G; both have the same dates, DJI
    // and histories.  Every result of F must be G's, date stamps, report
    // period lines and value files included.
    const std::vector<std::string> ran = {"AA", "BB", "CC"};
    for (const char* folder : {"F", "G"}) {
        PutDates(folder, 271);
        PutDji(folder, 271);
        PutHistory(folder, "AA", 240, 20);
        PutHistory(folder, "BB", 220, 30);
        PutHistory(folder, "CC", 230, 40);
        PutHistory(folder, "LONG", 271, 50);
        PutHistory(folder, "SHORT", 120, 60);
    }
    PutMaster("F", {"AA", "BB", "LONG", "CC", "SHORT"});
    PutMaster("G", ran);
    auto results = [&](const std::string& folder) {
        ResetSharedData();
        S.StockFolder = "C:\\ZAREL\\" + folder;
        ProcessAllStocks();
        FlushAllFiles();
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(root_ / Dir(folder))) {
            const std::string name = e.path().filename().string();
            if (name != "allstks.txt" && name != "masterl.txt") files[name] = GetFile(Dir(folder) + "/" + name);
        }
        return files;
    };
    const auto withSkipped = results("F");
    const auto without = results("G");
    EXPECT_EQ(withSkipped.at("flagdate.val"), without.at("flagdate.val"));  // CC's day 230
    EXPECT_EQ(withSkipped.at("rankdate.val"), without.at("rankdate.val"));
    ASSERT_EQ(withSkipped.size(), without.size());
    for (const auto& [name, bytes] : without) {
        ASSERT_TRUE(withSkipped.count(name)) << name;
        EXPECT_EQ(withSkipped.at(name), bytes) << name;
    }
    EXPECT_EQ(S.Symbol, "CC");
}

TEST_F(FolderRunTest, NoMasterListGoesStraightToTheEndOfTheFolder) {
    MakeDir(Dir("F"));
    ProcessAllStocks();
    EXPECT_EQ(Texts("Text1"), std::vector<std::string>{"All Stocks Read in: Totals Being Calculated"});
    EXPECT_EQ(Steps(), kFinishSteps);
    EXPECT_TRUE(window->Messages().empty());
    EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 3 \r\n");
}

TEST_F(FolderRunTest, StockPassLinesAndEventPoints) {
    MakeDir(Dir("F"));
    StartStockPass();
    const auto trail = Trail();
    ASSERT_GE(trail.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(trail.begin(), trail.begin() + 5),
              (std::vector<std::string>{"Events:1", "Text1:", "Text2: Analysis/Flagging series and then ranking is in "
                                                               "process for each Zarel directory you have specified... "
                                                               "Please be patient. ",
                                        "Events:2", "Text1:All Stocks Read in: Totals Being Calculated"}));
}

TEST_F(FolderRunTest, UnwritableDateStampEndsWithoutTheCounter) {
    MakeDir(Dir("F") + "/flagdate.val");  // a folder where the file should go
    EXPECT_TRUE(CatchProgramEnd(ProcessAllStocks));
    EXPECT_EQ(TakeEndingBoxes(), std::vector<std::string>{"ERROR - Cannot write file C:\\ZAREL\\F\\flagdate.val."});
    EXPECT_FALSE(HasFile("c/halvoran/folderkt.txt"));
}

TEST_F(FolderRunTest, TheCounterOnTheDiskFinishesTheLaunchUnlessItServesARequest) {
    // The launch is finished where its last change to the drive is made: for
    // a folder of the list, once the counter stands on the disk (not before,
    // nor when it cannot be written); a request's counter is not its last
    // change (its file's delete is).
    struct Case {
        const char* name;
        bool request;
        bool counterUnwritable;
        LaunchPhase after;
    };
    const Case cases[] = {{"a folder of the list", false, false, LaunchPhase::Finished},
                          {"a request", true, false, LaunchPhase::Working},
                          {"a counter that cannot be written", false, true, LaunchPhase::Working}};
    MakeDir(Dir("F"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root_ / "c/halvoran");
        MakeDir(c.counterUnwritable ? "c/halvoran/folderkt.txt" : "c/halvoran");
        LaunchLife& launch = TheLaunch();
        launch.Begin();
        launch.Take();
        if (c.request) launch.ServeRequest();
        std::vector<LaunchPhase> phases;
        Hooks.runStep = [&](const char*) { phases.push_back(launch.Phase()); };
        EXPECT_EQ(CatchProgramEnd(ProcessAllStocks), c.counterUnwritable);
        EXPECT_EQ(phases, std::vector<LaunchPhase>(kFinishSteps.size(), LaunchPhase::Working));
        EXPECT_EQ(launch.Phase(), c.after);
        EXPECT_EQ(TakeEndingBoxes(), c.counterUnwritable ? std::vector<std::string>{"ERROR - Cannot write file "
                                                                                    "C:\\halvoran\\folderkt.txt."}
                                                         : std::vector<std::string>{});
    }
    TheLaunch().Begin();  // the directory let go
}

TEST_F(FolderRunTest, RecordThatCannotBeWrittenOutKeepsTheCounterUnwritten) {
    MakeDir(Dir("F"));
    TextOut::Append("C:\\ZAREL\\F\\relstr1.txt").TextLine("XY").Close();  // still held in memory
    // The list file turns into a folder behind the program's back.
    std::filesystem::remove(root_ / Dir("F") / "relstr1.txt");
    std::filesystem::create_directory(root_ / Dir("F") / "relstr1.txt");
    EXPECT_TRUE(CatchProgramEnd(FinishFolder));
    EXPECT_EQ(TakeEndingBoxes(), std::vector<std::string>{"ERROR - Cannot write file C:\\ZAREL\\F\\relstr1.txt."});
    EXPECT_FALSE(HasFile("c/halvoran/folderkt.txt"));
}

TEST_F(FolderRunTest, FailureMetWhenAListIsReadBackEndsTheProgramThere) {
    // The list is appended under the program's own spelling; the folders on
    // the drive are spelled ZAREL\F.  When a rank file reads the list back,
    // its pending record cannot be written out: the program ends there
    // instead of reading a cut-short list, the message names the file as the
    // program spelled it, and the counter is not written.
    MakeDir(Dir("F"));
    TextOut::Append("c:\\zarel\\f\\RELSTRUP.TXT").TextLine("XY").Close();
    std::filesystem::remove(root_ / Dir("F") / "RELSTRUP.TXT");
    std::filesystem::create_directory(root_ / Dir("F") / "RELSTRUP.TXT");
    // As a rank file reads it:
    EXPECT_TRUE(CatchProgramEnd([] { ReadWholeFile("C:\\ZAREL\\F\\relstrup.txt"); }));
    EXPECT_EQ(TakeEndingBoxes(), std::vector<std::string>{"ERROR - Cannot write file c:\\zarel\\f\\RELSTRUP.TXT."});
    EXPECT_FALSE(HasFile("c/halvoran/folderkt.txt"));
}

TEST_F(FolderRunTest, RelStrWarnsOnceForDaysWithoutADjiClose) {
    // Five days of closes 10, 20, ..., 50; the DJI has four days (100 each),
    // and day 2's close is exactly 0.
    S.DayCount = 5;
    for (int d = 1; d <= 5; ++d) S.Close[d] = 10.0 * d;
    for (int d = 1; d <= 4; ++d) S.DjiClose[d] = d == 2 ? 0.0 : 100.0;
    S.RelStr[2] = 7;
    S.RelStr[5] = 9;
    ComputeRelStrSeries();
    const std::string warning =
        "WARNING ERROR - DJI CLOSE=0. This should be corrected. Rel Strength calculations depend upon it.";
    EXPECT_EQ(window->Messages(), std::vector<std::string>{warning});  // day 2 only, not day 5 too
    EXPECT_EQ(S.RelStr[1], 0.1);  // 10 / 100
    EXPECT_EQ(S.RelStr[2], 7);    // unchanged
    EXPECT_EQ(S.RelStr[4], 0.4);  // 40 / 100
    EXPECT_EQ(S.RelStr[5], 9);    // unchanged
    EXPECT_TRUE(S.RelStr[6].empty());

    // Later requests go on computing the ratio without another warning.
    S.DjiClose[2] = 100;
    S.Close[4] = 80;
    for (int request = 0; request < 6; ++request) ComputeRelStrSeries();
    EXPECT_EQ(window->Messages().size(), 1u);
    EXPECT_EQ(S.RelStr[2], 0.2);
    EXPECT_EQ(S.RelStr[4], 0.8);
    EXPECT_EQ(S.RelStr[5], 9);
}

TEST_F(FolderRunTest, DjiOneDayShorterWarnsOncePerLaunch) {
    // Two stocks of 220 days, a DJI of 219: day 220 has no DJI close in each
    // of the six ratio requests of each stock's rule step, but only the first
    // request of the first stock warns.
    PutMaster("F", {"AA", "BB"});
    PutDates("F", 220);
    PutDji("F", 219);
    PutHistory("F", "AA", 220);
    PutHistory("F", "BB", 220);
    ProcessAllStocks();
    const std::string warning =
        "WARNING ERROR - DJI CLOSE=0. This should be corrected. Rel Strength calculations depend upon it.";
    EXPECT_EQ(window->Messages(), std::vector<std::string>{warning});
    std::string step, symbol;
    for (const auto& e : window->events) {
        if (e.kind == "Step") step = e.text;
        if (e.kind == "Text1") symbol = e.text;
        if (e.kind == "MsgBox") {
            EXPECT_EQ(step, "SelectBestRule");
            EXPECT_EQ(symbol, "  Processing AA  1 of  2");
        }
    }
    EXPECT_EQ(S.OptimizedCount, 2);  // one per stock through the rule step
}

}  // namespace
