// The regression channel, the 13-day CCI and the scans B35/S35, B36/S36 and
// B37/S37 built on them.
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "paired_scan_fixture.h"
#include "random_days.h"
#include "shared/price_windows.h"
#include "shared/series.h"
#include "signals/paired_scans.h"
#include "signals/scans.h"

namespace {

// +1 on the first and last day of every four (days 1, 4, 5, 8, ...), -1 on
// the two between: over whole blocks the deviations sum to 0 and so do the
// day-weighted ones (k - (k+1) - (k+2) + (k+3) = 0), so the line is flat.
double Pattern(int d) { return d % 4 == 1 || d % 4 == 0 ? 1 : -1; }

class RegressionCciTest : public PairedScanTest {
protected:
    // Days 1..n with the given close, the high one above and the low one
    // below it: the typical price (H + L + C) / 3 is the close itself.
    void LoadCloses(int n, const std::function<double(int)>& close) {
        S.DayCount = n;
        for (int d = 1; d <= n; ++d) SetClose(d, close(d));
    }
    void SetClose(int d, double close) {
        LowsAndHighsWriter prices;
        S.Close[d] = close;
        prices.High[d] = close + 1;
        prices.Low[d] = close - 1;
    }
    // 200 days around 100 by the pattern: line 100, band 2 x (200 x .01^2 /
    // 199)^.5 = .02 x (200 / 199)^.5 = .0200501882.
    void LoadFlatChannel() {
        LoadCloses(200, [](int d) { return 100 + Pattern(d); });
    }
};

TEST_F(RegressionCciTest, ChannelOfWorkedHistories) {
    // Closes on the line 50 + .5 d: every sum is exact, so b = .5, a = 50
    // exactly and every deviation is 0 (band 0).
    LoadCloses(200, [](int d) { return 50 + 0.5 * d; });
    RegressionChannel ch = ComputeRegressionChannel(true);
    EXPECT_TRUE(ch.Defined);
    EXPECT_EQ(ch.Slope, 0.5);
    EXPECT_EQ(ch.Intercept, 50);
    EXPECT_EQ(ch.Line[1], 50.5);
    EXPECT_EQ(ch.Line[200], 150);
    EXPECT_EQ(ch.Band, 0);

    LoadFlatChannel();
    ch = ComputeRegressionChannel(true);
    EXPECT_EQ(ch.Slope, 0);
    EXPECT_EQ(ch.Intercept, 100);
    EXPECT_EQ(ch.Line[200], 100);
    EXPECT_NEAR(ch.Band, 0.0200501882, 1e-10);

    // Closes 200 - d: the line reaches 0 on day 200 (b = -1, a = 200
    // exactly), where no fractional deviation exists: no band.  The line
    // alone (all the CCI scan needs) is still there.
    LoadCloses(200, [](int d) { return 200.0 - d; });
    ch = ComputeRegressionChannel(true);
    EXPECT_FALSE(ch.Defined);
    ch = ComputeRegressionChannel(false);
    EXPECT_TRUE(ch.Defined);
    EXPECT_EQ(ch.Slope, -1);
    EXPECT_EQ(ch.Line[200], 0);

    EXPECT_TRUE(ch.LineDefined);
    EXPECT_TRUE(ComputeRegressionChannel(true).LineDefined);

    LoadCloses(1, [](int) { return 10.0; });
    for (bool withBand : {false, true}) {
        ch = ComputeRegressionChannel(withBand);
        EXPECT_FALSE(ch.Defined);
        EXPECT_FALSE(ch.LineDefined);
    }
}

TEST_F(RegressionCciTest, CciOfAWorkedHistory) {
    // Typical price 100 on every day but day 20 (113).  Days 20..32 hold it
    // in their 13-day window: average 1313 / 13 = 101.  Day 20: mean
    // deviation (12 x 1 + 12) / 13 = 24 / 13, CCI 12 / (.015 x 24 / 13) =
    // 433.33; days 21..32: -1 / (.015 x 24 / 13) = -36.11.  Days 14..19 and
    // 33 on: thirteen equal prices, deviation 0 -> .00001, CCI 0.
    LoadCloses(40, [](int d) { return d == 20 ? 113.0 : 100.0; });
    const DayNumbers cci = ComputeCci13();
    for (int d = 0; d <= 19; ++d) EXPECT_EQ(cci[d], 0) << d;
    EXPECT_NEAR(cci[20], 12 * 13 / 0.36, 1e-9);
    for (int d = 21; d <= 32; ++d) EXPECT_NEAR(cci[d], -13 / 0.36, 1e-9) << d;
    for (int d = 33; d <= 40; ++d) EXPECT_EQ(cci[d], 0) << d;
}

// The 13-day CCI of day i from its own window: the typical prices' rolling
// average (a sliding sum, as the series step builds it) and their deviations
// from it added in day order to 0.
double PlainCci13(int i, const DayNumbers& average) {
    const auto typical = [](int d) { return (S.High[d] + S.Low[d] + S.Close[d]) / 3; };
    double deviation = 0;
    for (int j = i - 12; j <= i; ++j) deviation = deviation + std::fabs(average[i] - typical(j));
    deviation = deviation / 13;
    if (deviation == 0.0) deviation = 0.00001;
    return (typical(i) - average[i]) / (0.015 * deviation);
}

TEST_F(RegressionCciTest, CciEqualsPlainDeviationSumsBitForBit) {
    // Prices with long fractions, repeats and zeros of both signs, over
    // histories of every length around the scan's.
    RandomDays random(20261215);
    for (int round = 0; round < 24; ++round) {
        const int n = round % 3 == 0 ? DaySeries::kLast : 13 + 11 * round;
        const bool exact = round % 2 == 0;
        S.DayCount = n;
        LowsAndHighsWriter prices;
        for (int d = 1; d <= n; ++d) {
            S.Close[d] = random.Next(exact);
            prices.High[d] = random.Next(exact);
            prices.Low[d] = random.Next(exact);
        }
        DayNumbers typical{}, average{};
        for (int d = 1; d <= n; ++d) typical[d] = (S.High[d] + S.Low[d] + S.Close[d]) / 3;
        RollingLine(typical, 1, 13, n, Rolling::Average, average);
        const DayNumbers cci = ComputeCci13();
        for (int i = 0; i <= DaySeries::kLast; ++i) {
            const double plain = i >= 14 && i <= n ? PlainCci13(i, average) : 0.0;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(cci[i]), std::bit_cast<std::uint64_t>(plain))
                << "round " << round << " day " << i;
        }
    }
}

