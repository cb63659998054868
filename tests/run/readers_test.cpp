#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "run_fixture.h"
#include "shared/field_bytes.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace {

class ReaderTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        MakeDir(Dir("R"));
        S.StockFolder = "C:\\ZAREL\\R";
        S.Symbol = "T";
    }
    void PutHistoryText(const std::string& text) {
        PutFile(Dir("R") + "/T.txt", text);
        ExpectFieldsToTheEnd("C:\\ZAREL\\R\\T.txt", text.size());
    }
    // Bounds a reading of "dates.txt" in this process as a launch is bounded:
    // the dates are not read field by field beforehand, as a history is, so
    // a reader that no longer moves on past a blank line ends the test
    // program, named, rather than holding the test to its limit.
    static InProcessDeadline BoundTheDatesReading(const std::string& what) {
        return InProcessDeadline(kProgramSeconds, what);
    }
    // Records "k,k,k+1,k,k" for k = 1..count.
    static std::string Numbered(int count) {
        std::string text;
        for (int k = 1; k <= count; ++k) {
            const std::string n = std::to_string(k);
            text += n + "," + n + "," + std::to_string(k + 1) + "," + n + "," + n + "\r\n";
        }
        return text;
    }
};

TEST_F(ReaderTest, HistoryRepairsAndAccumulation) {
    PutHistoryText(
        "0,10,0,0,0\r\n"            // every zero repaired; high = low -> low + 0.0001
        "1000,10,11,10,10.75\r\n"   // ((0.75 - 0.25) * 1000) / 1 = 500
        "\r\n"                      // an empty first field is skipped
        "0.5,10,10.5,10.4,10.45\r\n"  // volume 0.5 -> 1; range 0.1 < 0.125 -> 0
        "200,,6,5,5\r\n"            // empty open reads 0; ((0 - 1) * 200) / 1 = -200
        "100,5,5,5,5\r\n");         // flat day: high 5.0001, range below 0.125
    ReadStockHistory();
    EXPECT_EQ(S.DayCount, 5);
    EXPECT_EQ(S.StockDaysRead, 5);
    EXPECT_EQ(S.Volume[1], 1);
    EXPECT_EQ(S.Open[1], 10);
    EXPECT_EQ(S.Low[1], 0.000001);
    EXPECT_EQ(S.High[1], 0.000001 + 0.0001);
    EXPECT_EQ(S.Close[1], 0.000001);
    EXPECT_EQ(S.DailyAccum[1], 0);
    EXPECT_TRUE(S.Ipa[1].empty());  // copies day 0, which was never set
    EXPECT_EQ(S.DailyAccum[2], 500);
    EXPECT_EQ(S.Ipa[2], 500);
    EXPECT_EQ(S.Volume[3], 1);
    EXPECT_EQ(S.High[3], 10.5);
    EXPECT_EQ(S.DailyAccum[3], 0);
    EXPECT_EQ(S.Ipa[3], 500);
    EXPECT_FALSE(S.Open[4].empty());
    EXPECT_EQ(S.Open[4], 0);
    EXPECT_EQ(S.DailyAccum[4], -200);
    EXPECT_EQ(S.Ipa[4], 300);
    EXPECT_EQ(S.High[5], 5 + 0.0001);
    EXPECT_EQ(S.Ipa[5], 300);
    EXPECT_EQ(S.HistoryHasOpen, 1);
}

TEST_F(ReaderTest, IncompleteLastRecordIsStoredButNotCounted) {
    PutHistoryText(Numbered(3) + "300,7,8");
    ReadStockHistory();
    EXPECT_EQ(S.DayCount, 3);
    EXPECT_EQ(S.StockDaysRead, 3);
    EXPECT_EQ(S.Volume[4], 300);
    EXPECT_EQ(S.High[4], 8);
    EXPECT_TRUE(S.Low[4].empty());
    EXPECT_TRUE(S.DailyAccum[4].empty());
}

