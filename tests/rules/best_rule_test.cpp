// The best-rule selection and its record in "optimum.bst".
#include <functional>

#include "rule_test_support.h"
#include "shared/numtext.h"

namespace {

class BestRuleTest : public RuleTest {
protected:
    // A stock that rises through rule 1's band on day 101 and then jumps:
    // closes 10 on days 1-100, 10.5 on day 101, 20 on days 102-198,
    // 20.0625 on day 199 and 20 on day 200.
    void RisingStock() {
        std::vector<std::pair<int, double>> c = {{101, 10.5}, {199, 20.0625}, {200, 20}};
        for (int d = 102; d <= 198; ++d) c.push_back({d, 20});
        SetCloses(Closes(200, 10, c));
        // 150 days of IP21 above 0, 49 below, and 0.0449 on day 200.
        for (int d = 1; d <= 200; ++d) S.Ip21[d] = d <= 150 ? 0.05 : -0.01;
        S.Ip21[200] = 0.0449;
        S.KoviLine[199] = 0.02;
        S.KoviLine[200] = 0.03;
        S.Ma50[199] = 10;
        S.Ma50[200] = 10.05;
        // OBV far above 999999 on every day of the window: the lowest OBV
        // stays at its start value 999999.
        for (int d = 101; d <= 199; ++d) S.Obv[d] = 1999999;
        S.Obv[200] = 1499999;
    }

