// The breakout and support-test buy scans B10, B1, B5 and B2 on hand-worked
// histories: the order of their two forms, their touch counts with the jump
// after a touch, and their thresholds.
#include <string>
#include <vector>

#include "scan_test_support.h"
#include "shared/price_windows.h"
#include "signals/scans.h"

namespace {

constexpr int N = kScanToday;

class BuyScansBreakoutsTest : public ScanTest {
protected:
    struct Case {
        const char* what;
        void (*change)();
        int list;  // lines in today's list (and records)
        int hist;  // lines in the recent-hit list
    };
    // Each case starts from the quiet stock with the given close.
    void Check(const char* label, const SignalScanCall& scan, double close, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            QuietStock(close);
            c.change();
            scan();
            EXPECT_EQ(ListLines(label), c.list) << label << ": " << c.what;
            EXPECT_EQ(HistLines(label), c.hist) << label << ": " << c.what;
            EXPECT_EQ(RecordLabels(), std::vector<std::string>(size_t(c.list), label)) << c.what;
            DeleteSignalOutputs({label});
        }
    }
};

// B10 on the quiet stock (close 10, highs 10.5, Ma21 10.2): an old high of 12
// on day N-70.  Day N-1 closes at 12.5 above it (ITRS .1, IP21 .2), form 1's
// hit.  Day N closes at 13 on 2000 shares over 1000 (more than 1.5 times),
// above the highest high 10.5 of days N-60..N-2, with ITRS .2 and IP21 .25:
// form 2 would take it.
void B10Setup() {
    SetBar(N - 70, 10, 12, 9.5, 1000);
    SetBar(N - 1, 12.5, 12.6, 12.4, 1000);
    S.ItrsCopy[N - 1] = 0.1;
    S.Ip21[N - 1] = 0.2;
    SetBar(N, 13, 13.1, 12.9, 2000);
    S.ItrsCopy[N] = 0.2;
    S.Ip21[N] = 0.25;
}
// Form 1 fails on day N-1 (IP21 .17) and on day N (the close 12.5 of day N-1
// already passed the old high).
void B10Form2Only() {
    B10Setup();
    S.Ip21[N - 1] = 0.17;
}

TEST_F(BuyScansBreakoutsTest, B10FormsInTheirOrder) {
    Check("B10", ScanB10NewHighBreakout, 10,
          {
              {"form 1 on N-1: two recent lines, form 2 not run", B10Setup, 0, 2},
              {"form 2 today", B10Form2Only, 1, 0},
              // Day N-8 closes at 11 over the 10.5 of days N-68..N-10 on
              // 2000 shares: form 2's first hit, dropped, and the scan ends.
              {"form 2's first hit on N-8 ends the scan",
               [] {
                   B10Form2Only();
                   SetBar(N - 8, 11, 11.1, 10.9, 2000);
                   S.ItrsCopy[N - 8] = 0.2;
                   S.Ip21[N - 8] = 0.25;
               },
               0, 0},
              // A close of 12.1 on day N-20 passed the old high before: form 1
              // fails on both days; form 2 sees 13 over the 12.2 high of day N-20.
              {"old high already passed",
               [] {
                   B10Setup();
                   SetBar(N - 20, 12.1, 12.2, 12, 1000);
               },
               1, 0},
              // 12.5 / 3.5 = 3.57 over 60 days: form 1 fails on N-1 (and on N,
              // where day N-1 passed the old high); form 2 takes day N.
              {"a close more than 3.5 times the one 60 days back",
               [] {
                   B10Setup();
                   SetBar(N - 61, 3.5, 4, 3, 1000);
               },
               1, 0},
              // 12.5 / 3.6 = 3.47: form 1 still hits on N-1.
              {"a close less than 3.5 times the one 60 days back",
               [] {
                   B10Setup();
                   SetBar(N - 61, 3.6, 4, 3, 1000);
               },
               0, 2},
          });
}

// Form 2 at the price tiers: the quiet stock a little below the tier (at 7,
// highs 7.5 and Ma21 7.2, for the tier at 8); a close of a quarter of day N's
// on day N-60 keeps form 1 off day N (a rise of 4 times > 3.5), and ITRS 0
// keeps it off day N-1.  Day N closes at the given price on 2000 shares, IP21 .25.
template <int CloseCents, int ItrsCents>
void B10Tier() {
    const double close = CloseCents / 100.0;
    SetBar(N - 60, close / 4, close / 4 + 0.5, close / 4, 1000);
    SetBar(N, close, close + 0.1, close - 0.1, 2000);
    S.ItrsCopy[N] = ItrsCents / 100.0;
    S.Ip21[N] = 0.25;
}