TEST_F(ReaderTest, AtMost272DaysAndDaysBeyond270SurviveTheNextStock) {
    PutHistoryText(Numbered(300));
    ReadStockHistory();
    EXPECT_EQ(S.DayCount, 272);
    EXPECT_EQ(S.Volume[272], 272);
    // Day k adds ((k - k) - (k + 1 - k)) * k / 1 = -k, so Ipa[272] = -(1 + ... + 272) = -37128.
    EXPECT_EQ(S.Ipa[272], -37128);
}

TEST_F(ReaderTest, MissingHistoryEmptiesPricesButKeepsCountsAndLines) {
    PutHistoryText(Numbered(272));
    ReadStockHistory();
    S.Symbol = "NONE";
    ReadStockHistory();
    EXPECT_EQ(S.StockDaysRead, 0);
    EXPECT_EQ(S.DayCount, 272);  // the previous stock's count stays
    EXPECT_TRUE(S.Close[1].empty());
    EXPECT_TRUE(S.Close[270].empty());
    EXPECT_EQ(S.Close[271], 271);  // days 271 and 272 are not cleared
    EXPECT_EQ(S.Ipa[5], -15);      // -(1 + 2 + 3 + 4 + 5)
}

TEST_F(ReaderTest, OnlyPlainSymbolsOpenAFile) {
    PutFile(Dir("") + "T.txt", Numbered(5));  // c/ZAREL/T.txt, outside the stock folder
    PutFile(Dir("R") + "/BRK.A.txt", Numbered(5));
    struct Case {
        std::string symbol;
        bool plain;
    };
    const Case cases[] = {{"", false},         {".", false},     {"..", false},       {"..\\T", false},
                          {"../T", false},     {"C:T", false},   {"T\x01", false},    {"A\x7f", false},
                          {"BRK.A", true},     {"X-1", true},    {"ABC", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlainSymbol(c.symbol), c.plain) << c.symbol;
    }
    S.Symbol = "..\\T";
    ReadStockHistory();
    EXPECT_EQ(S.StockDaysRead, 0);
    S.Symbol = "BRK.A";
    ReadStockHistory();
    EXPECT_EQ(S.StockDaysRead, 5);
}

// The dates are read once for all stocks, yet a dates file the program itself
// replaces, appends to or deletes reads as it now is, whatever the spelling.
TEST_F(ReaderTest, DatesFileRewrittenByTheProgramIsReadAfresh) {
    PutFile(Dir("R") + "/dates.txt", "1,2,6\r\n1,3,6\r\n");
    ReadStockHistory();
    EXPECT_EQ(S.DateCount, 2);
    TextOut::Output("C:\\ZAREL\\R\\DATES.TXT").TextLine("2,1,7").Close();
    ReadStockHistory();
    EXPECT_EQ(S.DateCount, 1);
    EXPECT_EQ(S.FirstDateText, " 2/ 1/ 2007");
    TextOut::Append("C:\\ZAREL\\R\\dates.txt").TextLine("2,2,7").Close();
    ReadStockHistory();
    EXPECT_EQ(S.DateCount, 2);
    TextOut::Append("C:\\ZAREL\\R\\dates.txt").TextLine("2,5,7").Close();
    ReadStockHistory();
    EXPECT_EQ(S.LastDateText, " 2/ 5/ 2007");
    DeleteFile("C:\\ZAREL\\R\\Dates.txt");
    ReadStockHistory();
    EXPECT_EQ(S.DateCount, 3);  // a missing file keeps the count
    EXPECT_TRUE(S.DateMonth[1].empty());
}

