// The DJI lead/follow file "predict.res".
#include <functional>
#include <string>
#include <vector>

#include "platform/window.h"
#include "ranking/ranking.h"
#include "run/run.h"
#include "shared/folder_inputs.h"
#include "shared/shared_data.h"
#include "test_support.h"

namespace {

using Closes = std::vector<int>;  // day 1 first

Closes Make(int days, const std::function<int(int)>& closeOfDay) {
    Closes c;
    for (int d = 1; d <= days; ++d) c.push_back(closeOfDay(d));
    return c;
}

std::string History(const Closes& closes) {
    std::string text;
    for (int c : closes) text += "1000,1,2,1," + std::to_string(c) + "\r\n";
    return text;
}

class DjiPredictTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        MakeDir("c/ZAREL/X");
        S.StockFolder = "C:\\ZAREL\\X";
    }
    void Put(const std::string& name, const std::string& bytes) { PutFile("c/ZAREL/X/" + name, bytes); }
    std::string Predict() { return GetFile("c/ZAREL/X/predict.res"); }

    // The input files in the spelling of the stock pass's readers: a DJI of
    // the given closes, a dates file of as many records (the last one month
    // 4, day 21, year 2006), and the stocks T01, T02, ... with their closes.
    void PutFolder(const Closes& dji, const std::vector<Closes>& stocks, int dateRecords = -1) {
        Put("dji.txt", History(dji));
        if (dateRecords < 0) dateRecords = static_cast<int>(dji.size());
        std::string dates;
        for (int d = 1; d < dateRecords; ++d) dates += "1,2,06\r\n";
        Put("dates.txt", dates + "4,21,2006\r\n");
        std::string master = " " + std::to_string(stocks.size()) + "\r\n";
        for (size_t k = 0; k < stocks.size(); ++k) {
            const std::string symbol = Symbol(k);
            master += symbol + ",0,0,0,0,0,0,0,0\r\n";
            Put(symbol + ".txt", History(stocks[k]));
        }
        Put("masterl.txt", master);
    }
    // The stock pass's reading of every history of the master list, which
    // the step takes its closes from.
    void ReadHistories() {
        ForgetHistoryCloses();
        ReadMasterList();
        for (S.StockIndex = 1; S.StockIndex <= S.StockCount; ++S.StockIndex) {
            S.Symbol = S.MasterSymbol[static_cast<size_t>(S.StockIndex)];
            ReadStockHistory();
        }
    }
    static std::string Symbol(size_t k) { return (k < 9 ? "T0" : "T") + std::to_string(k + 1); }
};

Closes Rising(int days) { return Make(days, [](int d) { return 1000 + d; }); }

TEST_F(DjiPredictTest, RatesOfThirtyStocksOverAHundredDays) {
    // D = 100, so each rate is a count of the days 3..100 divided by 98.  The
    // DJI rises every day: persistence 98/98 = 1.
    // T01 rises every day: lead 1, follow 1.
    // T02 never moves: 0 and 0.
    // T03 alternates 10, 11, 10, 11, ... (up into every even day): the day
    // before rose on the odd days 3..99 (lead 49/98 = .5) and the day itself
    // rose on the even days 4..100 (follow 49/98 = .5).
    // T04 rises up to day 50 and then stays flat: it rose into days 3..50
    // (follow 48/98 = .489795918367347) and the day before rose for days
    // 3..51 (lead 49/98 = .5).
    // T05 to T30 rise every day.
    std::vector<Closes> stocks = {Rising(100), Make(100, [](int) { return 20; }),
                                  Make(100, [](int d) { return d % 2 == 0 ? 11 : 10; }),
                                  Make(100, [](int d) { return d <= 50 ? d : 50; })};
    while (stocks.size() < 30) stocks.push_back(Rising(100));
    PutFolder(Rising(100), stocks);
    Put("PREDICT.RES", "old\r\n");

    ReadHistories();
    WriteDjiPredictFile();

    std::string expected = "4\r\n21\r\n2006\r\n 1 \r\n";
    expected += "T01\r\n 1 \r\n 1 \r\n";
    expected += "T02\r\n 0 \r\n 0 \r\n";
    expected += "T03\r\n .5 \r\n .5 \r\n";
    expected += "T04\r\n .489795918367347 \r\n .5 \r\n";
    for (size_t k = 4; k < 30; ++k) expected += Symbol(k) + "\r\n 1 \r\n 1 \r\n";
    EXPECT_EQ(Predict(), expected);
    EXPECT_FALSE(HasFile("c/ZAREL/X/PREDICT.RES"));  // the old file in another case is gone
    EXPECT_EQ(window->text[1], "");
}

TEST_F(DjiPredictTest, HistoriesLongerThanTheDatesGiveTheirFirstCloses) {
    // Real folders often keep more records than there are dates.  T02 holds
    // 104 records, T03 the most a history gives (272 of 280): the first 100
    // rise, the later ones fall.  Only the first 100 closes count: lead and
    // follow 1, as for the stocks of exactly 100.
    const auto riseThenFall = [](int d) { return d <= 100 ? 1000 + d : 1200 - d; };
    std::vector<Closes> stocks(30, Rising(100));
    stocks[1] = Make(104, riseThenFall);
    stocks[2] = Make(280, riseThenFall);
    PutFolder(Rising(100), stocks);
    ReadHistories();
    WriteDjiPredictFile();
    std::string expected = "4\r\n21\r\n2006\r\n 1 \r\n";
    for (size_t k = 0; k < 30; ++k) expected += Symbol(k) + "\r\n 1 \r\n 1 \r\n";
    EXPECT_EQ(Predict(), expected);
}

