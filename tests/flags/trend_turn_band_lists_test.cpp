// The trend-turn, ITRS, band and price-bar families of the trend step, each
// on the neutral stock of the fixture (which none of them takes) with the
// terms of one family set, and at the boundaries of its terms.
#include <gtest/gtest.h>

#include "flags/trend_step.h"
#include "shared/price_windows.h"
#include "trend_lists_fixture.h"

// Each family is shown once with every term met, then again with one term moved onto or past its
// bound, where no file of any family may appear.
TEST_F(TrendListsTest, TrendTurnFamilies) {
    // The 30-week average turning up (100.2, 100, 100.1) under a close of
    // 100.5; the low of 97 keeps the bar out of "pback30r" (97 / 100.1 < .98).
    auto up30 = [] {
        // IP21 .11 sits just above the .1 that the "IP21 .1" case shows is not enough.
        S.Ip21[N] = 0.11;
        // ThreeDays fills the last three days, so the average falls (100.2 to 100) and then rises
        // (100 to 100.1), which is the turn.
        ThreeDays(S.Ma30Wk, 100.2, 100, 100.1);
        // The close must stand above today's average of 100.1; the "close on the average" case
        // puts it at 100.1 and lists nothing.
        S.Close[N] = 100.5;
        LowsAndHighsWriter prices;
        // The high and low are written through LowsAndHighsWriter, as in every case that sets
        // them.
        prices.Low[N] = 97;
    };
    // Turning down (99.8, 100, 99.9); the high of 103 keeps it out of "pback30f".
    auto down30 = [] {
        // IP21 -.26 is just below -.25, which the boundary case shows does not count.
        S.Ip21[N] = -0.26;
        ThreeDays(S.Ma30Wk, 99.8, 100, 99.9);
        LowsAndHighsWriter prices;
        // 103 / 99.9 = 1.031, above the 1.02 band of "pback30f", so only the turn is listed.
        prices.High[N] = 103;
    };
    auto up200 = [] {
        S.Ip21[N] = 0.11;
        // The same turn as "UP30", on the 200-day average instead of the 30-week one.
        ThreeDays(S.Ma200, 100.2, 100, 100.1);
        S.Close[N] = 100.5;
    };
    auto down200 = [] {
        // IP21 -.21 lists the stock, while -.2 in the case below lists nothing.
        S.Ip21[N] = -0.21;
        ThreeDays(S.Ma200, 99.8, 100, 99.9);
    };
    // Each case gives its name, its setup run on the fixture's neutral stock, and the files
    // expected afterwards; WriteTrendTurnAndBarLists is the step that runs.
    RunCases(
        {
            {"UP30", up30, {"UP30.txt", "UP30.res"}},
            {"UP30: IP21 .1 is not above .1", [&] { up30(), S.Ip21[N] = 0.1; }, {}},
            {"UP30: no day down before", [&] { up30(), ThreeDays(S.Ma30Wk, 100, 100, 100.1); }, {}},
            {"UP30: close on the average", [&] { up30(), S.Close[N] = 100.1; }, {}},
            {"DowN30", down30, {"DowN30.txt", "DowN30.res"}},
            {"DowN30: IP21 -.25 is not below -.25", [&] { down30(), S.Ip21[N] = -0.25; }, {}},
            {"DowN30: no day up before", [&] { down30(), ThreeDays(S.Ma30Wk, 100, 100, 99.9); }, {}},
            {"UP200", up200, {"UP200.txt", "UP200.res"}},
            {"UP200: close on the average", [&] { up200(), S.Close[N] = 100.1; }, {}},
            // The list and record file are spelled differently.
            {"Down200", down200, {"Down200.txt", "DowN200.res"}},
            {"Down200: IP21 -.2", [&] { down200(), S.Ip21[N] = -0.2; }, {}},
            // With N = 201 the 200-day average of day 199 is empty and counts
            // as 0: yesterday (100) stands above it, so a fall today is a turn.
            {"Down200 on 201 days",
             [this] {
                 Fresh(201);
                 S.Ip21[201] = -0.21;
                 S.Ma200[199].clear();
                 // Days 200 and 201 hold 100 and 99.9; with day 199 counted as 0 the average rose
                 // into day 200 and fell on day 201.
                 TwoDays(S.Ma200, 100, 99.9);
             },
             {"Down200.txt", "DowN200.res"}},
            {"UP200 cannot turn up on 201 days",
             [this] {
                 Fresh(201);
                 S.Ip21[201] = 0.11;
                 S.Ma200[199].clear();
                 // Here the average went 0, 100, 100.1 with no fall before the rise, so "UP200"
                 // has no turn to take.
                 TwoDays(S.Ma200, 100, 100.1);
                 S.Close[201] = 100.5;
             },
             {}},
        },
        WriteTrendTurnAndBarLists);
}