    // Runs the selection on a flat stock (close 10 on 200 days, every
    // indicator 0) after `tweak`, as the first stock, and returns the record.
    std::vector<std::string> FlatStockRecord(const std::function<void()>& tweak = [] {}) {
        S.Symbol = "FLAT";
        SetCloses(Closes(200, 10));
        tweak();
        S.FirstPipelineStock = true;
        S.OptimizedCount = 0;
        SelectBestRule();
        auto lines = Lines(kBest);
        EXPECT_EQ(lines.size(), 13u);
        return lines;
    }
};

TEST_F(BestRuleTest, RecordOfTwoStocksWithTheHeaderOnce) {
    PutFile(kBest, "old\r\n");  // a file of an earlier run goes at the first stock
    RisingStock();
    S.FirstPipelineStock = true;
    SelectBestRule();
    EXPECT_EQ(S.OptimizedCount, 1);

    S.FirstPipelineStock = false;
    S.Symbol = "FLAT";
    SetCloses(Closes(200, 10));
    for (int d = 1; d <= 200; ++d) S.Ip21[d].clear(), S.Obv[d].clear();
    S.KoviLine.clearAll();
    S.Ma50.clearAll();
    SelectBestRule();
    EXPECT_EQ(S.OptimizedCount, 2);

    const std::vector<std::string> expected = {
        " 1/ 3/ 2005- 4/ 21/ 2006",
        // Rule 1 buys on day 101 at 10.5 (A = 10.1, band 10.1505) and holds:
        // 10000 * (1 + 9.5 / 10.5) - 37 = 19010.62 -> 19011, gain 90.1.
        "TST", " 1 ", " 90.1 ", "Buy", " 20 ",
        // 20 - 20.0625 = -0.0625 rounds down to -0.063.
        "-.063 ",
        // 150 days and day 200 above 0; 0.0449 rounds to 0.045.
        " 151 ", " .045 ",
        // IP21 0.0449 above the Kovi line 0.03, which rises; close 20 above
        // a rising 50-day average; ((10.05 - 10) / 10) * 250 = 1.25.
        "AR", "AR", " 1.25 ",
        // OBV: (1499999 - 999999) / (1999999 - 999999) = .5; close:
        // (20 - 10.5) / (20.0625 - 10.5) = .99346; .5 - .99346 -> -.493.
        "-.493 ",
        // A flat stock: no rule gains, so rule 1 stays best with its empty
        // gain and state word; no IP21 day above 0 leaves line 7 empty; flat
        // close and OBV give 0.
        "FLAT", " 1 ", "", "", " 10 ", " 0 ", "", " 0 ", "A", "AR", " 0 ", " 0 ",
    };
    EXPECT_EQ(Lines(kBest), expected);
}

TEST_F(BestRuleTest, EqualGainsKeepTheLowestRule) {
    // Rules 1, 3 and 7 all buy on day 101 at 10.5 (the close through 1.005
    // times its 5-, 10- and 21-day average: 10.1, 10.05, 10.02) and hold: 90.1
    // each.  No rule gains more, and the lowest of the three stays best.
    RisingStock();
    S.FirstPipelineStock = true;
    SelectBestRule();
    const auto table = Lines(kTable);
    ASSERT_EQ(table.size(), 106u);
    for (int k : {1, 3, 7}) {
        EXPECT_EQ(table[static_cast<size_t>(2 + 2 * k)], " 90.1 ") << k;
        EXPECT_EQ(table[static_cast<size_t>(3 + 2 * k)], "Buy") << k;
    }
    for (int k = 1; k <= 51; ++k) EXPECT_LE(LeadingNumber(table[static_cast<size_t>(2 + 2 * k)]), 90.1) << k;
    const auto record = Lines(kBest);
    EXPECT_EQ(record[2], " 1 ");
    EXPECT_EQ(record[3], " 90.1 ");
}

// The first letter: IP21 of day 200 at or above the Kovi line ("A") or below
// it ("B"); the second: the Kovi line rising, falling or flat.
TEST_F(BestRuleTest, KoviCode) {
    struct Case {
        double ip21, before, newest;
        const char* code;
    };
    for (const Case& c : {Case{0.03, 0.02, 0.03, "AR"}, Case{0.0299, 0.02, 0.03, "BR"}, Case{0.5, 0.03, 0.02, "AF"},
                          Case{0, 0.03, 0.02, "BF"}, Case{0.05, 0.05, 0.05, "A"}, Case{0.04, 0.05, 0.05, "B"},
                          Case{0, 0, 0, "A"}, Case{-0.05, -0.01, -0.02, "BF"}, Case{-0.02, -0.01, -0.02, "AF"},
                          Case{-0.01, -0.03, 0, "BR"}}) {
        const auto lines = FlatStockRecord([&] {
            S.Ip21[200] = c.ip21;
            S.KoviLine[199] = c.before;
            S.KoviLine[200] = c.newest;
        });
        EXPECT_EQ(lines[9], c.code) << c.ip21 << " against " << c.before << " -> " << c.newest;
    }
}

TEST_F(BestRuleTest, FiftyDayCodeAndSlope) {
    struct Case {
        double before, newest;  // Ma50 of days 199 and 200; the close is 10
        const char* code;
        const char* slope;
    };
    const std::vector<Case> cases = {
        // Equality counts as above and as rising.
        {10, 10, "AR", " 0 "},
        // ((10.5 - 9) / 9) * 250 = 41.6667 -> 41.667
        {9, 10.5, "BR", " 41.667 "},
        // ((10.5 - 11) / 11) * 250 = -11.3636 -> -11.364
        {11, 10.5, "BF", "-11.364 "},
        // ((7.96 - 8) / 8) * 250 = -1.25
        {8, 7.96, "AF", "-1.25 "},
        // A 50-day average of 0 the day before gives a slope of 0.
        {0, 5, "AR", " 0 "},
    };
    for (const Case& c : cases) {
        const auto lines = FlatStockRecord([&] {
            S.Ma50[199] = c.before;
            S.Ma50[200] = c.newest;
        });
        EXPECT_EQ(lines[10], c.code) << c.before << " -> " << c.newest;
        EXPECT_EQ(lines[11], c.slope) << c.before << " -> " << c.newest;
    }
}

TEST_F(BestRuleTest, AiCountAndIp21) {
    // Every day above 0 over a 199-day history: the window starts at day 0,
    // which never counts.
    auto lines = FlatStockRecord([] {
        SetCloses(Closes(199, 10));
        for (int d = 1; d <= 199; ++d) S.Ip21[d] = 0.01;
        S.Ip21[199] = 0.0004;
    });
    EXPECT_EQ(lines[7], " 199 ");
    // 0.0004 counts, and rounds to 0 at 3 decimals: floor(.4 + .5) = 0.
    EXPECT_EQ(lines[8], " 0 ");

    // No day above 0: an empty line, not 0.
    lines = FlatStockRecord([] {
        for (int d = 1; d <= 200; ++d) S.Ip21[d] = d % 2 ? 0.0 : -0.02;
    });
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "-.02 ");
}

TEST_F(BestRuleTest, ObvMinusClosePosition) {
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* line;
    };
    const std::vector<Case> cases = {
        // OBV rises to its high on day 200 from 0 (position 1); the close
        // sits at the bottom of 10..12 (position 0): 1 - 0.
        {"obv high, close low",
         [] {
             for (int d = 101; d <= 200; ++d) S.Obv[d] = d - 101;
             S.Close[150] = 12;
         },
         " 1 "},
        // A flat OBV gives 0 even though the close moves.
        {"flat obv",
         [] {
             for (int d = 101; d <= 200; ++d) S.Obv[d] = 5;
             S.Close[150] = 12;
         },
         " 0 "},
        // Every OBV below -99999999: the high end is that start value.
        // (-100000100 - -100000200) / (-99999999 - -100000200) = 100 / 201;
        // the close at 11 of 10..12 is .5: .4975 - .5 = -.0025 -> -.002.
        {"obv below the high start value",
         [] {
             for (int d = 101; d <= 200; ++d) S.Obv[d] = -100000200;
             S.Obv[200] = -100000100;
             S.Close[150] = 12;
             S.Close[200] = 11;
         },
         "-.002 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FlatStockRecord(c.set)[12], c.line);
    }
}

}  // namespace