// "dates.txt", the master list and "dji.txt" are read once a launch: when
// another program replaces them while the stocks are processed, every result
// still follows the versions read first, as in a launch left alone; the next
// launch reads the new versions.
TEST_F(ReaderTest, InputsReplacedDuringALaunchKeepTheirFirstReading) {
    std::vector<std::string> symbols;
    for (int k = 10; k <= 40; ++k) symbols.push_back("Q" + std::to_string(k));
    for (const char* folder : {"A", "B"}) {
        PutMaster(folder, symbols);
        PutDates(folder, 220);  // the last day 21 April 2006
        PutDji(folder, 220);
        for (size_t k = 0; k < symbols.size(); ++k) PutHistory(folder, symbols[k], 220, 20.0 + k);
    }
    // The new versions: another last day, a stock less, another DJI.
    PutMaster("N", std::vector<std::string>(symbols.begin(), symbols.end() - 1));
    PutDates("N", 220, 5, 19, 7);
    PutFile(Dir("N") + "/dji.txt", History(220, 12000.0));
    MakeDir("c/halvoran");
    const std::vector<std::string> inputs = {"dates.txt", "masterl.txt", "dji.txt"};

    // A launch of the folder as a request (the file layer not reset) and the
    // folder's files after it, its inputs aside.
    auto launch = [&](const std::string& folder) {
        ResetSharedData();
        window->events.clear();
        window->eventPoints = 0;
        std::ofstream(root_ / "c/halvoran/which.txt") << "C:\\ZAREL\\" << folder << "\r\n";
        EXPECT_EQ(Launch(), 0) << folder << ": " << testing::PrintToString(window->Messages());
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(root_ / Dir(folder))) {
            const std::string name = e.path().filename().string();
            if (std::find(inputs.begin(), inputs.end(), name) == inputs.end())
                files[name] = GetFile(Dir(folder) + "/" + name);
        }
        return files;
    };
    const auto alone = launch("A");
    // At the start of the stock pass (the second event point), after the
    // name check and both clearing passes, B's inputs are replaced.
    window->whenEventPoint = [&](int point) {
        if (point != 2) return;
        for (const std::string& name : inputs)
            std::filesystem::copy_file(root_ / Dir("N") / name, root_ / Dir("B") / name,
                                       std::filesystem::copy_options::overwrite_existing);
    };
    const auto replaced = launch("B");
    EXPECT_EQ(replaced.at("vdate.VAL"), "042106\r\n");
    EXPECT_TRUE(replaced.count("sc042106.val"));  // the key values, named after the newest day
    EXPECT_EQ(replaced.at("predict.res").substr(0, 11), "4\r\n21\r\n06\r\n");
    EXPECT_EQ(std::count(replaced.at("allstks.txt").begin(), replaced.at("allstks.txt").end(), '\n'), 31);
    ASSERT_EQ(replaced.size(), alone.size());
    for (const auto& [name, bytes] : alone) {
        ASSERT_TRUE(replaced.count(name)) << name;
        EXPECT_TRUE(replaced.at(name) == bytes) << name << " differs";
    }

    window->whenEventPoint = nullptr;
    const auto next = launch("B");
    EXPECT_EQ(next.at("vdate.VAL"), "051907\r\n");
    EXPECT_TRUE(next.count("sc051907.val"));
    EXPECT_EQ(next.at("predict.res").substr(0, 11), "5\r\n19\r\n07\r\n");
    EXPECT_EQ(std::count(next.at("allstks.txt").begin(), next.at("allstks.txt").end(), '\n'), 30);
}

TEST_F(ReaderTest, DatesYearRuleAndDateTexts) {
    // Years 6, 06, 69, 70, 99, 2006, 150 and 1999: below 70 add 2000, then
    // 70..1999 add 1900 (so 150 -> 2050 and 1999 -> 3899).
    PutFile(Dir("R") + "/dates.txt",
            "1,2,6\r\n1,3,06\r\n\r\n1,4,69\r\n1,5,70\r\n1,6,99\r\n1,7,2006\r\n1,8,150\r\n12,31,1999\r\n");
    const InProcessDeadline deadline = BoundTheDatesReading("the stock reader's reading of dates.txt");
    ReadStockHistory();
    EXPECT_EQ(S.DateCount, 8);
    const double years[] = {2006, 2006, 2069, 1970, 1999, 2006, 2050, 3899};
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(S.DateYear[d], years[d - 1]) << d;
    EXPECT_EQ(S.DateDay[3], 4);  // the empty month field was skipped
    EXPECT_EQ(S.FirstDateText, " 1/ 2/ 2006");
    EXPECT_EQ(S.LastDateText, " 12/ 31/ 3899");
}

