// The power score of one stock, appended to "keypower.val".
#include "ranking/ranking.h"
#include "shared/shared_data.h"
#include "test_support.h"

namespace {

constexpr int kN = 120;

class PowerValuesTest : public DriveTest {
protected:
    // One synthetic stock of 120 days, worked by hand:
    //   DJI close 4 every day, so close / DJI is a multiple of 0.25 and every
    //   21-day sum is exact.
    //   Close[d] = 100 + d up to day 80 (180), then 180 flat, Close[120] = 150.
    //   The 21-day average of close / DJI rises on day 21 (from nothing), on
    //   days 22..80 (a close 21 higher comes in), on days 81..100 (180 comes
    //   in, the close dropped, 160..179, is lower), not on day 101 (180
    //   replaces 180), not after, and not on day 120 (150 replaces 180):
    //   rises = 80 -> 4 * (80 - 50) = 120.
    //   Close positions over days 21..120: 121..180, newest 150:
    //   29 / 59 = 0.4915 -> Int(49.65) = 49.
    //   Obv[d] = 1000 + 10 d, Obv[120] = 1945: 1210..2190 -> 735 / 980 = 0.75 -> 75.
    //   Ipa[d] = -5000 + 100 d, Ipa[120] = -940: -2900..6900 -> 1960 / 9800 = 0.2 -> 20.
    //   Ai200 = 120 -> 5 * 20 = 100.
    //   power = 100 + 120 + 2 * (75 - 49) + (20 - 49) = 100 + 120 + 52 - 29 = 243;
    //   close 150 below Ma30Wk 160: -200 -> 43; equal to Ma50 150: no loss.
    void SetUp() override {
        DriveTest::SetUp();
        MakeDir("c/ZAREL/X");
        S.StockFolder = "C:\\ZAREL\\X";
        S.Symbol = "ACME";
        S.DayCount = kN;
        for (int d = 1; d <= kN; ++d) {
            S.DjiClose[d] = 4;
            S.Close[d] = d <= 80 ? 100 + d : 180;
            S.Obv[d] = 1000 + 10 * d;
            S.Ipa[d] = -5000 + 100 * d;
        }
        S.Close[kN] = 150;
        S.Obv[kN] = 1945;
        S.Ipa[kN] = -940;
        S.Ai200 = 120;
        S.Ip21[kN] = 0.123;
        S.Ma30Wk[kN] = 160;
        S.Ma50[kN] = 150;
        S.Ma50State = "BF";
        S.LaMa = 0.94;
    }
    std::string Record() { return GetFile("c/ZAREL/X/keypower.val"); }
    static std::string RecordOf(const std::string& ai, int obv, int ipa, int power) {
        auto num = [](int x) { return (x < 0 ? "" : " ") + std::to_string(x) + " \r\n"; };
        return "ACME\r\n" + ai + num(obv) + num(ipa) + num(power) + " .123 \r\n 150 \r\nBF\r\n .94 \r\n";
    }
};

TEST_F(PowerValuesTest, ScoreWorkedByHand) {
    WriteKeyPowerValues();
    // Line 3 is the undoubled OBV difference 75 - 49 = 26; line 4 is 20 - 49.
    EXPECT_EQ(Record(), RecordOf(" 120 \r\n", 26, -29, 43));
}

TEST_F(PowerValuesTest, RecordsAppendInStockOrder) {
    WriteKeyPowerValues();
    S.Symbol = "BETA";
    S.Ai200 = 121;  // +5
    WriteKeyPowerValues();
    const std::string first = RecordOf(" 120 \r\n", 26, -29, 43);
    std::string second = RecordOf(" 121 \r\n", 26, -29, 48);
    second.replace(0, 4, "BETA");
    EXPECT_EQ(Record(), first + second);
}

TEST_F(PowerValuesTest, AverageLossesAndEmptyAi) {
    struct Case {
        const char* what;
        double ma30Wk, ma50;
        int power;
    };
    // 243 before the average tests.
    const Case cases[] = {
        {"close below both averages: -250", 151, 150.5, -7},
        {"close equal to both: no loss", 150, 150, 243},
        {"below the 50-day average only: -50", 149, 151, 193},
        {"below the 30-week average only: -200", 160, 150, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFile("C:\\ZAREL\\X\\keypower.val");
        S.Ma30Wk[kN] = c.ma30Wk;
        S.Ma50[kN] = c.ma50;
        WriteKeyPowerValues();
        EXPECT_EQ(Record(), RecordOf(" 120 \r\n", 26, -29, c.power));
    }
    // An Empty AI/200 counts as 0 (5 * -100 = -500 instead of +100) and prints
    // as an empty line: 243 - 600 - 200 = -557.
    DeleteFile("C:\\ZAREL\\X\\keypower.val");
    S.Ma30Wk[kN] = 160;
    S.Ma50[kN] = 150;
    S.Ai200.clear();
    WriteKeyPowerValues();
    EXPECT_EQ(Record(), RecordOf("\r\n", 26, -29, -557));
}

TEST_F(PowerValuesTest, DayWithoutDjiCloseCountsAsZeroRatio) {
    // Day 60's ratio counts as 0: the average falls on day 60 (0 replaces
    // 139 / 4) and so loses that rise; days 61..81 still rise, since each
    // compares the day coming in with the one 21 days back.  rises = 79: -4.
    S.DjiClose[60] = 0;
    WriteKeyPowerValues();
    EXPECT_EQ(Record(), RecordOf(" 120 \r\n", 26, -29, 39));
}

}  // namespace