// Each tier's edge, from both sides: the least ITRS is .15 from a close of 8,
// .2 from 5 up to 8, .25 from 2 up to 5, and a close below 2 never hits.
TEST_F(BuyScansBreakoutsTest, B10LeastRelativeStrengthByPrice) {
    Check("B10", ScanB10NewHighBreakout, 7,
          {
              {"close 8, ITRS .15", B10Tier<800, 15>, 1, 0},
              {"close 8, ITRS .14", B10Tier<800, 14>, 0, 0},
              {"close 7.99, ITRS .15", B10Tier<799, 15>, 0, 0},
              {"close 7.99, ITRS .2", B10Tier<799, 20>, 1, 0},
          });
    Check("B10", ScanB10NewHighBreakout, 4,
          {
              {"close 5, ITRS .2", B10Tier<500, 20>, 1, 0},
              {"close 5, ITRS .19", B10Tier<500, 19>, 0, 0},
              {"close 4.99, ITRS .24", B10Tier<499, 24>, 0, 0},
              {"close 4.99, ITRS .25", B10Tier<499, 25>, 1, 0},
          });
    Check("B10", ScanB10NewHighBreakout, 1,
          {
              {"close 2, ITRS .25", B10Tier<200, 25>, 1, 0},
              {"close 2, ITRS .24", B10Tier<200, 24>, 0, 0},
              {"close 1.99, ITRS 1", B10Tier<199, 100>, 0, 0},
          });
}

struct Bar {
    double close, high, low;
};
// The `touch` bar on the given days back and the `today` bar on day N (1000
// shares each), with day N's ITRS and IP21.
void Touches(std::initializer_list<int> daysBack, Bar touch, Bar today, double itrs, double ip21) {
    for (int k : daysBack) SetBar(N - k, touch.close, touch.high, touch.low, 1000);
    SetBar(N, today.close, today.high, today.low, 1000);
    S.ItrsCopy[N] = itrs;
    S.Ip21[N] = ip21;
}

// B1 on the quiet stock at 20 (lows 19.5 on every day: every day is a touch of
// both lows P = Q = 19.5).  Form 1 counts 13 touches over days N-50..N; IP21
// .3 keeps it from hitting.  Form 2 counts days N-25, N-19, N-13, N-7, N-1
// (jump 5): 5 > 2; ITRS .05 is above ITRS 0 of day N-21 and IP21 .3 above
// .25, so day N is handed over twice.
void B1Form2Twice() {
    S.ItrsCopy[N] = 0.05;
    S.Ip21[N] = 0.3;
}
// Lows of 12 on the given days (touches of the 50-day low P = 12) on the quiet
// stock at 14 (lows 13.5, (13.5 - 12) / 12 = .125 is no touch); day N's low
// 12.1 is a touch too.  A close of 14 leaves form 2 without touches.
void B1Touches(std::initializer_list<int> daysBack) { Touches(daysBack, {14, 14.5, 12}, {14, 14.5, 12.1}, 0.01, 0.41); }

TEST_F(BuyScansBreakoutsTest, B1SupportTests) {
    Check("B1", ScanB1SupportTests, 20,
          {
              {"form 2, both conditions: two lines and two records", B1Form2Twice, 2, 0},
              {"form 2, ITRS condition only", [] { B1Form2Twice(), S.Ip21[N] = 0.25; }, 1, 0},
              {"form 2, ITRS below -.1", [] { B1Form2Twice(), S.ItrsCopy[N] = -0.11; }, 0, 0},
              {"form 1: form 2 not tried", [] { B1Form2Twice(), S.Ip21[N] = 0.41; }, 1, 0},
              // After a hit the next day is examined: both days of the window.
              {"form 1 on both days",
               [] {
                   for (int d : {N - 1, N}) {
                       S.ItrsCopy[d] = 0.05;
                       S.Ip21[d] = 0.41;
                   }
               },
               1, 1},
          });
    Check("B1", ScanB1SupportTests, 15,
          {
              {"a close of 15 gives form 2 no touch", B1Form2Twice, 0, 0},
          });
    Check("B1", ScanB1SupportTests, 14,
          {
              // N-50 (touch, jump to N-46), N-46 (touch, jump to N-42), N: 3 touches.
              {"five touches in a row count 2, day N a third", [] { B1Touches({50, 49, 48, 47, 46}); }, 0, 0},
              // N-50, N-45, N-40, N-35, N: 5 touches, more than 4.
              {"five touches 5 days apart", [] { B1Touches({50, 45, 40, 35}); }, 1, 0},
              // N-50, N-45, N-40, N: 4 touches, not more than 4.
              {"four touches are not enough", [] { B1Touches({50, 45, 40}); }, 0, 0},
          });
}

