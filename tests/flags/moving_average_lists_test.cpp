// The moving-average lists on hand-set averages, and on the shortest
// histories through the series step.
#include <gtest/gtest.h>

#include <functional>

#include "flags/core_lists.h"
#include "flags/flags.h"
#include "list_fixture.h"

namespace {
using Files = std::set<std::string>;
constexpr int N = 220;
}  // namespace

class MovingAverageListsTest : public ListTest {
protected:
    // Close 10 on days N-1 and N, and every average 10 on both days: a close
    // on its average that did not move, which puts the stock on no list.
    void StartCase() {
        FreshStock(N);
        for (int d = N - 1; d <= N; ++d) {
            S.Close[d] = 10;
            for (DaySeries* a : {&S.Ma21, &S.Ma50, &S.Ma30Wk, &S.Ma200}) (*a)[d] = 10;
        }
    }
};

// One average moved against the close; the others stay on it.
TEST_F(MovingAverageListsTest, SixTestsOfEachAverage) {
    struct Case {
        const char* what;
        double closeYesterday, close, averageYesterday, average;
        std::vector<int> kinds;  // 0 up, 1 down, 2 over, 3 under, 4 crossing above, 5 crossing under
    } cases[] = {
        {"close on an unmoved average", 10, 10, 10, 10, {}},
        {"falling average crossed from below", 10, 10, 10.5, 9.5, {1, 2, 4}},
        {"rising average crossed from above", 10, 10, 9.5, 10.5, {0, 3, 5}},
        {"on the average yesterday: no crossing", 10, 11, 10, 10.5, {0, 2}},
        {"on the average today: no crossing, no side", 9, 10.5, 10, 10.5, {0}},
        {"above on both days", 12, 12, 10.5, 10.5, {2}},
        {"below on both days, falling", 9, 9, 10.5, 10, {1, 3}},
    };
    struct Average {
        DaySeries* series;
        std::array<const char*, 6> lists;
    } averages[] = {
        {&S.Ma21, {"twentyup.TXT", "twentydn.TXT", "ov21dma.TXT", "be21dma.TXT", "crab21da.TXT", "crun21da.TXT"}},
        {&S.Ma50, {"fiftyup.TXT", "fiftydn.TXT", "ov50dma.TXT", "un50dma.TXT", "crab50da.TXT", "crun50da.TXT"}},
        {&S.Ma30Wk,
         {"thirtyup.TXT", "thirtydn.TXT", "ov30wkma.TXT", "un30wkma.TXT", "crab30wk.TXT", "crun30wk.TXT"}},
        {&S.Ma200, {"twohunup.TXT", "twohundn.TXT", "ov200da.TXT", "un200da.TXT", "crab200d.TXT", "crun200d.TXT"}},
    };
    for (const Average& a : averages) {
        for (const Case& c : cases) {
            StartCase();
            // The other averages stand still at today's close.
            for (DaySeries* other : {&S.Ma21, &S.Ma50, &S.Ma30Wk, &S.Ma200}) {
                (*other)[N - 1] = c.close;
                (*other)[N] = c.close;
            }
            S.Close[N - 1] = c.closeYesterday;
            S.Close[N] = c.close;
            (*a.series)[N - 1] = c.averageYesterday;
            (*a.series)[N] = c.average;
            WriteMovingAverageLists();
            Files expected;
            for (int k : c.kinds) expected.insert(a.lists[size_t(k)]);
            EXPECT_EQ(FolderFiles(), expected) << a.lists[0] << ": " << c.what;
        }
    }
}

TEST_F(MovingAverageListsTest, ListLineIsTheSymbolAppendedPerStock) {
    StartCase();
    // The close rises from 9.5 to 10 through a 50-day average that falls from
    // 10 to 9; it stays on the other averages today.
    S.Close[N - 1] = 9.5;
    S.Ma50[N] = 9;
    WriteMovingAverageLists();
    S.Symbol = "XYZ";
    WriteMovingAverageLists();
    EXPECT_EQ(FolderFiles(), (Files{"fiftydn.TXT", "ov50dma.TXT", "crab50da.TXT"}));
    EXPECT_EQ(Folder("ov50dma.TXT"), "ABC\r\nXYZ\r\n");
}

// Through the series step on the steady rise (close 100+d): with 200 days the
// 200-day average exists on day N only, so yesterday's reads 0: it "rose",
// and the close (299) above 0 yesterday is no crossing.  With 199 days it
// exists on neither day: the close lies above 0, and nothing else.
TEST_F(MovingAverageListsTest, TwoHundredDayListsOnTheShortestHistories) {
    const Files twoHundred = {"twohunup.TXT", "twohundn.TXT", "ov200da.TXT",
                              "un200da.TXT",  "crab200d.TXT", "crun200d.TXT"};
    struct Case {
        int days;
        Files lists;
    } cases[] = {{200, {"twohunup.TXT", "ov200da.TXT"}}, {199, {"ov200da.TXT"}}};
    for (const Case& c : cases) {
        StartCase();
        LoadSteadyRise(c.days);
        ComputeSeriesAndWriteCoreLists();
        Files found;
        for (const std::string& f : FolderFiles())
            if (twoHundred.count(f)) found.insert(f);
        EXPECT_EQ(found, c.lists) << c.days;
    }
}
