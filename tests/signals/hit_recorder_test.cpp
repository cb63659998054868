/*
 * Tests for RecordSignalHit, which routes a hit for S.SignalName on a given day. A hit on day N
 * appends the symbol to the label's list file and a nine-line record to ALLSIG.RES. A hit on days
 * N-5..N-1 appends the symbol only to the hist file, and a hit on any other day is dropped. The
 * record holds symbol, label, close, change from the prior close, count of days with Ip21 above 0
 * in the last 200, Ip21, close over Ma50, ITRS to two places, and date.
 */
#include <map>
#include <string>
#include <vector>

#include "signals/signals.h"
#include "fresh_stock.h"

namespace {

class HitRecorderTest : public FreshStockTest {
protected:
    // Output files land under c/ZAREL.
    HitRecorderTest() : FreshStockTest("ZAREL") {}
    void SetUp() override {
        FreshStockTest::SetUp();
        LoadFixture();
    }
    void LoadFixture() {
        ResetStock();
        // The record fixture: Ip21 above 0 on 150 of the 200 days 1..200 (days
        // 51..200), and a newest day as SetNewestDay gives it.
        for (int d = 1; d <= 50; ++d) S.Ip21[d] = -0.1;
        // Day 200 gets Ip21 .37 from SetNewestDay, so 149 days here plus day 200 give the record's
        // count of 150.
        for (int d = 51; d <= 199; ++d) S.Ip21[d] = 0.2;
        SetNewestDay(200);
    }
    // Day n is today: a fall of .25 to 10.5, Ip21 .37, Ma50 10, ItrsCopy .125, 4/21/2006.
    static void SetNewestDay(int n) {
        S.DayCount = n;
        S.Close[n - 1] = 10.75;
        S.Close[n] = 10.5;
        S.Ip21[n] = 0.37;
        S.Ma50[n] = 10;
        S.ItrsCopy[n] = 0.125;
        S.DateMonth[n] = 4;
        S.DateDay[n] = 21;
        S.DateYear[n] = 2006;
    }
    // The recorder takes its label from S.SignalName, so the label is set before each call.
    void Hit(const std::string& label, int day) {
        S.SignalName = label;
        RecordSignalHit(day);
    }
    static std::string Lines(int count, const std::string& line) {
        std::string s;
        // Each line ends in CRLF, as the recorder writes them.
        for (int i = 0; i < count; ++i) s += line + "\r\n";
        return s;
    }
    const std::string kRecord =
        "ABC\r\n"
        "B3\r\n"
        " 10.5 \r\n"
        "-.25 \r\n"
        " 150 \r\n"
        " .37 \r\n"
        " 1.05 \r\n"  // 10.5 / 10
        " .13 \r\n"   // .125 rounds half up
        " 4/ 21/ 2006\r\n";
};

TEST_F(HitRecorderTest, TheDayDecidesWhereAHitGoes) {
    struct Case {
        std::vector<int> days;
        int listLines, histLines, records;
    } cases[] = {
        {{200}, 1, 0, 1},       // today
        {{200, 200}, 2, 0, 2},  // no duplicate check
        {{199}, 0, 1, 0},       // N-1
        {{195}, 0, 1, 0},       // N-5, the oldest recent day
        {{194}, 0, 0, 0},       // N-6: dropped
        {{201}, 0, 0, 0},       // after N: dropped
        {{0}, 0, 0, 0},
        {{195, 200, 197}, 1, 2, 1},
    };
    // All three files are deleted after each case, so every case starts empty; a file with no
    // lines is expected to read back as an empty string.
    for (const auto& c : cases) {
        for (int day : c.days) Hit("B3", day);
        EXPECT_EQ(GetFile("c/ZAREL/B3.txt"), Lines(c.listLines, "ABC")) << c.days[0];
        EXPECT_EQ(GetFile("c/ZAREL/histB3.txt"), Lines(c.histLines, "ABC")) << c.days[0];
        std::string records;
        for (int i = 0; i < c.records; ++i) records += kRecord;
        EXPECT_EQ(GetFile("c/ZAREL/ALLSIG.RES"), records) << c.days[0];
        for (const char* f : {"C:\\ZAREL\\B3.txt", "C:\\ZAREL\\histB3.txt", "C:\\ZAREL\\ALLSIG.RES"}) DeleteFile(f);
    }
    // Recording a hit does not change S.SignalName.
    EXPECT_EQ(S.SignalName, "B3");
}

TEST_F(HitRecorderTest, RecordsOfSeveralLabelsShareOneFileInCallOrder) {
    Hit("S7", 200);
    Hit("S7", 200);
    Hit("B31", 198);
    Hit("B3", 200);
    EXPECT_EQ(GetFile("c/ZAREL/S7.txt"), "ABC\r\nABC\r\n");
    EXPECT_EQ(GetFile("c/ZAREL/histB31.txt"), "ABC\r\n");
    EXPECT_FALSE(HasFile("c/ZAREL/B31.txt"));
    // substr(9) drops "ABC\r\nB3\r\n", keeping the record's last seven lines under the S7 label.
    const std::string s7 = "ABC\r\nS7\r\n" + kRecord.substr(9);
    EXPECT_EQ(GetFile("c/ZAREL/ALLSIG.RES"), s7 + s7 + kRecord);
}

TEST_F(HitRecorderTest, RecordLineVariants) {
    struct Case {
        const char* what;
        void (*change)();
        std::map<int, std::string> lines;  // 1-based record line -> its text
    } cases[] = {
        {"negative ITRS rounds half up", [] { S.ItrsCopy[200] = -0.125; }, {{8, "-.12 "}}},
        {"no 50-day average", [] { S.Ma50[200] = 0; }, {{7, ""}}},
        {"negative 50-day average", [] { S.Ma50[200] = -3; }, {{7, ""}}},
        {"no IP21 above 0", [] { for (int d = 0; d <= 272; ++d) S.Ip21[d] = 0; }, {{5, ""}, {6, " 0 "}}},
        {"a rise prints with its sign blank", [] { S.Close[199] = 10; }, {{4, " .5 "}}},
        // 10.12345 -> 10.123; 10.12345 - 10.75 = -.62655 -> -.627 (floor of
        // -626.05); 10.12345 / 10 = 1.012345 -> 1.012.
        {"three decimals", [] { S.Close[200] = 10.12345; }, {{3, " 10.123 "}, {4, "-.627 "}, {7, " 1.012 "}}},
        // N = 210: the window is days 11..210.  Days 51..199, 200 and 210 as
        // before plus day 11 count (152); day 10 and day 211 do not.
        {"window follows N",
         [] {
             SetNewestDay(210);
             for (int d = 1; d <= 11; ++d) S.Ip21[d] = 1;
             // Days 201..209 are set below 0, so past day 199 only days 200 and 210 count.
             for (int d = 201; d <= 209; ++d) S.Ip21[d] = -1;
             S.Ip21[211] = 1;
         },
         {{5, " 152 "}}},
    };
    for (const auto& c : cases) {
        LoadFixture();
        c.change();
        // A hit on the newest day is today's, so it gets a record.
        Hit("B3", S.DayCount);
        std::string expected;
        std::string rest = kRecord;
        // Walks kRecord's nine CRLF-ended lines, substituting each line that the case changes.
        for (int line = 1; line <= 9; ++line) {
            const size_t end = rest.find("\r\n");
            const auto changed = c.lines.find(line);
            expected += (changed != c.lines.end() ? changed->second : rest.substr(0, end)) + "\r\n";
            rest = rest.substr(end + 2);
        }
        EXPECT_EQ(GetFile("c/ZAREL/ALLSIG.RES"), expected) << c.what;
        // Deleted so the next case's file holds only its own record.
        DeleteFile("C:\\ZAREL\\ALLSIG.RES");
    }
}

}  // namespace