TEST_F(TrendListsTest, PullBackToTheThirtyWeekAverage) {
    // A rising average at 100 (99.9 yesterday): 98 / 100 and 102 / 100 are
    // the doubles nearest .98 and 1.02, so both bounds are met exactly.
    auto rising = [](double low) {
        // Yesterday 99.9, today 100, so the average is rising.
        TwoDays(S.Ma30Wk, 99.9, 100);
        LowsAndHighsWriter prices;
        // Judging by the cases, the low over the average must fall strictly between .98 and 1.02:
        // 98 and 102 list nothing, while 98.01 and 101.99 are listed.
        prices.Low[N] = low;
    };
    auto falling = [](double high) {
        TwoDays(S.Ma30Wk, 100.1, 100);
        LowsAndHighsWriter prices;
        // For a falling average the high takes the same open band: 102 and 98 list nothing, while
        // 101 and 98.01 are listed.
        prices.High[N] = high;
    };
    RunCases(
        {
            {"pback30r", [&] { rising(99); }, {"pback30r.txt", "pback30r.res"}},
            {"pback30r: low at .98", [&] { rising(98); }, {}},
            {"pback30r: low at .9801", [&] { rising(98.01); }, {"pback30r.txt", "pback30r.res"}},
            {"pback30r: low at 1.02", [&] { rising(102), Bar(103, 102, 102.5); }, {}},
            {"pback30r: low at 1.0199",
             [&] { rising(101.99), Bar(103, 101.99, 102.5); },
             {"pback30r.txt", "pback30r.res"}},
            {"pback30r: average flat", [&] { rising(99), TwoDays(S.Ma30Wk, 100, 100); }, {}},
            {"pback30f", [&] { falling(101); }, {"pback30f.txt", "pback30f.res"}},
            {"pback30f: high at 1.02", [&] { falling(102); }, {}},
            {"pback30f: high at .98", [&] { falling(98), Bar(98, 97, 97.5); }, {}},
            {"pback30f: high at .9801",
             [&] { falling(98.01), Bar(98.01, 97, 97.5); },
             {"pback30f.txt", "pback30f.res"}},
        },
        WriteTrendTurnAndBarLists);
}