TEST_F(ReaderTest, MissingDatesKeepTheCount) {
    S.DateCount = 7;
    S.DateMonth[3] = 5;
    ReadStockHistory();
    EXPECT_EQ(S.DateCount, 7);
    EXPECT_TRUE(S.DateMonth[3].empty());
    EXPECT_EQ(S.LastDateText, " 0/ 0/ 0");
}

// "dates.txt" and a history are read as far as their 272nd record: what
// follows, however long, is neither used nor read.
TEST_F(ReaderTest, LongDatesAndHistoryAreReadOnlyAsFarAsTheyAreUsed) {
    std::string dates;
    for (int d = 1; d <= 272; ++d) dates += std::to_string(1 + d % 12) + "," + std::to_string(1 + d % 28) + ",06\r\n";
    std::string more;
    while (more.size() < (5u << 20)) more += "13,32,99\r\n";
    PutFile(Dir("R") + "/dates.txt", dates + more);
    PutHistoryText(Numbered(272) + more);
    const auto before = BytesReadByProcess();
    ReadStockHistory();
    if (before) {
        EXPECT_LT(*BytesReadByProcess() - *before, 1 << 20);
    }
    EXPECT_EQ(S.DateCount, 272);
    EXPECT_EQ(S.StockDaysRead, 272);
    EXPECT_EQ(S.LastDateText, " 9/ 21/ 2006");  // day 272: 1 + 272 % 12, 1 + 272 % 28
    EXPECT_EQ(S.Close[272], 272);
    EXPECT_EQ(S.High[272], 273);
}

TEST_F(ReaderTest, DjiHistoryAndItsFortyNineDayChange) {
    // Close of day d is 100 + d; day 3's close is 0.
    std::string text;
    for (int d = 1; d <= 300; ++d) {
        const std::string c = d == 3 ? "0" : std::to_string(100 + d);
        text += "5," + c + "," + c + "," + c + "," + c + "\r\n";
    }
    PutFile(Dir("R") + "/dji.txt", text);
    ReadDjiHistory();
    EXPECT_EQ(S.DayCount, 271);
    EXPECT_EQ(S.DjiClose[271], 371);
    EXPECT_TRUE(S.DjiClose[272].empty());
    EXPECT_TRUE(S.DjiChange[51].empty());
    EXPECT_EQ(S.DjiChange[52], 0);  // base day 3 is 0: no infinite change
    EXPECT_EQ(S.DjiChange[53], (153.0 - 104.0) / 104.0);
    EXPECT_EQ(S.DjiChange[271], (371.0 - 322.0) / 322.0);
}

TEST_F(ReaderTest, DjiIncompleteRecordAndNoRepairs) {
    PutFile(Dir("R") + "/dji.txt", "0,0,0,0,0\r\n7,8,9,10,11\r\n5,6");
    ReadDjiHistory();
    EXPECT_EQ(S.DayCount, 2);
    EXPECT_EQ(S.Close[1], 0);  // the DJI is not repaired
    EXPECT_EQ(S.DjiClose[2], 11);
    EXPECT_EQ(S.Volume[3], 5);
    EXPECT_TRUE(S.DjiClose[3].empty());
}

