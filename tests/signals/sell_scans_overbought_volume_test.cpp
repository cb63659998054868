// S2, S14 and S24: overbought highs and heavy volume, on the quiet 200-day
// history bent on chosen days.
#include "sell_scan_fixture.h"
#include "shared/price_windows.h"

namespace {

constexpr int kN = 200;

// The accumulation oscillator at 1000 on every day, and day 200 weak in ITRS
// (0) with a high of `high` (the quiet highs are 101) and the given oscillator
// value, under the given band.
void NewHigh(double high, double osc, double band) {
    for (int k = 1; k <= kN; ++k) S.IpaOsc[k] = 1000;
    S.ItrsCopy[kN] = 0;
    LowsAndHighsWriter prices;
    prices.High[kN] = high;
    S.IpaOsc[kN] = osc;
    S.SymbolBandUp = band;
}

// Closes 100, 99, ..., 94 on days end-7..end-1 and `close` on day end,
// volumes alternating 1000, 1100 from day end-7 with `volume` on day end:
// every day of end-6..end is down, and the volume rises on end-6, end-4,
// end-2 and on end when `volume` is above 1000.  Ma50 100, IP21 -.1 on end.
void DownDays(int end, double close, double volume) {
    for (int k = 0; k <= 6; ++k) {
        S.Close[end - 7 + k] = 100 - k;
        S.Volume[end - 7 + k] = k % 2 ? 1100 : 1000;
    }
    S.Close[end] = close;
    S.Volume[end] = volume;
    S.Ip21[end] = -0.1;
}

// Day 199 an up day (102) on volume 1000, day 200 a down close of `close` on
// `volume`, IP21 .1; Ma21 100.
void HeavyDownClose(double close, double volume) {
    S.Close[kN - 1] = 102;
    S.Close[kN] = close;
    S.Volume[kN] = volume;
    S.Ip21[kN] = 0.1;
}

// Closes 2 on days 1..100 (day 100 as given) and 3 from day 101, and the
// given volume on day 200.
void RiseAndVolume(double close100, double volume) {
    for (int d = 1; d <= kN; ++d) S.Close[d] = d <= 100 ? 2 : 3;
    S.Close[100] = close100;
    S.Volume[kN] = volume;
}

class SellOverboughtTest : public SellScanTest {};

TEST_F(SellOverboughtTest, S2OnItsEdges) {
    // Ma21 100.  Ext = 105.5 / 100 - 1 = .055, Ratio = 200 / 1000 = .2.
    const Hits hit{{"S2", kN}};
    ExpectCases({
        {"Ext .055 reaches .5 * .08 = .04; Ext above .05, Ratio below .25", ScanS2OverboughtNewHigh,
         [] { NewHigh(105.5, 200, 0.08); }, hit},
        {"Ext .055 under .5 * .12 = .06", ScanS2OverboughtNewHigh, [] { NewHigh(105.5, 200, 0.12); }, {}},
        {"Ratio 250 / 1000 = .25 is not below .25", ScanS2OverboughtNewHigh, [] { NewHigh(105.5, 250, 0.08); },
         {}},
        {"Ext 103 / 100 - 1 = .03 under .04", ScanS2OverboughtNewHigh, [] { NewHigh(103, -1, 0.08); }, {}},
        {"band 0: Ext .03 above .025 with the oscillator below 0", ScanS2OverboughtNewHigh,
         [] { NewHigh(103, -1, 0); }, hit},
        {"band 0: Ext .03 with the oscillator at 0", ScanS2OverboughtNewHigh, [] { NewHigh(103, 0, 0); }, {}},
        {"a higher high on day 190 (ITRS .2 there)", ScanS2OverboughtNewHigh,
         [] {
             NewHigh(105.5, 200, 0.08);
             LowsAndHighsWriter prices;
             prices.High[190] = 106;
         },
         {}},
        {"ITRS .11 is above .1", ScanS2OverboughtNewHigh,
         [] {
             NewHigh(105.5, 200, 0.08);
             S.ItrsCopy[kN] = 0.11;
         },
         {}},
    });
}

// Day 200's windows are days 151..200: an oscillator high of 1000 on day 151
// alone gives Ratio .2, one on day 150 lies outside them (OscMax is day 200's
// own 200, Ratio 1); a higher high on day 151 takes the 50-day high from day
// 200, one on day 150 does not.
TEST_F(SellOverboughtTest, S2WindowsAreTheFiftyDaysUpToTheDay) {
    const auto oscillatorHighOn = [](int day) {
        return [day] {
            NewHigh(105.5, 200, 0.08);
            for (int k = 1; k < kN; ++k) S.IpaOsc[k] = 150;
            S.IpaOsc[day] = 1000;
        };
    };
    const auto higherHighOn = [](int day) {
        return [day] {
            NewHigh(105.5, 200, 0.08);
            LowsAndHighsWriter prices;
            prices.High[day] = 106;
            S.ItrsCopy[day] = 0.2;  // the earlier high is no hit of its own
        };
    };
    ExpectCases({
        {"oscillator high on day 151", ScanS2OverboughtNewHigh, oscillatorHighOn(151), {{"S2", kN}}},
        {"oscillator high on day 150", ScanS2OverboughtNewHigh, oscillatorHighOn(150), {}},
        {"higher high on day 151", ScanS2OverboughtNewHigh, higherHighOn(151), {}},
        {"higher high on day 150", ScanS2OverboughtNewHigh, higherHighOn(150), {{"S2", kN}}},
    });
}

TEST_F(SellOverboughtTest, S2EndsWhereTheOscillatorHighIsZero) {
    // Every oscillator value -100 but 0 on day 145.  Day 190 is a 50-day high
    // (105.5) with ITRS 0: its window 141..190 holds day 145, OscMax = 0, and
    // the scan ends there, before day 200 is examined (a high of 106 on -100
    // with OscMax -100 over 151..200: Ext .06 above .025, oscillator below 0).
    auto history = [](double osc145) {
        return [osc145] {
            for (int k = 1; k <= kN; ++k) S.IpaOsc[k] = -100;
            S.IpaOsc[145] = osc145;
            S.ItrsCopy[190] = S.ItrsCopy[kN] = 0;
            LowsAndHighsWriter prices;
            prices.High[190] = 105.5;
            prices.High[kN] = 106;
        };
    };
    ExpectCases({
        {"OscMax 0 ends the scan", ScanS2OverboughtNewHigh, history(0), {}},
        // With -50 on day 145 OscMax is -50 and Ratio = -100 / -50 = 2: only
        // the second form can qualify, and does (Ext .055 above .025,
        // oscillator below 0).  Day 190 is the first hit and ends the scan.
        {"a negative OscMax leaves the second form", ScanS2OverboughtNewHigh, history(-50), {{"S2", 190}}},
    });
}

TEST_F(SellOverboughtTest, S14OnItsEdges) {
    const Hits hit{{"S14", kN}};
    ExpectCases({
        {"four down days on rising volume, 93 / 100 above .92", ScanS14Distribution,
         [] { DownDays(kN, 93, 1100); }, hit},
        {"three are not enough", ScanS14Distribution, [] { DownDays(kN, 93, 1000); }, {}},
        {"92 / 100 = .92 is not above .92", ScanS14Distribution, [] { DownDays(kN, 92, 1100); }, {}},
        // Second test: the one up day of days 168..199 is day 199 on 1000:
        // 1.2 * 1000 = 1200 is not above a volume of 1200 on day 200, but
        // above 1199.
        {"volume 1.2 times that of the up day", ScanS14Distribution, [] { HeavyDownClose(101, 1200); }, hit},
        {"volume under 1.2 times", ScanS14Distribution, [] { HeavyDownClose(101, 1199); }, {}},
        {"a close equal to the day before", ScanS14Distribution, [] { HeavyDownClose(102, 1200); }, {}},
        // A first-test day anywhere (here day 180, dropped) keeps the second
        // test from running.
        {"the first test's hit ends the scan", ScanS14Distribution,
         [] {
             DownDays(180, 93, 1100);
             HeavyDownClose(101, 1200);
         },
         {{"S14", 180}}},
    });
}

TEST_F(SellOverboughtTest, S24NeedsAFiftyPercentRiseAndTheTopVolume) {
    // Day 200 rises (3 - 2) / 2 = .5 over Close[100], closes unchanged, and
    // needs a volume above the 1000 of days 100..199.
    ExpectCases({
        {"a rise of exactly 50 % on a volume of 1001", ScanS24VolumeClimax, [] { RiseAndVolume(2, 1001); },
         {{"S24", kN}}},
        {"a volume equal to the highest before", ScanS24VolumeClimax, [] { RiseAndVolume(2, 1000); }, {}},
        {"a rise of (3 - 2.01) / 2.01 = .49", ScanS24VolumeClimax, [] { RiseAndVolume(2.01, 1001); }, {}},
    });
}

}  // namespace
