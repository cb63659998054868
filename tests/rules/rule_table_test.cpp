// All rules on one stock: the rule table's 106 lines and the best rule.
#include "rule_test_support.h"

namespace {

class RuleTableTest : public RuleTest {};

TEST_F(RuleTableTest, FlatThenOneStep) {
    // 199 days: close 10 on days 1-100, 11 on days 101-199; open = close, high
    // and low half a point away, volume 1000, DJI 10000 (ratio .001 / .0011).
    S.Symbol = "F1";
    SetCloses(Closes(199, 10, [] {
        std::vector<std::pair<int, double>> c;
        for (int d = 101; d <= 199; ++d) c.push_back({d, 11});
        return c;
    }()));
    S.FirstPipelineStock = true;
    SelectBestRule();

    const auto table = Lines(kTable);
    ASSERT_EQ(RuleCount(), 51);
    ASSERT_EQ(table.size(), 106u);
    // (11 - 10) / 10 = .1, times 1000 = 100: buy-and-hold 10.
    EXPECT_EQ(table[3], " 10 ");
    for (int k = 1; k <= 51; ++k) {
        SCOPED_TRACE(k);
        const std::string gain = table[static_cast<size_t>(2 + 2 * k)];
        const std::string word = table[static_cast<size_t>(3 + 2 * k)];
        if (k == 1 || k == 3 || k == 7) {
            // The close rises through the upper band on day 101 (rule 1: A =
            // 10.2, band 10.251; rule 3: A = 10.1; rule 7: A = 211 / 21) and
            // stays: bought at 11, held at 11, 9963: -.4.
            EXPECT_EQ(gain, "-.4 ");
            EXPECT_EQ(word, "Buy");
        } else if (k == 4 || k == 13 || k == 24) {
            // Day 1 holds 0, so the first average lies below the ratio .001
            // (rule 4: A(10) = .0009); the next one, summed in day order, comes
            // out a hair above .001 (.0010000000000000002): the ratio falls
            // through it, a sell at 10 on day 11 (22, 51); the step of day 101
            // crosses back: a buy at 11.
            // Short 10 -> 11: 10000 * .9 - 37 = 8963; long 11 -> 11: 8926;
            // -107.4 rounds down to -108.
            EXPECT_EQ(gain, "-10.8 ");
            EXPECT_EQ(word, "Buy");
        } else {
            EXPECT_EQ(gain, "");
            EXPECT_EQ(word, "");
        }
    }

    // Rule 1 loses .4; rule 2 makes no trade, which counts as 0 and beats it;
    // nothing gains more than 0 after it.
    EXPECT_EQ(Lines(kBest), (std::vector<std::string>{" 1/ 3/ 2005- 4/ 21/ 2006", "F1", " 2 ", "", "", " 11 ", " 0 ",
                                                       "", " 0 ", "A", "AR", " 0 ", " 0 "}));
    // The marks of rule 51 and its period's stochastic lines stay behind.
    EXPECT_EQ(S.StochPeriod, 14);
    EXPECT_EQ(S.MaPeriod, 50);
}

}  // namespace