TEST_F(TrendListsTest, ItrsCrossings) {
    auto itrs = [](double ip21, double dayBefore, double yesterday, double today) {
        S.Ip21[N] = ip21;
        // The Itrs series for the day before, yesterday and today; the cases show a crossing needs
        // both earlier days on the far side of the line and today strictly past it.
        ThreeDays(S.Itrs, dayBefore, yesterday, today);
    };
    RunCases(
        {
            {"itrspos", [&] { itrs(0.11, -0.01, -0.01, 0.01); }, {"itrspos.txt", "itrspos.res"}},
            {"itrspos: yesterday exactly 0", [&] { itrs(0.11, -0.01, 0, 0.01); }, {}},
            {"itrspos: the day before above 0", [&] { itrs(0.11, 0.01, -0.01, 0.01); }, {}},
            {"itrspos: IP21 .1", [&] { itrs(0.1, -0.01, -0.01, 0.01); }, {}},
            {"itrsneg", [&] { itrs(-0.11, 0.01, 0.01, -0.01); }, {"itrsneg.txt", "itrsneg.res"}},
            {"itrsneg: today exactly 0", [&] { itrs(-0.11, 0.01, 0.01, 0); }, {}},
            {"itrsa30", [&] { itrs(0.11, 0.29, 0.29, 0.31); }, {"itrsa30.txt", "itrsa30.res"}},
            {"itrsa30: today exactly .3", [&] { itrs(0.11, 0.29, 0.29, 0.3); }, {}},
            // From below 0 to above .3: both crossings.
            {"itrspos and itrsa30",
             [&] { itrs(0.11, -0.1, -0.1, 0.31); },
             {"itrspos.txt", "itrspos.res", "itrsa30.txt", "itrsa30.res"}},
            {"itrsb30", [&] { itrs(-0.11, -0.29, -0.29, -0.31); }, {"itrsb30.txt", "itrsb30.res"}},
            {"itrsb30: IP21 -.1", [&] { itrs(-0.1, -0.29, -0.29, -0.31); }, {}},
        },
        WriteTrendTurnAndBarLists);
}

// Crossings of the 21-day average, distance from it, and the close against a rising or falling
// TrendMa50.
TEST_F(TrendListsTest, CloseAgainstTheAverages) {
    // 21-day average 100: a close 7% below it, a low 12% below.  Yesterday's
    // low of 88 keeps the close out of "downgap".
    auto farBelow = [](double high, double low, double close) {
        // For farBelow(94, 88, 93) the close is .93 of the average and the low .88; in (96, 89,
        // 95) the low alone at .89 is enough, and (96, 90, 95) meets neither bound.
        Bar(high, low, close);
        // IP21 .01 is just above 0; the "IP21 0" case lists nothing.
        S.Ip21[N] = 0.01;
    };
    auto farAbove = [](double high, double low, double close) {
        Bar(high, low, close);
        // IP21 -.01 is just below 0; the high alone takes "ip21nnc" at 111 (1.11) but not at 110.
        S.Ip21[N] = -0.01;
    };
    // In "ptrateup" the close goes from 99.9 to 100.5 across the average of 100; without
    // yesterday's close set below it nothing is listed.
    RunCases(
        {
            {"ptrateup", [] { S.Close[N] = 100.5, S.Close[N - 1] = 99.9; }, {"ptrateup.txt", "ptrateup.res"}},
            {"ptrateup: yesterday on the average", [] { S.Close[N] = 100.5; }, {}},
            {"ptratedn", [] { S.Close[N] = 99.5, S.Close[N - 1] = 100.1; }, {"ptratedn.txt", "ptratedn.res"}},
            {"ptratedn: today on the average", [] { S.Close[N] = 100, S.Close[N - 1] = 100.1; }, {}},

            {"ip21pnc: close and low far below", [&] { farBelow(94, 88, 93); }, {"ip21pnc.txt", "ip21pnc.res"}},
            {"ip21pnc: the low alone", [&] { farBelow(96, 89, 95); }, {"ip21pnc.txt", "ip21pnc.res"}},
            {"ip21pnc: low at .9, close at .95", [&] { farBelow(96, 90, 95); }, {}},
            {"ip21pnc: IP21 0", [&] { farBelow(94, 88, 93), S.Ip21[N] = 0; }, {}},
            {"ip21nnc: close far above", [&] { farAbove(108, 100, 107); }, {"ip21nnc.txt", "ip21nnc.res"}},
            {"ip21nnc: the high alone", [&] { farAbove(111, 104, 105); }, {"ip21nnc.txt", "ip21nnc.res"}},
            {"ip21nnc: high at 1.1, close at 1.05", [&] { farAbove(110, 104, 105); }, {}},

            {"ATFALL50", [] { TwoDays(TrendMa50, 100.1, 100), S.Ip21[N] = -0.01; }, {"ATFALL50.txt", "ATFALL50.res"}},
            {"ATFALL50: IP21 0", [] { TwoDays(TrendMa50, 100.1, 100), S.Ip21[N] = 0; }, {}},
            {"ATRISE50", [] { TwoDays(TrendMa50, 99.9, 100); }, {"ATRISE50.txt", "ATRISE50.res"}},
            {"ATRISE50: IP21 0", [] { TwoDays(TrendMa50, 99.9, 100), S.Ip21[N] = 0; }, {}},
            // A close 3% above a rising average of 100 (103 / 100 is the double
            // nearest 1.03): inside ATRISE50's 5%, outside ATFALL50's 3%.
            {"ATRISE50 at 1.03",
             [] { TwoDays(TrendMa50, 99.9, 100), Bar(104, 102, 103); },
             {"ATRISE50.txt", "ATRISE50.res"}},
            {"ATFALL50 at 1.03", [] { TwoDays(TrendMa50, 100.1, 100), Bar(104, 102, 103), S.Ip21[N] = -0.01; }, {}},
            {"ATRISE50 at 1.05", [] { TwoDays(TrendMa50, 99.9, 100), Bar(106, 104, 105); }, {}},
        },
        WriteTrendTurnAndBarLists);
}

