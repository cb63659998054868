// The relative-strength lists on hand-made ratios: the DJI closes at 2 on
// every day and the stock at twice the ratio wanted, so each ratio is exact.
#include <gtest/gtest.h>

#include <functional>

#include "flags/flags.h"
#include "shared/fields.h"
#include "list_fixture.h"

namespace {
using Files = std::set<std::string>;
constexpr int N = 200;

void SetRatio(int d, double r) { S.Close[d] = 2 * r; }
}  // namespace

class RelativeStrengthListsTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        Fresh();
    }
    // A ratio of 5 on every day 1..N: a flat average, every extreme 5.
    void Fresh() {
        FreshStock(N);
        for (int d = 1; d <= N; ++d) {
            S.DjiClose[d] = 2;
            SetRatio(d, 5);
        }
    }
    // The list names written (without ".txt").
    Files Lists() {
        Files names;
        for (const std::string& f : ListsWritten()) names.insert(f.substr(0, f.size() - 4));
        return names;
    }
};

// R is the ratio, A its 21-day average (days N-20..N).  Unless a case sets a
// day, R is 5.
TEST_F(RelativeStrengthListsTest, Conditions) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Files lists;
    } cases[] = {
        {"flat ratio: A neither rises, falls nor turns", [] {}, {}},
        // A[N] = 5 + 1/21 rises only from day N-1 on (A[N-1] = A[N-2]); R[N-1]
        // equals the 25-day high, so no break-out either.
        {"R[N] = 6 alone", [] { SetRatio(N, 6); }, {}},
        {"rising ratio above its rising average",
         [] {
             for (int d = 151; d <= N; ++d) SetRatio(d, 5 + 0.1 * (d - 150));
         },
         {"RELSTRAR", "RELSTRUP"}},
        {"falling ratio below its falling average",
         [] {
             for (int d = 151; d <= N; ++d) SetRatio(d, 5 - 0.02 * (d - 150));
         },
         {"RELSTRBF", "RELSTRDN"}},
        // R rises to 9.9 on day N-1 and drops to 8 on day N: A still rises
        // (8 > R[N-21] = 7.9), A[N] = (179 + 8) / 21 = 8.90 is above R[N].
        {"rising average, ratio dropped below it",
         [] {
             for (int d = 151; d < N; ++d) SetRatio(d, 5 + 0.1 * (d - 150));
             SetRatio(N, 8);
         },
         {"RELSTR1", "RELSTRUP"}},
        // R: 8, 8, 5.5, 5.25, 6 on days N-4..N.  A[N-1] = 5 + 6.75/21 = 5.32
        // above R[N-1]; A[N] = 5 + 7.75/21 = 5.37 below R[N]; A rising.
        {"crosses above a rising average",
         [] {
             SetRatio(N - 4, 8), SetRatio(N - 3, 8), SetRatio(N - 2, 5.5), SetRatio(N - 1, 5.25), SetRatio(N, 6);
         },
         {"RELSTR3", "RELSTRAR", "RELSTRUP"}},
        // Mirror: 2, 2, 4.5, 4.75, 4.  A[N-1] = 4.68 below 4.75, A[N] = 4.63 above 4.
        {"crosses below a falling average",
         [] {
             SetRatio(N - 4, 2), SetRatio(N - 3, 2), SetRatio(N - 2, 4.5), SetRatio(N - 1, 4.75), SetRatio(N, 4);
         },
         {"RELSTR4", "RELSTRBF", "RELSTRDN"}},
        // A: 5, 5 - 1/21, 5 + 1/21 on days N-2..N.
        {"average turns up", [] { SetRatio(N - 1, 4), SetRatio(N, 7); }, {"RELSTR5"}},
        {"average turns down", [] { SetRatio(N - 1, 6), SetRatio(N, 3); }, {"RELSTR6"}},
        // An older all-data high of 9 keeps RELSTR9 out.
        {"above the 25-day high of day N-25",
         [] { SetRatio(10, 9), SetRatio(N - 25, 6), SetRatio(N, 6.5); },
         {"RELSTR7"}},
        {"a higher ratio on day N-26 is outside the 25 days",
         [] { SetRatio(10, 9), SetRatio(N - 26, 7), SetRatio(N - 25, 6), SetRatio(N, 6.5); },
         {"RELSTR7"}},
        {"a ratio equal to its 25-day high is not above it",
         [] { SetRatio(10, 9), SetRatio(N - 25, 6), SetRatio(N, 6); },
         {}},
        // The high of day N-1 is not below itself; A rises (5 + 1/21, 5 + 3/21).
        {"25-day high set yesterday",
         [] { SetRatio(10, 9), SetRatio(N - 1, 6), SetRatio(N, 7); },
         {"RELSTRAR", "RELSTRUP"}},
        {"below the 25-day low of day N-25",
         [] { SetRatio(10, 1), SetRatio(N - 25, 4), SetRatio(N, 3.5); },
         {"RELSTR8"}},
        // All-data high 6 on day 10; the 25-day high is 5, which R[N-1] does not undercut.
        {"above the all-data high", [] { SetRatio(10, 6), SetRatio(N, 6.5); }, {"RELSTR9"}},
        {"below the all-data low", [] { SetRatio(10, 4), SetRatio(N, 3.5); }, {"RELSTR10"}},
        // A zero DJI close gives a ratio of 0 on day N-1: A drops by 5/21 and
        // turns up with R[N] = 6.
        {"a DJI close of 0 counts as a ratio of 0", [] { S.DjiClose[N - 1] = 0, SetRatio(N, 6); }, {"RELSTR5"}},
    };
    for (const Case& c : cases) {
        Fresh();
        S.RelStr[N] = 7;  // the shared close/DJI series is not this step's
        c.change();
        WriteRelativeStrengthLists();
        EXPECT_EQ(Lists(), c.lists) << c.what;
        EXPECT_EQ(double(S.RelStr[N]), 7) << c.what;
        EXPECT_TRUE(S.RelStr[N - 1].empty()) << c.what;
    }
}

TEST_F(RelativeStrengthListsTest, ListLinesRecordsAndReadBackName) {
    SetRatio(N - 4, 8), SetRatio(N - 3, 8), SetRatio(N - 2, 5.5), SetRatio(N - 1, 5.25), SetRatio(N, 6);
    S.DayChange = 1.5;
    S.PricePct = 1;
    S.ObvPct = 0.25;
    S.IpaPct = 0.031;
    S.Ip21[N] = 0.125;
    S.LaMa = 1.1;  // AI/200 Empty: an empty seventh line
    WriteRelativeStrengthLists();
    const std::string record = "ABC\r\n 12 \r\n 1.5 \r\n 1 \r\n .25 \r\n .031 \r\n\r\n .125 \r\n 1.1 \r\n\r\n\r\n";
    for (const char* name : {"RELSTR3", "RELSTRAR", "RELSTRUP"}) {
        EXPECT_EQ(Folder(std::string(name) + ".txt"), "ABC\r\n") << name;
        EXPECT_EQ(Folder(std::string(name) + ".res"), record) << name;
    }
    // The rank files read the list back under its lower-case name.
    FieldReader back("C:\\ZAREL\\T\\relstrup.txt");
    EXPECT_EQ(back.Next().value_or(""), "ABC");
}
