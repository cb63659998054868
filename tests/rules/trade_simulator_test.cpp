#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "rule_test_support.h"
#include "rules/rule_selection.h"

namespace {

struct SimCase {
    const char* what;
    int n;
    std::vector<std::pair<int, double>> closes;  // (day, close); other days 10
    std::vector<int> buys, sells;
    std::optional<double> gain;  // nothing: the gain stays empty
};

class TradeSimulatorTest : public RuleTest {
protected:
    void Run(const SimCase& c) {
        SetCloses(Closes(c.n, 10, c.closes));
        S.BuyMark.clearAll();
        S.SellMark.clearAll();
        for (int d : c.buys) S.BuyMark[d] = 40;
        for (int d : c.sells) S.SellMark[d] = 40;
        S.RuleGain = 123.0;  // whatever a previous rule left
        SimulateRuleTrades();
    }
};

TEST_F(TradeSimulatorTest, GainsOfTheWorkedCases) {
    const std::vector<SimCase> cases = {
        // Long 20 -> 25: 10000 * 1.25 - 37 = 12463; short 25 -> 24: r = .04,
        // 12463 * 1.04 - 37 = 12924.52 -> 12925; 292.5 rounds down to 292.
        {"buy, sell, day N", 40, {{10, 20}, {30, 25}, {40, 24}}, {10}, {30}, 29.2},
        // Short 25 -> 22: r = .12, 12463 * 1.12 - 37 = 13921.56; long 22 -> 24:
        // 13921.56 * (1 + 2/22) - 37 = 15150.16 -> 15150; gain 51.5.
        {"buy, sell, buy", 40, {{10, 20}, {30, 25}, {35, 22}, {40, 24}}, {10, 35}, {30}, 51.5},
        // One trade opened and closed on day N: 9963, -3.7 rounds down to -4.
        {"only a buy on day N", 40, {}, {40}, {}, -0.4},
        // Long 20 -> 24: 11963; the sell on N opens a short closed at once:
        // 11963 - 37 = 11926 -> 19.2 (without the sell 19.6).
        {"sell on day N", 40, {{10, 20}, {40, 24}}, {10}, {40}, 19.2},
        {"no mark on day N", 40, {{10, 20}, {40, 24}}, {10}, {}, 19.6},
        // 10000 * (1 + 100.47 / 100) - 37 -> 20010; (10010 / 10000) * 1000 is
        // just below 1001, so the gain is 100 (not 100.1).
        {"account 20010", 40, {{10, 100}, {40, 200.47}}, {10}, {}, 100},
        // Short 20 -> 15: r = .25, 12463 -> 24.6.
        {"first mark a sell, falling closes", 40, {{10, 20}, {40, 15}}, {}, {10}, 24.6},
        // The second buy while long changes nothing: 20 -> 24 as above.
        {"second buy while long", 40, {{10, 20}, {20, 30}, {40, 24}}, {10, 20}, {}, 19.6},
        // Both marks on day 30 while long: the sell closes, a short opens (as the first case).
        {"both marks while long", 40, {{10, 20}, {30, 25}, {40, 24}}, {10, 30}, {30}, 29.2},
        // A day with both marks cannot open the first trade; the buy of day 10 does.
        {"both marks before the first trade", 40, {{8, 50}, {10, 20}, {40, 24}}, {8, 10}, {8}, 19.6},
        {"only days with both marks", 40, {}, {12, 20}, {12, 20}, std::nullopt},
        {"no mark", 40, {}, {}, {}, std::nullopt},
        // Days 1..4 are never read: the first trade is the short of day 10.
        {"marks before day 5", 40, {{4, 20}, {10, 20}, {40, 15}}, {4}, {10}, 24.6},
        {"marks before day 5 only", 40, {{4, 20}}, {1, 3}, {2, 4}, std::nullopt},
        {"a mark on day 5", 40, {{5, 20}, {40, 15}}, {}, {5}, 24.6},
        {"N below 5", 4, {}, {4}, {}, std::nullopt},
        // Short 10 -> 30: r = -2, account 10000 * -1 - 37 = -10037 (a rounding
        // half stays -10037); -2003.7 rounds down to -2004: the loss goes on.
        {"short losing more than everything", 40, {{10, 10}, {40, 30}}, {}, {10}, -200.4},
    };
    for (const SimCase& c : cases) {
        SCOPED_TRACE(c.what);
        Run(c);
        if (c.gain) {
            ASSERT_FALSE(S.RuleGain.empty());
            EXPECT_DOUBLE_EQ(S.RuleGain, *c.gain);
        } else {
            EXPECT_TRUE(S.RuleGain.empty());
        }
    }
}

TEST_F(TradeSimulatorTest, AnAccountThatOverflowsGivesAGainOfZero) {
    // Closes alternate between the repaired 0.000001 and 1000000: every long
    // multiplies the account by about 1E12, so it overflows long before day N.
    SimCase c{"overflow", 120, {}, {}, {}, 0};
    for (int d = 5; d <= 120; ++d) {
        const bool low = d % 2 == 1;
        c.closes.push_back({d, low ? 0.000001 : 1000000});
        (low ? c.buys : c.sells).push_back(d);
    }
    Run(c);
    ASSERT_FALSE(S.RuleGain.empty());
    EXPECT_EQ(double(S.RuleGain), 0.0);
}

TEST_F(TradeSimulatorTest, AZeroEntryCloseGivesAGainOfZero) {
    Run({"zero close", 40, {{10, 0}}, {10}, {}, 0});
    ASSERT_FALSE(S.RuleGain.empty());
    EXPECT_EQ(double(S.RuleGain), 0.0);
}

}  // namespace

