// The B24 bulge scan: the first day from 101 on whose close reaches every high
// of the 100 days before with IP21 above .45, and its six-line record in
// "c:\halvoran\B24BULG.txt", which only grows.
#include <string>

#include "scan_test_support.h"
#include "shared/price_windows.h"
#include "signals/scans.h"

namespace {

class BulgeTest : public ScanTest {
protected:
    // The quiet stock at 9 (highs 9.5).  Day 120 closes at 9.5, at the highest
    // high, but with IP21 exactly .45; day 150 closes at 10 with IP21 .4567 and
    // ITRS -.125 on 4/21/2006; today closes at 10.3456.
    static void BulgeHistory() {
        QuietStock(9);
        SetBar(120, 9.5, 9.5, 9, 1000);
        S.Ip21[120] = 0.45;
        S.DateMonth[120] = 12;
        S.DateDay[120] = 30;
        S.DateYear[120] = 2005;
        SetBar(150, 10, 10.2, 9.8, 1000);
        S.Ip21[150] = 0.4567;
        S.ItrsCopy[150] = -0.125;
        S.DateMonth[150] = 4;
        S.DateDay[150] = 21;
        S.DateYear[150] = 2006;
        S.Close[N] = 10.3456;
    }
    std::string Records() { return GetFile("c/halvoran/B24BULG.txt"); }
};

TEST_F(BulgeTest, RecordOfTheFirstBulgeDay) {
    struct Case {
        const char* what;
        void (*change)();
        const char* record;
    } cases[] = {
        // Line 6: Int(10000 * (.3456 / 10) + .5) / 100 = Int(346.1) / 100 = 3.46.
        {"day 150", [] {}, "ABC\r\n4/21/ 2006 \r\n 10 \r\n .4567 \r\n-.125 \r\n 3.46 \r\n"},
        // A tie with the highest high qualifies: (10.3456 - 9.5) / 9.5 = .08901,
        // Int(890.1 + .5) / 100 = 8.9; day 120's ITRS is 0.
        {"day 120, close equal to the highest high", [] { S.Ip21[120] = 0.46; },
         "ABC\r\n12/30/ 2005 \r\n 9.5 \r\n .46 \r\n 0 \r\n 8.9 \r\n"},
        // (9.5 - 10) / 10 = -.05: Int(-500 + .5) / 100 = -5.
        {"a fall since the bulge day", [] { S.Close[N] = 9.5; },
         "ABC\r\n4/21/ 2006 \r\n 10 \r\n .4567 \r\n-.125 \r\n-5 \r\n"},
        {"no day qualifies", [] { S.Ip21[150] = 0.45; }, ""},
        // Day 150's 100 days before are days 50..149: a high of 10.1 on day 50
        // blocks it, one on day 49 does not.
        {"a high above the close 100 days before", [] { LowsAndHighsWriter().High[50] = 10.1; }, ""},
        {"a high above the close 101 days before", [] { LowsAndHighsWriter().High[49] = 10.1; },
         "ABC\r\n4/21/ 2006 \r\n 10 \r\n .4567 \r\n-.125 \r\n 3.46 \r\n"},
        {"a high above the close the day before", [] { LowsAndHighsWriter().High[149] = 10.1; }, ""},
        // Day 100 is not examined, and its high 10.2 blocks day 150.
        {"day 100 is not examined",
         [] {
             SetBar(100, 10, 10.2, 9.8, 1000);
             S.Ip21[100] = 0.9;
             S.Ip21[150] = 0;
         },
         ""},
    };
    for (const auto& c : cases) {
        BulgeHistory();
        c.change();
        S.SignalName = "B8";
        ScanB24Bulge();
        EXPECT_EQ(Records(), c.record) << c.what;
        EXPECT_EQ(S.SignalName, "B8") << c.what;
        DeleteFile("c:\\halvoran\\B24BULG.txt");
    }
    EXPECT_FALSE(HasFile("c/ZAREL/B24.txt"));
    EXPECT_FALSE(HasFile("c/ZAREL/histB24.txt"));
    EXPECT_FALSE(HasFile("c/ZAREL/ALLSIG.RES"));
}

TEST_F(BulgeTest, BulgeToday) {
    // Day N closes at 9.6 over highs of 9.5 with IP21 .5: line 6 is 0.
    QuietStock(9);
    SetBar(N, 9.6, 9.7, 9.5, 1000);
    S.Ip21[N] = 0.5;
    ScanB24Bulge();
    EXPECT_EQ(Records(), "ABC\r\n4/21/ 2006 \r\n 9.6 \r\n .5 \r\n 0 \r\n 0 \r\n");
}

TEST_F(BulgeTest, TheRecordFileOnlyGrows) {
    // A record left by an earlier run stays; each run and each stock with a
    // bulge day adds one, and clearing the stock folder does not touch it.
    PutFile("c/halvoran/B24BULG.txt", "OLD\r\n");
    BulgeHistory();
    ScanB24Bulge();
    S.Symbol = "XYZW";
    ScanB24Bulge();
    DeleteSignalOutputs({"B24"});
    const std::string record = "4/21/ 2006 \r\n 10 \r\n .4567 \r\n-.125 \r\n 3.46 \r\n";
    EXPECT_EQ(Records(), "OLD\r\nABC\r\n" + record + "XYZW\r\n" + record);
}

}  // namespace