TEST_F(DjiPredictTest, LeadAndFollowAgainstATurningDji) {
    // The DJI rises into days 2..60 and falls from day 61 on; the stock rises
    // every day.  Persistence: every day 3..100 but day 61 (a fall after a
    // rise) = 97/98 = .989795918367347.  Lead (the stock's rise of the day
    // before with the DJI's move of the day): days 3..60 = 58/98 =
    // .591836734693878.  Follow (the DJI's move of the day before with the
    // stock's rise): days 3..61 = 59/98 = .602040816326531.
    const Closes dji = Make(100, [](int d) { return d <= 60 ? 1000 + d : 1120 - d; });
    PutFolder(dji, std::vector<Closes>(30, Rising(100)));
    ReadHistories();
    WriteDjiPredictFile();
    const std::string predict = Predict();
    EXPECT_EQ(predict.substr(0, 33), "4\r\n21\r\n2006\r\n .989795918367347 \r\n");
    EXPECT_EQ(predict.substr(33, 45), "T01\r\n .602040816326531 \r\n .591836734693878 \r\n");
}

TEST_F(DjiPredictTest, DataThatDoNotLineUpWriteNoFile) {
    struct Case {
        const char* what;
        int djiDays;
        int stocks;
        int dateRecords;
        int shortStock;  // index of a stock whose history is one day short (-1: none)
    };
    const Case cases[] = {
        {"99 DJI days", 99, 30, 99, -1},
        {"29 stocks", 100, 29, 100, -1},
        {"a dates file one record longer", 100, 30, 101, -1},
        {"the last stock one day short", 100, 30, 100, 29},
    };
    for (const Case& c : cases) {
        std::vector<Closes> stocks(static_cast<size_t>(c.stocks), Rising(c.djiDays));
        if (c.shortStock >= 0) stocks[static_cast<size_t>(c.shortStock)].pop_back();
        // A DJI that alternates would stop the program if the checks passed.
        PutFolder(Make(c.djiDays, [](int d) { return 1000 + d % 2; }), stocks, c.dateRecords);
        Put("predict.res", "earlier\r\n");
        ReadHistories();
    WriteDjiPredictFile();
        EXPECT_EQ(Predict(), "earlier\r\n") << c.what;
        EXPECT_EQ(window->text[1], "") << c.what;
    }
}

TEST_F(DjiPredictTest, SymbolsOutsideTheFolderHaveNoHistory) {
    // The 30th symbol leads out of the stock folder, where a file of the
    // right length lies: it is not read, and no file is written.
    std::vector<Closes> stocks(30, Rising(100));
    PutFolder(Rising(100), stocks);
    std::string master = " 30\r\n";
    for (size_t k = 0; k < 29; ++k) master += Symbol(k) + ",0,0,0,0,0,0,0,0\r\n";
    Put("masterl.txt", master + "..\\OUT,0,0,0,0,0,0,0,0\r\n");
    PutFile("c/ZAREL/OUT.txt", History(Rising(100)));
    ReadHistories();
    WriteDjiPredictFile();
    EXPECT_FALSE(HasFile("c/ZAREL/X/predict.res"));
}

TEST_F(DjiPredictTest, UnusableDjiEndsTheProgramBeforeTheCounter) {
    // A DJI that alternates up and down: no two moves agree, persistence 0.
    // The file keeps its four header lines, Text1 shows the error, and the
    // end of the folder stops before the counter is written.
    PutFolder(Make(100, [](int d) { return 1000 + d % 2; }), std::vector<Closes>(30, Rising(100)));
    PutFile("c/halvoran/folderkt.txt", " 2 \r\n");
    S.FolderIndex = 3;
    S.RunDate = "042106";
    ReadHistories();
    EXPECT_TRUE(CatchProgramEnd(FinishFolder));
    EXPECT_TRUE(TakeEndAtErrorLine());
    EXPECT_EQ(Predict(), "4\r\n21\r\n2006\r\n 0 \r\n");
    EXPECT_EQ(window->text[1], "ERROR: Inadequate or erroneous DJI data.");
    EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 2 \r\n");

    // A DJI that never moves is as unusable.
    PutFolder(Make(100, [](int) { return 1000; }), std::vector<Closes>(30, Rising(100)));
    ReadHistories();
    EXPECT_TRUE(CatchProgramEnd(WriteDjiPredictFile));
    EXPECT_TRUE(TakeEndAtErrorLine());
    EXPECT_EQ(Predict(), "4\r\n21\r\n2006\r\n 0 \r\n");
}

TEST_F(DjiPredictTest, NoFileStillStoresTheCounter) {
    // 29 stocks: no file, no message, and the folder ends normally.
    PutFolder(Make(100, [](int d) { return 1000 + d % 2; }), std::vector<Closes>(29, Rising(100)));
    MakeDir("c/halvoran");
    S.FolderIndex = 3;
    S.RunDate = "042106";
    ReadHistories();
    FinishFolder();
    EXPECT_FALSE(HasFile("c/ZAREL/X/predict.res"));
    EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 3 \r\n");
    EXPECT_TRUE(window->Messages().empty());
}

}  // namespace