TEST_F(ReaderTest, MasterListAndAllStocksFile) {
    struct Case {
        double count;
        std::vector<std::string> symbols;
        double stockCount;
        std::string allstks;
    };
    const Case cases[] = {
        {3, {"ABC", "DEF", "GH"}, 3, "ABC\r\nDEF\r\nGH\r\n"},
        {5, {"ABC", "DEF", "GH"}, 5, "ABC\r\nDEF\r\nGH\r\n\r\n\r\n"},  // missing symbols stay empty
        {3.7, {"A", "B", "C", "D"}, 3.7, "A\r\nB\r\nC\r\n"},            // runs while i <= 3.7
        {0, {"A"}, 0, ""},
    };
    for (const Case& c : cases) {
        PutMaster("R", c.symbols, c.count);
        ReadMasterList();
        EXPECT_EQ(S.StockCount, c.stockCount);
        EXPECT_EQ(S.StockCountCopy, c.stockCount);
        EXPECT_EQ(GetFile(Dir("R") + "/allstks.txt"), c.allstks) << c.count;
    }
    EXPECT_TRUE(S.MasterSymbol[2].empty());  // all 1000 emptied first
}

TEST_F(ReaderTest, MasterListOfMoreThan1000UsesTheFirst1000) {
    PutMaster("R", {"A", "B"}, 1500);
    ReadMasterList();
    EXPECT_EQ(S.StockCount, 1000);
    EXPECT_EQ(S.StockCountCopy, 1000);
    std::string expected = "A\r\nB\r\n";
    for (int k = 3; k <= 1000; ++k) expected += "\r\n";
    EXPECT_EQ(GetFile(Dir("R") + "/allstks.txt"), expected);
}

TEST_F(ReaderTest, MissingMasterList) {
    S.StockCount = 9;
    S.StockCountCopy = 9;
    S.MasterSymbol[1] = "OLD";
    ReadMasterList();
    EXPECT_EQ(S.StockCount, 0);
    EXPECT_EQ(S.StockCountCopy, 0);
    EXPECT_EQ(S.MasterSymbol[1], "");
    EXPECT_TRUE(HasFile(Dir("R") + "/allstks.txt"));
    EXPECT_EQ(GetFile(Dir("R") + "/allstks.txt"), "");
}

TEST_F(ReaderTest, RunDateFromTheLastDatesRecord) {
    struct Case {
        std::string dates;
        std::string runDate;
    };
    std::string long300;
    for (int k = 1; k <= 300; ++k) long300 += k == 272 ? "5,9,06\r\n" : "11,11,11\r\n";
    const Case cases[] = {
        {"1,2,03\r\n4,7,06\r\n", "040706"},
        {"12,25,99\r\n", "122599"},
        {"4,7,2006\r\n", "040720"},       // only the first two characters count
        {"10,1,0\r\n", "100100"},         // day 1 -> "01", year 0 -> "00"
        {"0,15,00\r\n", "01500"},         // month 0 stays "0"
        {"1,2,03\r\n\r\n4,7,06\r\n", "040706"},  // a blank line inside does not shift the fields
        {"4,7,06\r\n9,9", "040706"},      // an incomplete record is not used
        {long300, "050906"},              // the 272nd record of a longer file
    };
    const InProcessDeadline deadline = BoundTheDatesReading("the run date's reading of dates.txt");
    for (const Case& c : cases) {
        PutFile(Dir("R") + "/dates.txt", c.dates);
        WriteRunDateFile();
        EXPECT_EQ(S.RunDate, c.runDate) << c.dates.substr(0, 20);
        EXPECT_EQ(GetFile(Dir("R") + "/vdate.VAL"), c.runDate + "\r\n");
    }
}

TEST_F(ReaderTest, RunDateWithoutDatesFile) {
    PutFile(Dir("R") + "/VDATE.val", "old\r\n");
    WriteRunDateFile();
    EXPECT_EQ(S.RunDate, "00");
    EXPECT_FALSE(HasFile(Dir("R") + "/VDATE.val"));
    EXPECT_EQ(GetFile(Dir("R") + "/vdate.VAL"), "00\r\n");
}

}  // namespace
