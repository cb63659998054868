// The open/close line lists on hand-made histories.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "flags/flags.h"
#include "list_fixture.h"
#include "shared/price_windows.h"

namespace {
using Files = std::set<std::string>;
constexpr int N = 200;

// The base history repeats every 7 days (a multiple of the 21-day window, so
// the averages stay flat): close 10 + .0625 * {0, 1, 2, 3, 3, 2, 1}, each day
// opening at the close before (no gaps), high and low `margin` beyond the open
// and close.  All values are exact in binary.
//   Gap line: 0 on every day.  Intraday line: close - 10, so 0 to .1875; the
//   range line equals it ((high - open) - (open - low) = close - open).
//   Day N = 200 is step 3: close 10.1875, equal to the 66-day line high.
//   Highest high of days 1..N-1: 10.1875 + 2 = 12.1875; lowest low 10 - 2 = 8.
//   Up days among 2..200: 87 of 199 (.437).  OBV and IPA 5000 on every day.
constexpr double kStep[7] = {0, 1, 2, 3, 3, 2, 1};
}  // namespace

class OpenCloseListsTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        Fresh();
    }
    void Fresh(double margin = 2, int n = N) {
        FreshStock(n);
        margin_ = margin;
        for (int d = 1; d <= n; ++d) {
            const double close = 10 + 0.0625 * kStep[(d - 1) % 7];
            SetBar(d, d == 1 ? close : double(S.Close[d - 1]), close);
            S.Obv[d] = 5000;
            S.Ipa[d] = 5000;
        }
    }
    void SetBar(int d, double open, double close) {
        S.Open[d] = open;
        S.Close[d] = close;
        LowsAndHighsWriter prices;
        prices.High[d] = std::max(open, close) + margin_;
        prices.Low[d] = std::min(open, close) - margin_;
    }
    double margin_ = 2;
};

// Line highs and rising/falling lines: day N's open and close (the close
// before is 10.125).
TEST_F(OpenCloseListsTest, LineHighsAndMarks) {
    struct Case {
        const char* what;
        double open, close;
        Files lists;
    } cases[] = {
        // Gap line 0 on every day, intraday line on its 66-day high: nothing.
        {"base", 10.125, 10.1875, {}},
        // Gap .5: gap line .5 above 0 and its average (.5/21) rising from 0.
        // Intraday: .125 + (10.1875 - 10.625) = -.3125, below yesterday's .125
        // and its average (1.75/21), which fell from 2.25/21.
        {"gap up of .5, close unchanged", 10.625, 10.1875, {"opennh.txt", "riseopen.txt", "fallclos.txt"}},
        // Intraday: .125 + .5 = .625 above .1875, its average 2.6875/21 rising;
        // the range line the same.
        {"gap up of .5 and a close .5 above the open", 10.625, 11.125,
         {"opennh.txt", "closenh.txt", "tttnh.txt", "twonh.txt", "threenh.txt", "riseopen.txt", "riseclos.txt",
          "bothup.txt"}},
        {"close 1 above an open at yesterday's close: only the intraday and range lines", 10.125, 11.125,
         {"closenh.txt", "tttnh.txt", "riseclos.txt"}},
        // Gap line -.5 below its average -.5/21, falling from 0; intraday
        // .125 - .5 = -.375 below its average 1.6875/21, falling from 2.25/21.
        {"gap down of .5 and a close .5 below the open", 9.625, 9.125,
         {"fallopen.txt", "fallclos.txt", "bothdown.txt"}},
    };
    for (const Case& c : cases) {
        Fresh();
        SetBar(N, c.open, c.close);
        WriteOpenCloseLists();
        EXPECT_EQ(ListsWritten(), c.lists) << c.what;
    }
}

// The line high covers days N-66..N-1: a spike of 1 in the intraday line on
// day N-67 lies outside it, on day N-66 inside.  Day N: close .5 above the
// open, so the intraday line is .625.
TEST_F(OpenCloseListsTest, LineHighWindowIs66Days) {
    for (int spikeDay : {N - 67, N - 66}) {
        Fresh();
        SetBar(spikeDay, S.Open[spikeDay], S.Close[spikeDay] + 1);
        SetBar(spikeDay + 1, S.Close[spikeDay], S.Close[spikeDay + 1]);
        SetBar(N, 10.125, 10.625);
        WriteOpenCloseLists();
        const Files expected = spikeDay == N - 67 ? Files{"closenh.txt", "tttnh.txt"} : Files{};
        EXPECT_EQ(ListsWritten({"closenh.txt", "tttnh.txt"}), expected) << spikeDay;
    }
}

