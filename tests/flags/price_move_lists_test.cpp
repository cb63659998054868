// The price-move lists on hand-made histories: a flat history of closes at 50
// (highs 50.5, lows 49.5) that lists nothing, changed by each case.
#include <gtest/gtest.h>

#include <functional>

#include "flags/flags.h"
#include "list_fixture.h"
#include "shared/price_windows.h"

namespace {
using Files = std::set<std::string>;
constexpr int N = 210;
}  // namespace

class PriceMoveListsTest : public ListTest {
protected:
    void Fresh() { FreshStock(N); }
    // Days 1..N-1 close at `earlier` with a range of one either side of it
    // (relative range 1 / (earlier - .5)); day N closes at `today` with no
    // range at all, so it is never a day of record width.
    static void History(double earlier, double today) {
        LowsAndHighsWriter prices;
        for (int d = 1; d < N; ++d) S.Close[d] = earlier, prices.High[d] = earlier + 0.5, prices.Low[d] = earlier - 0.5;
        S.Close[N] = prices.High[N] = prices.Low[N] = today;
    }
    static void Today(double high, double low, double close) {
        LowsAndHighsWriter prices;
        prices.High[N] = high, prices.Low[N] = low, S.Close[N] = close;
    }
    // An average's values of days N-2, N-1 and N.
    static void Average(DaySeries& avg, double dayBefore, double yesterday, double today) {
        avg[N - 2] = dayBefore, avg[N - 1] = yesterday, avg[N] = today;
    }
};

TEST_F(PriceMoveListsTest, RecordWidthDays) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Files files;
    } cases[] = {
        // Range 2.1 / 53.9 (.039) above 1 / 49.5 (.020); 55 > 1.05 x 50 = 52.5.
        {"wide day, 10% up", [] { Today(56, 53.9, 55); }, {"leaper.TXT", "leaper.res"}},
        // 1.05 x 50 comes out as exactly 52.5.
        {"wide day, exactly 5% up", [] { Today(56, 52, 52.5); }, {}},
        // Range 4 / 52 (.077); 52.75 is 5.5% over 50.
        {"wide day, 5.5% up", [] { Today(56, 52, 52.75); }, {"leaper.TXT", "leaper.res"}},
        {"narrow day, 10% up", [] { Today(55.2, 54.9, 55); }, {}},
        // Range 3 / 45 (.067); 46.5 < .95 x 50 = 47.5 but not < .9 x 50 = 45.
        {"wide day, 7% down: list only", [] { Today(48, 45, 46.5); }, {"stumbler.TXT"}},
        {"wide day, 12% down: list and record", [] { Today(48, 43, 44); }, {"stumbler.TXT", "stumbler.res"}},
        // Day 100 spans 60..66 (6 / 60 = .1); today spans 30..33 (3 / 30 = .1).
        {"range equal to the widest earlier day",
         [] {
             LowsAndHighsWriter prices;
             prices.High[100] = 66, prices.Low[100] = 60;
             Today(33, 30, 30.5);
         },
         {}},
        {"range just above the widest earlier day",
         [] {
             LowsAndHighsWriter prices;
             prices.High[100] = 66, prices.Low[100] = 60;
             Today(33.01, 30, 30.5);
         },
         {"stumbler.TXT", "stumbler.res"}},
    };
    for (const Case& c : cases) {
        Fresh();
        History(50, 50);
        c.change();
        WritePriceMoveLists();
        EXPECT_EQ(FolderFiles(), c.files) << c.what;
    }
}

TEST_F(PriceMoveListsTest, PriceLevelsAndLongMoves) {
    struct Case {
        const char* what;
        double earlier, today;
        std::function<void()> change;
        Files files;
    } cases[] = {
        {"first close above 40", 35, 41, [] {}, {"fresh40.TXT", "fresh40.RES"}},
        {"a close of exactly 40", 35, 40, [] {}, {}},
        {"an earlier close of exactly 40", 35, 45, [] { S.Close[100] = 40; }, {}},
        {"an earlier close of exactly 100", 90, 105, [] { S.Close[100] = 100; }, {}},
        {"first close above 20", 15, 21, [] {}, {"fresh20.TXT", "fresh20.res"}},
        // 101 > 100 over a highest 45, and 101 > 2.1 x 45 = 94.5.
        {"first close above 100, doubled", 45, 101, [] {},
         {"fresh100.txt", "fresh100.res", "doubler.txt", "doubler.res"}},
        {"first close below 20", 25, 19.5, [] {}, {"dropto19.txt", "dropto19.res"}},
        {"a close of exactly 20", 25, 20, [] {}, {}},
        {"an earlier close of exactly 20", 25, 19.5, [] { S.Close[50] = 20; }, {}},
        {"first close at 9", 12, 9, [] {}, {"dropto9.txt", "dropto9.res"}},
        {"first close at 8", 12, 8, [] {}, {"dropto9.txt", "dropto9.res"}},
        {"a close below 8", 12, 7.99, [] {}, {}},
        {"an earlier close of exactly 9", 12, 8.5, [] { S.Close[100] = 9; }, {}},
        // Only day N-125 counts: 42.01 > 2.1 x 20 = 42 (exactly 42 in doubles).
        {"doubled since day N-125", 50, 42.01, [] { S.Close[N - 125] = 20; }, {"doubler.txt", "doubler.res"}},
        {"exactly 2.1 times day N-125", 50, 42, [] { S.Close[N - 125] = 20; }, {}},
        {"doubled since day N-124 only", 50, 42.01, [] { S.Close[N - 124] = 20; }, {}},
        // 49.99 < .5 x 100 = 50.
        {"halved since day N-125", 50, 49.99, [] { S.Close[N - 125] = 100; }, {"halfer.txt", "halfer.res"}},
        {"exactly half of day N-125", 50, 50, [] { S.Close[N - 125] = 100; }, {}},
    };
    for (const Case& c : cases) {
        Fresh();
        History(c.earlier, c.today);
        c.change();
        WritePriceMoveLists();
        EXPECT_EQ(FolderFiles(), c.files) << c.what;
    }
}

