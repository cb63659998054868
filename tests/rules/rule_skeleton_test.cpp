// The rule skeleton through rule 1 (the close against its 5-day average with
// a band of 0.5 % either side), its state words and the rule table file.
#include "rule_test_support.h"

namespace {

using Changes = std::vector<std::pair<int, double>>;

class RuleSkeletonTest : public RuleTest {
protected:
    void RunRule1(int n, double base, const Changes& changes) {
        SetCloses(Closes(n, base, changes));
        EvaluateRule(1);
    }
};

TEST_F(RuleSkeletonTest, Rule1BuysAndSellsThroughItsBands) {
    // Day 10: A = (4 * 100 + 110) / 5 = 102, 110 > 1.005 * 102 = 102.51 and
    // day 9's 100 < 1.005 * 100: buy.  Day 20: A = (4 * 110 + 100) / 5 = 108,
    // 100 < 0.995 * 108 = 107.46 and day 19's 110 > 0.995 * 110: sell.  The
    // close then stays at 100 inside the bands.
    Changes c;
    for (int d = 10; d <= 19; ++d) c.push_back({d, 110});
    RunRule1(30, 100, c);
    EXPECT_EQ(MarkedDays(S.BuyMark), std::vector<int>{10});
    EXPECT_EQ(MarkedDays(S.SellMark), std::vector<int>{20});
    // Long 110 -> 100: 10000 * (1 - 10/110) - 37 = 9053.91; short 100 -> 100:
    // 9016.91 -> 9017; -98.3 rounds down to -99: gain -9.9.
    EXPECT_DOUBLE_EQ(S.RuleGain, -9.9);
    EXPECT_EQ(S.RuleState, "Sell");
    EXPECT_EQ(S.MaPeriod, 5);
    EXPECT_EQ(Lines(kTable),
              (std::vector<std::string>{"Stock-optimumization", " 4/ 21/ 2006", "TST", " 0 ", "-9.9 ", "Sell"}));
}

TEST_F(RuleSkeletonTest, StateWords) {
    struct Case {
        const char* what;
        Changes closes;  // on a base close of 100, N = 30
        const char* gainLine;
        const char* word;
    };
    const std::vector<Case> cases = {
        // Only mark: a buy on day N (A = 104, 120 > 104.52): -0.4, "B".
        {"first mark on day N", {{30, 120}}, "-.4 ", "B"},
        // Day 10: A = 98, 90 < 97.51: sell; day 30: A = 92, 100 > 92.46: buy.
        // Short 90 -> 100: 10000 * (1 - 10/90) - 37 = 8851.89; -37 on day N:
        // 8814.89 -> 8815; -118.5 rounds down to -119.
        {"buy on day N after a sell",
         {{10, 90}, {11, 90}, {12, 90}, {13, 90}, {14, 90}, {15, 90}, {16, 90}, {17, 90}, {18, 90}, {19, 90},
          {20, 90}, {21, 90}, {22, 90}, {23, 90}, {24, 90}, {25, 90}, {26, 90}, {27, 90}, {28, 90}, {29, 90}},
         "-11.9 ",
         "BUY!"},
        // Buy on day 29 (A = 104, 120 > 104.52), held: 120 -> 120 gives 9963.
        {"last mark a buy before N", {{29, 120}, {30, 120}}, "-.4 ", "Buy"},
        {"no mark", {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunRule1(30, 100, c.closes);
        const auto lines = Lines(kTable);
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[4], c.gainLine);
        EXPECT_EQ(lines[5], c.word);
        EXPECT_EQ(S.RuleState, c.word);
    }
}

TEST_F(RuleSkeletonTest, FirstScanDayReadsTheFirstAverage) {
    // Day 6: A(6) = (4 * 100 + 110) / 5 = 102 and day 5's 100 lies below
    // 1.005 * A(5) = 100.5: a buy on the first day scanned.
    RunRule1(30, 100, {{6, 110}, {7, 110}, {8, 110}, {9, 110}, {10, 110}});
    EXPECT_EQ(MarkedDays(S.BuyMark), std::vector<int>{6});
    // A rise on day 5 is not scanned, and on day 6 day 5's 110 already lies
    // above its band (A(5) = 102): no buy.
    RunRule1(30, 100, {{5, 110}, {6, 110}, {7, 110}, {8, 110}});
    EXPECT_TRUE(MarkedDays(S.BuyMark).empty());
}

TEST_F(RuleSkeletonTest, ACloseExactlyOnTheBandMarksNothing) {
    // A close on day 12 lifted above and one on day 11 lowered below the base
    // by the same amount keep A(12) at the base.  The doubles of both bands
    // are worked out: 0.995 lies a little under its decimal, and 0.995 * 200
    // rounds to 199 exactly; 1.005 lies a little under its decimal too, so
    // 1.005 * 200 gives 200.99999999999997 (a close of 201 would buy), but
    // 1.005 * 4200 rounds to 4221 exactly (the shortfall, 4.5e-13, is under
    // half the spacing of doubles near 4221, 4.55e-13).
    struct Case {
        const char* what;
        double base;
        Changes closes;  // on N = 30
        std::vector<int> buys, sells;
    };
    Changes onLowerBand = {{11, 201}, {12, 199}};
    for (int d = 13; d <= 30; ++d) onLowerBand.push_back({d, 190});
    Changes underLowerBand = onLowerBand;
    underLowerBand[1].second = 198.5;
    const std::vector<Case> cases = {
        // Day 12: A = (3 * 200 + 201 + 199) / 5 = 200 and 0.995 * 200 = 199, so
        // 199 is not below the band, and on day 13 day 12's 199 is not above
        // it: no sell on either day.
        {"on the lower band", 200, onLowerBand, {}, {}},
        // A = 199.9, band 198.9005: a sell on day 12.
        {"under the lower band", 200, underLowerBand, {}, {12}},
        // Day 12: A = (3 * 4200 + 4179 + 4221) / 5 = 4200 and 1.005 * 4200 =
        // 4221, so 4221 is not above the band: no buy.  Day 11's 4179 stays
        // above its lower band, 0.995 * 4195.8 = 4174.821: no sell.
        {"on the upper band", 4200, {{11, 4179}, {12, 4221}}, {}, {}},
        // A = 4200.2, band 4221.201: a buy on day 12.
        {"over the upper band", 4200, {{11, 4179}, {12, 4222}}, {12}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunRule1(30, c.base, c.closes);
        EXPECT_EQ(MarkedDays(S.BuyMark), c.buys);
        EXPECT_EQ(MarkedDays(S.SellMark), c.sells);
    }
}

TEST_F(RuleSkeletonTest, BuyAndHoldLine) {
    struct Case {
        double first, last;
        const char* line;
    };
    // 20 -> 24: 200 -> " 20 "; 30 -> 20: -333.3 rounds down to -334; unchanged: 0.
    for (const Case& c : {Case{20, 24, " 20 "}, Case{30, 20, "-33.4 "}, Case{25, 25, " 0 "}}) {
        RunRule1(30, 25, {{1, c.first}, {30, c.last}});
        EXPECT_EQ(Lines(kTable)[3], c.line);
    }
}

TEST_F(RuleSkeletonTest, TheTableHoldsOnlyTheLastStock) {
    RunRule1(30, 100, {{30, 120}});
    S.Symbol = "SECOND";
    RunRule1(30, 100, {});
    for (int k = 2; k <= RuleCount(); ++k) EvaluateRule(k);
    const auto lines = Lines(kTable);
    ASSERT_EQ(lines.size(), static_cast<size_t>(4 + 2 * RuleCount()));
    EXPECT_EQ(lines[2], "SECOND");
    EXPECT_EQ(lines[4], "");
}

TEST_F(RuleSkeletonTest, AnEarlierTableInAnotherSpellingMakesWayForTheNewOne) {
    PutFile("c/ZAREL/T/ZOPTIMUM.TXT", "LAST NIGHT\r\n");
    RunRule1(30, 100, {});
    EXPECT_FALSE(HasFile("c/ZAREL/T/ZOPTIMUM.TXT"));
    const auto lines = Lines(kTable);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Stock-optimumization");
}

TEST_F(RuleSkeletonTest, AHistoryShorterThanTheFirstDayScansNothing) {
    RunRule1(5, 100, {{5, 200}});
    EXPECT_TRUE(S.RuleGain.empty());
    EXPECT_EQ(S.RuleState, "");
}

}  // namespace
