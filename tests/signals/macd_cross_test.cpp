// The MACD crossing scan B31/S31 on worked closes: every strict crossing from
// day 50 on goes to the recorder, each call scans its own side.
#include <optional>
#include <string>
#include <vector>

#include "scan_test_support.h"
#include "signals/scans.h"

namespace {

class MacdCrossTest : public ScanTest {};

// With the factors 1 and .000001 the fast average is the close and the slow
// one stays at the first close 10 until the closes change, then moves by a
// millionth of each difference, so the MACD line is Close - 10 to within
// .00001 (too little to move any crossing below); a signal period of 3 gives
// k = .5, so G[d] = .5 * M[d] + .5 * G[d - 1].  Both sides use the same lines.
const char* const kSimpleLines = "1,.000001,1,.000001,3,3\r\n";

TEST_F(MacdCrossTest, CrossingsOnWorkedCloses) {
    struct Case {
        const char* what;
        std::optional<std::string> parameters;
        std::vector<std::pair<int, double>> closes;  // changes to the closes of 10
        int s31List, s31Hist, b31List, b31Hist;
    } cases[] = {
        // M on days 196..200: 0, -1, 2, 2, -1;  G: 0, -.5, .75, 1.375, .1875.
        // Day 197: M below G, but M = G the day before: no S31.  Day 198: B31
        // (2 > .75 after -1 < -.5), a recent hit.  Day 200: S31 (-1 < .1875
        // after 2 > 1.375), today's.
        {"a buy crossing on N-2, a sell crossing today", kSimpleLines, {{197, 9}, {198, 12}, {199, 12}, {200, 9}},
         1, 0, 0, 1},
        // M on days 194..200: 0, 2, -1, 2, -1, -1, -1;  G: 0, 1, 0, 1, 0, -.5, -.75.
        // S31 on days 196 and 198; B31 on day 197 (day 195 follows M = G).
        {"two sell crossings among the recent days", kSimpleLines,
         {{195, 12}, {196, 9}, {197, 12}, {198, 9}, {199, 9}, {200, 9}}, 0, 2, 0, 1},
        // M = G = 0 on day N-1, M = -1 below G = -.5 today: no crossing.
        {"equal the day before", kSimpleLines, {{200, 9}}, 0, 0, 0, 0},
        // Defaults, sell side .22, .11, k = .2, closes 12, 12, 8 on days N-2..N:
        //   F = 10.44, 10.7832, 10.170896;  L = 10.22, 10.4158, 10.150062
        //   M = .22, .3674, .020834;  G = .044, .10868, .0911108
        // Day N: .020834 < .0911108 after .3674 > .10868: S31 today.  Buy side
        // .15, .075: M = .15 above G = .03 on day N-2 after M = G = 0: no B31.
        {"no parameter file", std::nullopt, {{198, 12}, {199, 12}, {200, 8}}, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        QuietStock();
        DeleteFile("c:\\stocks\\macdparm.par");
        if (c.parameters) PutFile("c/stocks/macdparm.par", *c.parameters);
        for (const auto& [day, close] : c.closes) S.Close[day] = close;
        ScanB31S31MacdCross(2);
        EXPECT_EQ(ListLines("S31"), c.s31List) << c.what;
        EXPECT_EQ(HistLines("S31"), c.s31Hist) << c.what;
        EXPECT_EQ(ListLines("B31") + HistLines("B31"), 0) << c.what << ": the sell call lists no B31";
        ScanB31S31MacdCross(1);
        EXPECT_EQ(ListLines("B31"), c.b31List) << c.what;
        EXPECT_EQ(HistLines("B31"), c.b31Hist) << c.what;
        EXPECT_EQ(ListLines("S31"), c.s31List) << c.what << ": the buy call lists no S31";
        EXPECT_EQ(HistLines("S31"), c.s31Hist) << c.what;
        EXPECT_EQ(RecordLabels(), std::vector<std::string>(size_t(c.s31List), "S31")) << c.what;
        DeleteSignalOutputs({"S31", "B31"});
    }
}

TEST_F(MacdCrossTest, NoDayBeforeDay50) {
    // Closes 12 and 9 on days 48 and 49: M = 0, 2, -1 on days 47..49 and
    // G = 0, 1, 0, so day 49 is a sell crossing; with N = 49 it would be
    // today's, but the scan starts at day 50.
    PutFile("c/stocks/macdparm.par", kSimpleLines);
    S.Close[48] = 12;
    S.Close[49] = 9;
    S.DayCount = 49;
    ScanB31S31MacdCross(2);
    EXPECT_FALSE(HasFile("c/ZAREL/S31.txt"));
    // With day 50 closing at 12 (M = 2 above G = 1 after -1 below 0) and
    // N = 50, day 50 is a buy crossing today.
    S.DayCount = 50;
    S.Close[50] = 12;
    ScanB31S31MacdCross(1);
    EXPECT_EQ(ListLines("B31"), 1);
}

}  // namespace