// The close against an average of days N-2..N.  The band edges are met
// exactly: 50.5 / 50 is the double nearest 1.01, 49.5 / 50 nearest .99,
// 51.5 / 50 nearest 1.03 and 48.5 / 50 nearest .97.
TEST_F(PriceMoveListsTest, PullBacksToAverages) {
    struct Case {
        const char* what;
        double close;
        std::function<void()> change;
        Files files;
    } cases[] = {
        {"21-day, rising", 50, [] { Average(S.Ma21, 49.6, 49.8, 50); }, {"pbr21da.txt", "pbr21da.res"}},
        {"21-day, falling", 50, [] { Average(S.Ma21, 50.4, 50.2, 50); }, {"pbF21da.txt", "pbF21da.res"}},
        {"21-day, 1% above", 50.5, [] { Average(S.Ma21, 49.6, 49.8, 50); }, {}},
        {"21-day, just inside 1% above", 50.49, [] { Average(S.Ma21, 49.6, 49.8, 50); },
         {"pbr21da.txt", "pbr21da.res"}},
        {"21-day, 1% below", 49.5, [] { Average(S.Ma21, 50.4, 50.2, 50); }, {}},
        {"21-day, flat from N-2 to N-1", 50, [] { Average(S.Ma21, 49.8, 49.8, 50); }, {}},
        {"21-day, flat from N-1 to N", 50, [] { Average(S.Ma21, 49.6, 50, 50); }, {}},
        {"50-day, rising", 51.4, [] { Average(S.Ma50, 49, 49.5, 50); }, {"pbr50da.txt", "pbr50da.res"}},
        {"50-day, 3% above", 51.5, [] { Average(S.Ma50, 49, 49.5, 50); }, {}},
        {"50-day, falling", 48.6, [] { Average(S.Ma50, 51, 50.5, 50); }, {"pbF50da.txt", "pbF50da.res"}},
        {"50-day, 3% below", 48.5, [] { Average(S.Ma50, 51, 50.5, 50); }, {}},
        // 50 / 50.9 = .982 and 50 / 50.4 = .992, both inside the 30-week band.
        {"30-week, rising", 50, [] { Average(S.Ma30Wk, 50.5, 50.7, 50.9); }, {"pbr30wk.txt", "pbr30wk.res"}},
        {"30-week, falling", 50, [] { Average(S.Ma30Wk, 51, 50.5, 50.4); }, {"pbF30wk.txt", "pbF30wk.res"}},
        {"200-day, rising", 50, [] { Average(S.Ma200, 49, 49.5, 50); }, {"pbr200d.txt", "pbr200d.res"}},
        {"200-day, falling", 50, [] { Average(S.Ma200, 51, 50.5, 50); }, {"pbF200d.txt", "pbF200d.res"}},
        // A 199-day history has no 200-day average today: the falling order
        // holds (0 < 50.2 < 50.4) but there is no ratio to test.
        {"no 200-day average today", 50,
         [] {
             S.Ma200[N - 2] = 50.4, S.Ma200[N - 1] = 50.2;
             S.Ma200[N].clear();
         },
         {}},
        {"21-day and 50-day, both rising", 50,
         [] {
             Average(S.Ma21, 49.6, 49.8, 50);
             Average(S.Ma50, 49, 49.5, 50);
         },
         {"pbr21da.txt", "pbr21da.res", "pbr50da.txt", "pbr50da.res"}},
    };
    for (const Case& c : cases) {
        Fresh();
        History(50, c.close);
        c.change();
        WritePriceMoveLists();
        EXPECT_EQ(FolderFiles(), c.files) << c.what;
    }
}

// The list line, then the stock's flag record as the shared values stand.
TEST_F(PriceMoveListsTest, ListLineAndRecordBytes) {
    Fresh();
    History(50, 50);
    Today(56, 53.9, 55);
    S.DayChange = 5;
    S.PricePct = 0.25, S.ObvPct = 1, S.IpaPct = 0;
    S.Ip21[N] = -0.12;
    S.LaMa = 1.1;
    WritePriceMoveLists();
    S.Symbol = "DEF";
    WritePriceMoveLists();
    EXPECT_EQ(Folder("leaper.TXT"), "ABC\r\nDEF\r\n");
    const std::string record = " 55 \r\n 5 \r\n .25 \r\n 1 \r\n 0 \r\n\r\n-.12 \r\n 1.1 \r\n\r\n\r\n";
    EXPECT_EQ(Folder("leaper.res"), "ABC\r\n" + record + "DEF\r\n" + record);
}