struct CciCase {
    const char* what;
    int n;
    std::vector<std::pair<int, double>> closes;  // day, close moved off the base
    Listed s35, b35;
    bool rising = false;  // base close 10 + d instead of 100
};

TEST_F(RegressionCciTest, CciReversalRecordsTheFirstTurnFromDay100) {
    // A spike of 13 on day k (CCI 433 > 150) turns down on day k + 1 (-36):
    // S35 on k + 1.  A dip of 13 turns up the same way: B35 on k + 1.  On the
    // base the CCI stays 0 and the line is nearly flat (rise far under .2).
    // On the rising base 10 + d the CCI stays 6 / (.015 x 42 / 13) = 124 and
    // the line rises about 19-fold; a spike of 130 still gives CCI 433 and
    // then a turn.
    const CciCase cases[] = {
        {"S35 today", 200, {{199, 113}}, {1, 0}, {}},
        {"S35 on N-5", 200, {{194, 113}}, {0, 1}, {}},
        {"B35 today", 200, {{199, 87}}, {}, {1, 0}},
        {"B35 on N-5", 200, {{194, 87}}, {}, {0, 1}},
        {"a turn on day 99 is not examined", 200, {{98, 113}, {199, 113}}, {1, 0}, {}},
        // The turn of day 120 ends the sell call and is dropped; the buy
        // call finds its first turn on N-2 (the dip on 197 turns up on 198
        // with CCI 433 there).
        {"first turn kept, later ones never seen", 200, {{119, 113}, {197, 87}, {198, 113}}, {}, {0, 1}},
        {"99 days: nothing", 99, {{97, 113}}, {}, {}},
        {"rising line blocks S35", 200, {{199, 209 + 130}}, {}, {}, true},
        {"rising line does not block B35", 200, {{199, 209 - 130}}, {}, {1, 0}, true},
    };
    for (const CciCase& c : cases) {
        Fresh();
        LoadCloses(c.n, [&](int d) { return c.rising ? 10.0 + d : 100.0; });
        for (const auto& [day, close] : c.closes) SetClose(day, close);
        ScanB35S35CciReversal(2);
        ScanB35S35CciReversal(1);
        EXPECT_EQ(ListedUnder("S35"), c.s35) << c.what;
        EXPECT_EQ(ListedUnder("B35"), c.b35) << c.what;
    }
}

TEST_F(RegressionCciTest, EachSideTestsOnlyItsOwnLabel) {
    LoadCloses(200, [](int) { return 100.0; });
    SetClose(199, 113);
    ScanB35S35CciReversal(1);
    EXPECT_EQ(ListedUnder("S35"), Listed{});
    SetClose(199, 87);
    ScanB35S35CciReversal(2);
    EXPECT_EQ(ListedUnder("B35"), Listed{});
    EXPECT_EQ(RecordLabels(), "");
}

