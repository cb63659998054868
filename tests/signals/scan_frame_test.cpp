// The scan frame: which days a scan examines after a hit (skip, next, end),
// walking backward, a scan's own step after a miss, a test that stops the
// scan, and the hand-over.
#include <set>
#include <vector>

#include "scan_test_support.h"
#include "signals/scan_frame.h"
#include "signals/scans.h"

namespace {

class ScanFrameTest : public ScanTest {};

// A scan's own step after a miss: five days after day 2, one after any other.
int FiveDaysAfterDay2(int d) { return d == 2 ? 5 : 1; }

// The step a case walks with.
enum class Step { None, Function, Lambda, CapturingLambda };

TEST_F(ScanFrameTest, AfterAHitRules) {
    // Days 1..20 with hits on days 3, 5, 9 and 15.
    //   skip: 1, 2, 3 (hit) -> 9 (hit) -> 15 (hit) -> 21: past the end;
    //   next: every day, four hits;  end: 1, 2, 3 (hit), then stop.
    //   Backward from 20 to 1 with end: 20 .. 15 (hit), then stop.
    //   A miss step of 5 after day 2: 1, 2, 7, 8, 9 (hit), skip to 15 (hit),
    //   whether the step is a function, a lambda (which converts to a
    //   function pointer, and to bool) or a lambda with a capture.
    const std::set<int> hitDays = {3, 5, 9, 15};
    const std::vector<int> withStep = {1, 2, 7, 8, 9, 15};
    struct Case {
        const char* what;
        ScanDays days;
        AfterHit after;
        Step step;
        std::vector<int> examined;
        int hits;
    } cases[] = {
        {"skip", {1, 20, 1}, AfterHit::Skip, Step::None, {1, 2, 3, 9, 15}, 3},
        {"next", {1, 20, 1}, AfterHit::Next, Step::None, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 4},
        {"end", {1, 20, 1}, AfterHit::End, Step::None, {1, 2, 3}, 1},
        {"backward", {20, 1, -1}, AfterHit::End, Step::None, {20, 19, 18, 17, 16, 15}, 1},
        {"function step", {1, 20, 1}, AfterHit::Skip, Step::Function, withStep, 2},
        {"lambda step", {1, 20, 1}, AfterHit::Skip, Step::Lambda, withStep, 2},
        {"capturing lambda step", {1, 20, 1}, AfterHit::Skip, Step::CapturingLambda, withStep, 2},
        {"no day", {5, 4, 1}, AfterHit::Next, Step::None, {}, 0},
    };
    for (const auto& c : cases) {
        std::vector<int> examined;
        const auto examine = [&](int d) {
            examined.push_back(d);
            return hitDays.count(d) > 0;
        };
        int five = 5;  // read through the capture
        int hits = 0;
        switch (c.step) {
            case Step::None:
                hits = ScanFrame(c.days, c.after, examine);
                break;
            case Step::Function:
                hits = ScanFrame(c.days, c.after, examine, FiveDaysAfterDay2);
                break;
            case Step::Lambda:
                hits = ScanFrame(c.days, c.after, examine, [](int d) { return d == 2 ? 5 : 1; });
                break;
            case Step::CapturingLambda:
                hits = ScanFrame(c.days, c.after, examine, [&five](int d) { return d == 2 ? five : 1; });
                break;
        }
        EXPECT_EQ(examined, c.examined) << c.what;
        EXPECT_EQ(hits, c.hits) << c.what;
    }
}

TEST_F(ScanFrameTest, WindowFollowsTheLookBack) {
    // N = 200: a look-back of 1 gives days 199..200, of 3 days 197..200.
    const ScanDays one = LookbackWindow();
    EXPECT_EQ(one.first, 199);
    EXPECT_EQ(one.last, 200);
    S.SignalLookback = 3;
    EXPECT_EQ(LookbackWindow().first, 197);
    EXPECT_EQ(NewestDays(10).first, 190);
    EXPECT_EQ(DaysFrom(50).first, 50);
    EXPECT_EQ(DaysFrom(50).last, 200);
}

TEST_F(ScanFrameTest, HandOverSetsTheLabelBeforeEachCall) {
    // Two hand-overs of today and one of day N - 2: two list lines, two
    // records, one recent line; the label stays in SignalName.
    HandOver("B20", N, 2);
    HandOver("B20", N - 2);
    HandOver("B20", N - 6);
    EXPECT_EQ(ListLines("B20"), 2);
    EXPECT_EQ(HistLines("B20"), 1);
    EXPECT_EQ(RecordLabels(), (std::vector<std::string>{"B20", "B20"}));
    EXPECT_EQ(S.SignalName, "B20");
}

TEST_F(ScanFrameTest, AStoppingTestEndsTheScanWithoutAHit) {
    // Days 1..20 (10..1 walking back): a hit on day 3, a stop on day 6 and a
    // hit on day 9 that is never examined; the hit is handed over twice.
    S.DayCount = 20;
    std::vector<std::pair<std::string, int>> seen;
    Hooks.signalHit = [&](const std::string& label, int d) { seen.emplace_back(label, d); };
    for (const ScanDays days : {ScanDays{1, 20, 1}, ScanDays{10, 1, -1}}) {
        seen.clear();
        std::vector<int> examined;
        const int hits = ScanLabel(
            "B20", days, AfterHit::Next,
            [&](int d) {
                examined.push_back(d);
                if (d == 6) return DayFinding::Stop;
                return ToFinding(d == 3 || d == 9);
            },
            2);
        if (days.step > 0) {
            EXPECT_EQ(examined, (std::vector<int>{1, 2, 3, 4, 5, 6}));
            EXPECT_EQ(hits, 1);
            EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"B20", 3}, {"B20", 3}}));
        } else {
            EXPECT_EQ(examined, (std::vector<int>{10, 9, 8, 7, 6}));
            EXPECT_EQ(hits, 1);
            EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"B20", 9}, {"B20", 9}}));
        }
    }
    Hooks.signalHit = nullptr;
}

TEST_F(ScanFrameTest, EveryKindOfScanHandsItsHitsOverTheSameWay) {
    // A row, a procedure with two labels and a paired scan: each hit reaches
    // the observer once per hand-over.  B3 crosses today; the 21-day average
    // turns up today (B13); the 21-day average crosses the 50-day one (B33).
    std::vector<std::pair<std::string, int>> seen;
    Hooks.signalHit = [&](const std::string& label, int d) { seen.emplace_back(label, d); };
    S.Close[N] = 10.5;
    S.ItrsCopy[N] = 0.1;
    S.Ip21[N] = 0.31;
    S.Ma21[N - 2] = 10.1;
    S.Ma21[N - 1] = 10;
    S.Ma21[N] = 10.3;
    S.Ma50[N] = 10.2;
    S.Ma50[N - 1] = 10.05;
    const SignalScanCall calls[] = {ScanB3Ma50CrossUp, {ScanB13S13Ma21Turn, 1}, {ScanB33S33Ma21CrossMa50, 1}};
    for (const SignalScanCall& call : calls) call();
    Hooks.signalHit = nullptr;
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"B3", N}, {"B13", N}, {"B33", N}}));
    EXPECT_EQ(RecordLabels(), (std::vector<std::string>{"B3", "B13", "B33"}));
}

}  // namespace