// B5 on the quiet stock at 10: highs of 11 (touches of H = 11) on the given
// days; non-touch highs 10.5 lie (11 - 10.5) / 11 = .045 below.  Day N closes
// at 11.1, .1 above H, with a high of 11.2 (a touch); ITRS .11, IP21 .21.
void B5Touches(std::initializer_list<int> daysBack) { Touches(daysBack, {10, 11, 9.5}, {11.1, 11.2, 10.9}, 0.11, 0.21); }

TEST_F(BuyScansBreakoutsTest, B5ResistanceBreakout) {
    Check("B5", ScanB5ResistanceBreakout, 10,
          {
              // N-50, N-46, N-42 and N: 4 touches, more than 3.
              {"form 1: four touches", [] { B5Touches({50, 46, 42}); }, 1, 0},
              // IP21 must be above .2; form 2 fails on ITRS .11 (not above .3).
              {"form 1 with IP21 exactly .2",
               [] {
                   B5Touches({50, 46, 42});
                   S.Ip21[N] = 0.2;
               },
               0, 0},
              // N-50 (jump 3), N: 2 touches.
              {"consecutive touches count once", [] { B5Touches({50, 49, 48}); }, 0, 0},
              // 11.02 - 11 = .02 is not more than .025.
              {"close .02 above the high",
               [] {
                   B5Touches({50, 46, 42});
                   S.Close[N] = 11.02;
               },
               0, 0},
              // 3 touches: form 2 with ITRS .31; the close is (11.1 - 10.2) / 10.2 = .088 above Ma50.
              {"form 2: three touches",
               [] {
                   B5Touches({50, 46});
                   S.ItrsCopy[N] = 0.31;
               },
               1, 0},
              // (11.1 - 9) / 9 = .233 above Ma50: more than .21.
              {"form 2 too far above Ma50",
               [] {
                   B5Touches({50, 46});
                   S.ItrsCopy[N] = 0.31;
                   S.Ma50[N] = 9;
               },
               0, 0},
          });
}

// B2 on the quiet stock at 10 with Ma21 10 and the oscillator at 100: day N's
// low 9 is the lowest of 50 days and lies 1 - 9 / 10 = .1 below Ma21, more
// than -.9 * -.08 = .072 and -.8 * -.08 = .064.  With the oscillator at its
// 50-day low (R = 1) form 1 fails and form 2 hits.
void B2Setup() {
    for (int d = 1; d <= N; ++d) {
        S.Ma21[d] = 10;
        S.IpaOsc[d] = 100;
    }
    SetBar(N, 9.2, 9.6, 9, 1000);
}

TEST_F(BuyScansBreakoutsTest, B2OversoldNewLow) {
    Check("B2", ScanB2OversoldNewLow, 10,
          {
              {"form 2", B2Setup, 1, 0},
              // M = -100, R = -20 / -100 = .2: form 1 (form 2 would fail on the oscillator).
              {"form 1",
               [] {
                   B2Setup();
                   S.IpaOsc[N - 30] = -100;
                   S.IpaOsc[N] = -20;
               },
               1, 0},
              {"oscillator low exactly 0",
               [] {
                   B2Setup();
                   S.IpaOsc[N - 10] = 0;
               },
               0, 0},
              {"a lower low within 50 days", [] { B2Setup(), LowsAndHighsWriter().Low[N - 10] = 8.9; }, 0, 0},
              {"a low equal to the 50-day low", [] { B2Setup(), LowsAndHighsWriter().Low[N - 10] = 9; }, 1, 0},
              // 1 - 9.4 / 10 = .06, less than .064.
              {"not deep enough", [] { B2Setup(), SetBar(N, 9.45, 9.6, 9.4, 1000); }, 0, 0},
              {"ITRS -.1", [] { B2Setup(), S.ItrsCopy[N] = -0.1; }, 0, 0},
          });
}

}  // namespace