// Gaps and closes against opens on the last `days` days; more than 15 of the
// 21 days N-20..N list the stock, and a difference of exactly .125 counts
// neither way.
TEST_F(OpenCloseListsTest, GapAndCloseCounts) {
    struct Case {
        const char* what;
        bool gaps;      // gaps (open against the close before) or closes against opens
        int days;       // the last `days` days get the difference
        double diff;    // open - close before, or close - open
        double lastDiff;  // the difference of day N
        Files lists;
    } cases[] = {
        {"16 gaps up", true, 16, 0.25, 0.25, {"openup.txt"}},
        {"15 gaps up", true, 15, 0.25, 0.25, {}},
        {"16 gaps, one of exactly .125", true, 16, 0.25, 0.125, {}},
        {"16 gaps down", true, 16, -0.25, -0.25, {"opendown.txt"}},
        {"16 gaps, one of exactly -.125", true, 16, -0.25, -0.125, {}},
        {"16 strong closes", false, 16, 0.25, 0.25, {"closeup.txt"}},
        {"15 strong closes", false, 15, 0.25, 0.25, {}},
        {"16 closes, one exactly .125 above the open", false, 16, 0.25, 0.125, {}},
        {"16 weak closes", false, 16, -0.25, -0.25, {"closdown.txt"}},
    };
    for (const Case& c : cases) {
        Fresh();
        for (int d = N - c.days + 1; d <= N; ++d) {
            const double diff = d == N ? c.lastDiff : c.diff;
            if (c.gaps) {
                SetBar(d, S.Close[d - 1] + diff, S.Close[d]);
            } else {
                SetBar(d, S.Close[d] - diff, S.Close[d]);
            }
        }
        WriteOpenCloseLists();
        const Files among = c.gaps ? Files{"openup.txt", "opendown.txt"} : Files{"closeup.txt", "closdown.txt"};
        EXPECT_EQ(ListsWritten(among), c.lists) << c.what;
    }
}

// Closes of days N-5..N (each opening at its close); day N-5 itself closes
// below day N-6 (10.1875) in the first case, which does not matter.
TEST_F(OpenCloseListsTest, FiveDayStreaks) {
    struct Case {
        const char* what;
        double closes[6];
        Files lists;
    } cases[] = {
        {"five up closes", {10, 10.25, 10.5, 10.75, 11, 11.25}, {"streakup.txt"}},
        {"four up and one unchanged", {10, 10.25, 10.5, 10.5, 11, 11.25}, {}},
        {"five down closes", {11.25, 11, 10.75, 10.5, 10.25, 10}, {"streakdn.txt"}},
    };
    for (const Case& c : cases) {
        Fresh();
        for (int k = 0; k < 6; ++k) SetBar(N - 5 + k, c.closes[k], c.closes[k]);
        WriteOpenCloseLists();
        EXPECT_EQ(ListsWritten({"streakup.txt", "streakdn.txt"}), c.lists) << c.what;
    }
}