// The position of the close in today's bar and the gap of the close past yesterday's high or low.
TEST_F(TrendListsTest, TodaysBar) {
    // clathigh: (104.01 - 95) / (105 - 95) = .901 is above .9; a bar with high equal to low has no
    // position and takes neither list. upgap: (102.1 - 101) / 101 = 1.09%; downgap: 97.9 is 1.11%
    // below yesterday's low of 99.
    RunCases(
        {
            {"clatlows", [] { S.Close[N] = 99.1; }, {"clatlows.txt", "clatlows.res"}},
            // (96 - 95) / (105 - 95) is the double nearest .1.
            {"clatlows: exactly a tenth", [] { Bar(105, 95, 96); }, {}},
            {"clathigh", [] { Bar(105, 95, 104.01); }, {"clathigh.txt", "clathigh.res"}},
            {"clathigh: exactly nine tenths", [] { Bar(105, 95, 104); }, {}},
            {"high equal to low: neither", [] { Bar(100, 100, 100); }, {}},

            {"upgap", [] { Bar(103, 101, 102.1), LowsAndHighsWriter().High[N - 1] = 101; }, {"upgap.txt", "upgap.res"}},
            // (101 - 100) / 100 is the double nearest .01.
            {"upgap: exactly 1%", [] { Bar(102, 100, 101), LowsAndHighsWriter().High[N - 1] = 100; }, {}},
            {"upgap: close on yesterday's high", [] { Bar(102, 100, 101), LowsAndHighsWriter().High[N - 1] = 101; },
             {}},
            {"downgap", [] { Bar(99, 97, 97.9), LowsAndHighsWriter().Low[N - 1] = 99; },
             {"downgap.txt", "downgap.res"}},
            {"downgap: exactly 1%", [] { Bar(100, 98, 99), LowsAndHighsWriter().Low[N - 1] = 100; }, {}},
        },
        WriteTrendTurnAndBarLists);
}

TEST_F(TrendListsTest, CloseAndLowFarBelowGiveOneLineAndOneRecord) {
    // The close 93 and the low 88 are both far below the average, as in the "close and low far
    // below" case.
    Bar(94, 88, 93);
    S.Ip21[N] = 0.01;
    WriteTrendTurnAndBarLists();
    EXPECT_EQ(Folder("ip21pnc.txt"), "ABC\r\n");
    // Both conditions together still give a single "ABC" line and a single 11-line record, holding
    // the close 93 on its second line and IP21 .01 on its eighth.
    EXPECT_EQ(Folder("ip21pnc.res"),
              "ABC\r\n 93 \r\n 0 \r\n .5 \r\n .5 \r\n .5 \r\n 100 \r\n .01 \r\n 1 \r\n 50 \r\n 50 \r\n");
}