TEST_F(RegressionCciTest, BandTouchAndBreakJudgeToday) {
    // The flat channel: line 100, band B = .02005, so the upper band L + L x B
    // = 102.005, the upper break L + (L x 1.5) x B = 103.008, the lower band
    // 97.995 and the lower break 96.992.  Day 200's close is 101.
    //
    // Break cases move days 1 and 200 by +10 and days 2 and 199 by -10 (or
    // the reverse): the sums and the day-weighted sums stay, so the line
    // stays 100; the band becomes 2 x ((196 x .01^2 + 4 x .11^2) / 199)^.5 =
    // .03697, the break lines 105.55 and 94.45, and the close of 111 (91) lies
    // beyond them.
    struct Case {
        const char* what;
        double high, low;            // of day 200
        double shift;                // the break move (0: none)
        const char* labels;          // recorded on the sell and the buy call, in order
    } cases[] = {
        {"inside the band", 101.5, 98.5, 0, ""},
        {"high over the upper band: S36", 102.1, 98.5, 0, "S36"},
        {"high under it", 102, 98.5, 0, ""},
        {"low under the lower band: B36", 101.5, 97.9, 0, "B36"},
        {"low over it", 101.5, 98, 0, ""},
        {"both bands reached", 102.1, 97.9, 0, "S36 B36"},
        {"close over the upper break: B37, no S36", 112, 110, 10, "B37"},
        {"close under the lower break: S37, no B36", 92, 90, -10, "S37"},
    };
    for (const Case& c : cases) {
        Fresh();
        LoadFlatChannel();
        if (c.shift != 0) {
            for (int d : {1, 200}) SetClose(d, S.Close[d] + c.shift);
            for (int d : {2, 199}) SetClose(d, S.Close[d] - c.shift);
        }
        LowsAndHighsWriter prices;
        prices.High[200] = c.high;
        prices.Low[200] = c.low;
        for (int side : {2, 1}) {
            ScanB36S36RegressionBandTouch(side);
            ScanB37S37RegressionBandBreak(side);
        }
        EXPECT_EQ(RecordLabels(), c.labels) << c.what;
        EXPECT_EQ(ListLines("S36.txt") + ListLines("B36.txt") + ListLines("S37.txt") + ListLines("B37.txt"),
                  int(std::string(c.labels).size() + 1) / 4)
            << c.what;
    }
}

TEST_F(RegressionCciTest, AHighOrLowExactlyOnTheBandTouchesIt) {
    LoadFlatChannel();
    const RegressionChannel ch = ComputeRegressionChannel(true);
    const double l = ch.Line[200];
    const double upper = l + l * ch.Band;
    const double lower = l - l * ch.Band;
    struct Case {
        double high, low;
        const char* labels;
    } cases[] = {
        {upper, 100, "S36"},
        {std::nextafter(upper, 0.0), 100, ""},
        {101, lower, "B36"},
        {101, std::nextafter(lower, 200.0), ""},
    };
    for (const Case& c : cases) {
        Fresh();
        LoadFlatChannel();
        LowsAndHighsWriter prices;
        prices.High[200] = c.high;
        prices.Low[200] = c.low;
        ScanB36S36RegressionBandTouch(2);
        ScanB36S36RegressionBandTouch(1);
        EXPECT_EQ(RecordLabels(), c.labels) << c.high << " " << c.low;
    }
}

TEST_F(RegressionCciTest, ACloseOnTheLineOrWithoutABandGivesNoChannelHit) {
    // Closes exactly on the line 50 + .5 d: band 0, so every band and break
    // line of day 200 is the close itself (150): the high and low reach the
    // bands, but a close on a break line counts for nothing.
    LoadCloses(200, [](int d) { return 50 + 0.5 * d; });
    for (int side : {2, 1}) {
        ScanB36S36RegressionBandTouch(side);
        ScanB37S37RegressionBandBreak(side);
    }
    EXPECT_EQ(RecordLabels(), "");
    // A line through 0 on day 200 leaves no band: no test holds.
    Fresh();
    LoadCloses(200, [](int d) { return 200.0 - d; });
    for (int side : {2, 1}) {
        ScanB36S36RegressionBandTouch(side);
        ScanB37S37RegressionBandBreak(side);
    }
    EXPECT_EQ(RecordLabels(), "");
    EXPECT_TRUE(FolderIsEmpty());
}

}  // namespace