// Day N's close against the highest high H = 12.1875 and the lowest low
// L = 8 of days 1..N-1, and OBV / IPA against their own extremes of days
// 1..N-1 (5000 unless a case changes them).
TEST_F(OpenCloseListsTest, NearAndUnconfirmedExtremes) {
    struct Case {
        const char* what;
        double close;
        std::function<void()> change;
        Files lists;
    } cases[] = {
        {"12 / 12.1875 = .985 > .96", 12, [] {}, {"almostnh.txt"}},
        {"a close at the highest high is not near it", 12.1875, [] {}, {}},
        {"(8.25 - 8) / 8 = .031 < .04", 8.25, [] {}, {"almostnl.txt"}},
        {"a close at the lowest low is not near it", 8, [] {}, {}},
        {"OBV above its highest, close below H", 10, [] { S.Obv[N] = 5001; }, {"obvatnh.txt"}},
        {"OBV above its highest, close at H", 12.1875, [] { S.Obv[N] = 5001; }, {}},
        {"OBV below its lowest, close above L", 10, [] { S.Obv[N] = 4999; }, {"obvatnl.txt"}},
        {"OBV below its lowest, close at L", 8, [] { S.Obv[N] = 4999; }, {}},
        {"IPA above its highest", 10, [] { S.Ipa[N] = 5001; }, {"ipaatnh.txt"}},
        {"IPA below its lowest", 10, [] { S.Ipa[N] = 4999; }, {"ipaatnl.txt"}},
        // The trackers start at 999999 and -999999 and keep them when no day passes.
        {"OBV above 999999 throughout: its low stays 999999", 10,
         [] {
             for (int d = 1; d < N; ++d) S.Obv[d] = 2000000;
             S.Obv[N] = 1500000;
         },
         {}},
        {"OBV of 999998 is below that low", 10,
         [] {
             for (int d = 1; d < N; ++d) S.Obv[d] = 2000000;
             S.Obv[N] = 999998;
         },
         {"obvatnl.txt"}},
        {"OBV below -999999 throughout: its high stays -999999", 10,
         [] {
             for (int d = 1; d < N; ++d) S.Obv[d] = -2000000;
             S.Obv[N] = -1500000;
         },
         {}},
        {"OBV of -999998 is above that high", 10,
         [] {
             for (int d = 1; d < N; ++d) S.Obv[d] = -2000000;
             S.Obv[N] = -999998;
         },
         {"obvatnh.txt"}},
    };
    const Files among = {"almostnh.txt", "almostnl.txt", "obvatnh.txt", "obvatnl.txt", "ipaatnh.txt", "ipaatnl.txt"};
    for (const Case& c : cases) {
        Fresh();
        SetBar(N, c.close, c.close);
        c.change();
        WriteOpenCloseLists();
        EXPECT_EQ(ListsWritten(among), c.lists) << c.what;
    }
}

// A narrow history (high and low .25 beyond open and close): H = 10.4375,
// L = 9.75.  A close of 10.125 is near both (10.125 / 10.4375 = .970,
// (10.125 - 9.75) / 9.75 = .038); the low test comes second and wins.
TEST_F(OpenCloseListsTest, NearBothEndsLow) {
    Fresh(0.25);
    SetBar(N, 10.125, 10.125);
    WriteOpenCloseLists();
    EXPECT_EQ(ListsWritten({"almostnh.txt", "almostnl.txt"}), Files{"almostnl.txt"});
}

// 201 days whose close rises by .0625 on days 2..U+1 and then stays: U up
// days of 200.  106 / 200 = .53 and 76 / 200 = .38 exactly.
TEST_F(OpenCloseListsTest, UpDayShare) {
    struct Case {
        int up;
        Files lists;
    } cases[] = {{106, {}}, {107, {"uppcta53.txt"}}, {76, {}}, {75, {"uppctb38.txt"}}};
    for (const Case& c : cases) {
        Fresh(2, 201);
        for (int d = 1; d <= 201; ++d) {
            const double close = 10 + 0.0625 * std::min(d - 1, c.up);
            SetBar(d, close, close);
        }
        WriteOpenCloseLists();
        EXPECT_EQ(ListsWritten({"uppcta53.txt", "uppctb38.txt"}), c.lists) << c.up;
    }
}

// The gap-up case above: one list line and one 11-line record with the
// values the shared record variables hold, and no %D lines.
TEST_F(OpenCloseListsTest, ListLineAndRecordBytes) {
    SetBar(N, 10.625, 10.1875);
    S.DayChange = 0.063;
    S.PricePct = 0.5;
    S.ObvPct = 1;
    S.IpaPct = 0;
    S.Ai200 = 120;
    S.Ip21[N] = -0.05;
    S.LaMa = 1.01;
    WriteOpenCloseLists();
    EXPECT_EQ(Folder("opennh.txt"), "ABC\r\n");
    EXPECT_EQ(Folder("opennh.res"), "ABC\r\n 10.1875 \r\n .063 \r\n .5 \r\n 1 \r\n 0 \r\n 120 \r\n-.05 \r\n 1.01 \r\n\r\n\r\n");
}