namespace {

// A mark is a value of exactly 40, and a day holds one mark when the other
// series reads exactly 0 there (-0 too); any other value is neither.
TEST_F(TradeSimulatorTest, MarksAreFortyAndTheOtherDayReadsZero) {
    struct Case {
        const char* what;
        double buy10, sell10;     // day 10's values
        std::optional<double> gain;
    };
    // Day 10 opens a long at 20 when it holds a buy mark and the sell series
    // reads 0 there, which the sell of day 30 reverses (29.2, as worked
    // above); else that sell opens the first trade, a short 25 -> 24:
    // r = .04, 10363 -> 3.6.
    const Case cases[] = {
        {"buy 40, sell Empty", 40, 0, 29.2},
        {"buy 40, sell -0", 40, -0.0, 29.2},
        {"buy 40, sell 40: both marks", 40, 40, 3.6},
        {"buy 40, sell 7: not 0", 40, 7, 3.6},
        {"buy just above 40", std::nextafter(40.0, 50.0), 0, 3.6},
        {"buy -40", -40, 0, 3.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCloses(Closes(40, 10, {{10, 20}, {30, 25}, {40, 24}}));
        S.BuyMark.clearAll();
        S.SellMark.clearAll();
        S.BuyMark[10] = c.buy10;
        if (c.sell10 != 0 || std::signbit(c.sell10)) S.SellMark[10] = c.sell10;
        S.SellMark[30] = 40;
        SimulateRuleTrades();
        ASSERT_FALSE(S.RuleGain.empty());
        EXPECT_DOUBLE_EQ(S.RuleGain, *c.gain);
    }
}

}  // namespace

namespace {

// The simulator over the marked days alone gives, to the bit, the gain of the
// simulator over every day, whatever the marks: random marks on random
// closes, days with both marks, marks before day 5, and a mark left on a day
// past the cleared span (day 272, when N reaches it).
TEST_F(TradeSimulatorTest, OverTheMarkedDaysAsOverEveryDay) {
    std::mt19937 random(20060422);
    std::uniform_real_distribution<double> close(0.5, 40);
    int trades = 0;
    for (int round = 0; round < 300; ++round) {
        const int n = round % 10 == 0 ? DaySeries::kLast : 199 + static_cast<int>(random() % 72);
        std::vector<double> closes;
        for (int d = 1; d <= n; ++d) closes.push_back(round % 7 == 0 && d % 13 == 0 ? 0.0 : close(random));
        SetCloses(closes);
        S.BuyMark.clearAll();
        S.SellMark.clearAll();
        rules::MarkedDays marked;
        const unsigned density = 2 + round % 40;  // one day in `density` marked
        for (int d = 1; d <= std::min(n, rules::kLastClearedDay); ++d) {
            if (random() % density != 0) continue;
            const unsigned kind = random() % 5;  // buy, sell, or both
            if (kind != 1) S.BuyMark[d] = 40, marked.Add(d);
            if (kind != 0 && kind != 2) S.SellMark[d] = 40, marked.Add(d);
        }
        if (n == DaySeries::kLast) (round % 20 == 0 ? S.BuyMark : S.SellMark)[n] = 40;
        SimulateRuleTrades();
        const Value everyDay = S.RuleGain;
        S.RuleGain = 123.0;
        rules::SimulateMarkedTrades(marked);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(S.RuleGain.set, everyDay.set);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(S.RuleGain.v), std::bit_cast<std::uint64_t>(everyDay.v));
        trades += everyDay.set;
    }
    EXPECT_GT(trades, 250);
}

}  // namespace
