// The buy, strength, stochastic and bearish families of the trend step, each
// on the neutral stock of the fixture (which none of them takes) with the
// terms of one family set, and at the boundaries of its terms.
#include <gtest/gtest.h>

#include "flags/trend_step.h"
#include "shared/price_windows.h"
#include "trend_lists_fixture.h"

namespace {
constexpr int N = TrendListsTest::N;

// The 30-week average rising from 100 to 100.5, with the close above it.
void Ma30RisingCloseAbove() {
    // Setting 100 then 100.5 makes the 30-week average rise, and a close of 101 stands above
    // today's value; BUY-1, BUY-1a, HIGHAI and STOCHBUY all start from these two terms and add
    // their own.
    TrendListsTest::TwoDays(S.Ma30Wk, 100, 100.5);
    S.Close[N] = 101;
}
// The own %D falling from 85 through 80 to 75.
void StochDownThrough80() { TrendListsTest::TwoDays(TrendStochPctD, 85, 75); }
}  // namespace

// Through RunCases, each case starts again from the neutral stock and must produce exactly the
// listed files; an empty set means no family took the stock. In cases such as `pbhigh(), S.Ai200 =
// 174`, the comma operator runs the family setup first and then the single override.
TEST_F(TrendListsTest, BuyAndStrengthFamilies) {
    // The PBHIGH terms are these: a Kovi line rising from .2 to .21, AI/200 at 175, and today's
    // IP21 of .25, which is above both .24 and the Kovi line. Each later case moves one of these
    // terms to its boundary.
    auto pbhigh = [] {
        TwoDays(S.KoviLine, 0.2, 0.21);
        S.Ai200 = 175;
        S.Ip21[N] = 0.25;
    };
    // The positions high, the 21-day average and the Kovi line rising.
    auto strong = [](double price, double ai200) {
        // The price position and AI/200 are arguments because the cases walk them down. At .95 and
        // 146 both the list and the record are written. At .92 to .93, or AI/200 130, only
        // strong.res appears. At .919 or 129, nothing is written.
        S.PricePct = price;
        S.ObvPct = S.IpaPct = 0.95;
        // The 21-day average must rise; the case that holds it flat at 100.5 writes nothing.
        TwoDays(S.Ma21, 100, 100.5);
        TwoDays(S.KoviLine, 0.1, 0.11);
        S.Ai200 = ai200;
    };
    // The writer is passed as a function pointer, so these families run through
    // WriteTrendBuyAndBearishLists alone.
    RunCases(
        {
            {"PBHIGH: AI/200 175 counts", pbhigh, {"PBHIGH.TXT", "PBHIGH.RES"}},
            {"PBHIGH: AI/200 174", [&] { pbhigh(), S.Ai200 = 174; }, {}},
            {"PBHIGH: IP21 .24 is not above .24", [&] { pbhigh(), S.Ip21[N] = 0.24; }, {}},
            {"PBHIGH: IP21 not above the Kovi line", [&] { pbhigh(), TwoDays(S.KoviLine, 0.2, 0.25); }, {}},
            {"PBHIGH: Kovi line flat", [&] { pbhigh(), TwoDays(S.KoviLine, 0.21, 0.21); }, {}},

            {"strong: every level met", [&] { strong(0.95, 146); }, {"strong.TXT", "strong.res"}},
            {"strong: price position .93, a record only", [&] { strong(0.93, 146); }, {"strong.res"}},
            {"strong: price position .92, a record only", [&] { strong(0.92, 146); }, {"strong.res"}},
            {"strong: price position .919", [&] { strong(0.919, 146); }, {}},
            {"strong: AI/200 130, a record only", [&] { strong(0.95, 130); }, {"strong.res"}},
            {"strong: AI/200 129", [&] { strong(0.95, 129); }, {}},
            {"strong: OBV position .949", [&] { strong(0.95, 146), S.ObvPct = 0.949; }, {}},
            {"strong: 21-day average flat", [&] { strong(0.95, 146), TwoDays(S.Ma21, 100.5, 100.5); }, {}},

            {"BUY-1",
             [] { Ma30RisingCloseAbove(), S.Ip21[N] = 0.59, S.ObvPct = 0.951; },
             {"BUY-1.TXT", "BUY-1.res"}},
            {"BUY-1: OBV position .95 is not above .95",
             [] { Ma30RisingCloseAbove(), S.Ip21[N] = 0.59, S.ObvPct = 0.95; },
             {}},
            {"BUY-1: close equal to the 30-week average",
             [] { Ma30RisingCloseAbove(), S.Ip21[N] = 0.59, S.ObvPct = 0.951, S.Close[N] = 100.5; },
             {}},
            {"BUY-1a", [] { Ma30RisingCloseAbove(), S.Ip21[N] = 0.46, S.Ai200 = 146; }, {"BUY-1a.TXT", "BUY-1a.res"}},
            {"BUY-1a: IP21 .459", [] { Ma30RisingCloseAbove(), S.Ip21[N] = 0.459, S.Ai200 = 146; }, {}},
            {"BUY-1a: 30-week average flat",
             [] { Ma30RisingCloseAbove(), TwoDays(S.Ma30Wk, 100.5, 100.5), S.Ip21[N] = 0.46, S.Ai200 = 146; },
             {}},
            {"HIGHAI: AI/200 182", [] { Ma30RisingCloseAbove(), S.Ai200 = 182; }, {"HIGHAI.txt", "HIGHAI.res"}},
            {"HIGHAI: AI/200 181 is not above 181", [] { Ma30RisingCloseAbove(), S.Ai200 = 181; }, {}},

            // OBV and IPA a whole range ahead of the price, AI/200 200 and
            // the close under its 21-day average: all three lists.
            {"BUY-2, BUY-3, BUY-7",
             [] {
                 // The price position is 0 and OBV and IPA are 1, a gap of 1 on both, which passes
                 // the .5 gap of BUY-2 and the .3 gap of BUY-3; AI/200 is 200.
                 S.PricePct = 0, S.ObvPct = S.IpaPct = 1, S.Ai200 = 200;
                 // A close of 99 sits below the neutral 21-day average of 100, which BUY-7 needs;
                 // the case with the close left on the average writes nothing.
                 S.Close[N] = 99;
             },
             {"BUY-2.txt", "BUY-2.res", "BUY-3.txt", "BUY-3.res", "BUY-7.txt", "BUY-7.res"}},
            // .8 - .3 = .5 and .6 - .3 = .3 exactly.
            {"BUY-2 and BUY-3 at a gap of .5",
             [] { S.PricePct = 0.3, S.ObvPct = S.IpaPct = 0.8; },
             {"BUY-2.txt", "BUY-2.res", "BUY-3.txt", "BUY-3.res"}},
            {"BUY-3 at a gap of .3 on IPA", [] { S.PricePct = 0.3, S.ObvPct = 0.8, S.IpaPct = 0.6; },
             {"BUY-3.txt", "BUY-3.res"}},
            {"BUY-3: IPA .299 ahead", [] { S.PricePct = 0.3, S.ObvPct = 0.8, S.IpaPct = 0.599; }, {}},
            // .7 - .2 = .49999999999999994 misses .5.
            {"a gap of .5 short by a rounding: BUY-3 and BUY-7",
             [] { S.PricePct = 0.2, S.ObvPct = S.IpaPct = 0.7, S.Ai200 = 161, S.Close[N] = 99.9; },
             {"BUY-3.txt", "BUY-3.res", "BUY-7.txt", "BUY-7.res"}},
            // .51 - .5 = .0100000000000000089 >= .01; 99.9 / 100 < 1.
            {"BUY-7: OBV and IPA just ahead",
             [] { S.ObvPct = S.IpaPct = 0.51, S.Ai200 = 161, S.Close[N] = 99.9; },
             {"BUY-7.txt", "BUY-7.res"}},
            {"BUY-7: close on the 21-day average", [] { S.ObvPct = S.IpaPct = 0.51, S.Ai200 = 161; }, {}},
            {"BUY-7: AI/200 160", [] { S.ObvPct = S.IpaPct = 0.51, S.Ai200 = 160, S.Close[N] = 99.9; }, {}},
        },
        WriteTrendBuyAndBearishLists);
}

// The own %D must cross 20 upward, with the 30-week average rising and the close above it, or
// cross 80 downward, with the average falling and the close below it. A value of exactly 20 or 80
// on either day fails the crossing.
TEST_F(TrendListsTest, StochasticFamilies) {
    auto stochBuy = [](double yesterday, double today) {
        // The rising 30-week average and the close above it come first, so the %D values are the
        // only terms that vary.
        Ma30RisingCloseAbove();
        TwoDays(TrendStochPctD, yesterday, today);
    };
    auto stochSell = [](double yesterday, double today) {
        // The 30-week average falls from 100.5 to 100, and the close of 99 lies below it; a close
        // of exactly 100 fails.
        TwoDays(S.Ma30Wk, 100.5, 100);
        S.Close[N] = 99;
        TwoDays(TrendStochPctD, yesterday, today);
    };
    RunCases(
        {
            {"STOCHBUY", [&] { stochBuy(19.999, 20.001); }, {"STOCHBUY.txt", "STOCHBUY.res"}},
            {"STOCHBUY: yesterday exactly 20", [&] { stochBuy(20, 25); }, {}},
            {"STOCHBUY: today exactly 20", [&] { stochBuy(15, 20); }, {}},
            {"STOCHBUY: close on the average", [&] { stochBuy(15, 25), S.Close[N] = 100.5; }, {}},
            {"STOCHSL", [&] { stochSell(80.001, 79.999); }, {"STOCHSL.txt", "STOCHSL.res"}},
            {"STOCHSL: today exactly 80", [&] { stochSell(85, 80); }, {}},
            {"STOCHSL: yesterday exactly 80", [&] { stochSell(80, 75); }, {}},
            {"STOCHSL: close on the average", [&] { stochSell(85, 75), S.Close[N] = 100; }, {}},
        },
        WriteTrendBuyAndBearishLists);
}

// These cases cover BEARISH8, BEARISH9 and BEAR4 on a price position ahead of OBV and IPA, then
// BEAR1 and BEAR2 on ratios of the close to the 21-day and 30-week averages.
TEST_F(TrendListsTest, BearishFamilies) {
    // The price position ahead of OBV and IPA; the close at 110 keeps BEAR1
    // (1.1 above 1.057) and BEAR2 (close above the 30-week average) out, the
    // high at 111 BEAR3 (1.11 above 1.1).
    auto priceAhead = [](double price, double ai200) {
        // With the price position at .9 against .5, the gap is .4. AI/200 of 70 admits all three
        // families, 71 drops BEARISH8, and 91 drops all of them. An Empty AI/200 behaves like 0.
        S.PricePct = price;
        S.ObvPct = S.IpaPct = 0.5;
        S.Ai200 = ai200;
        S.Close[N] = 110;
        // The high is written through a LowsAndHighsWriter, in the same way the fixture writes
        // highs and lows.
        LowsAndHighsWriter prices;
        prices.High[N] = 111;
        // All three families need the own %D falling through 80; the case that stops today's %D at
        // exactly 80 writes nothing.
        StochDownThrough80();
    };
    // BEAR1 on a 21-day average of 1000: 995 / 1000 and 1057 / 1000 are
    // the doubles nearest .995 and 1.057, the literals of the test.
    auto bear1 = [](double close, double ai200) {
        // A 21-day average of 1000 makes the close divided by 1000 the tested ratio. BEAR1 holds
        // from .995 through 1.057 inclusive, with AI/200 below 79.
        S.Ma21[N] = 1000;
        S.Close[N] = close;
        S.Ai200 = ai200;
        StochDownThrough80();
    };
    // BEAR2: the close on the 30-week average, 3% to 10% above the 21-day one.
    auto bear2 = [](double close, double ma30, double ai200) {
        // The 21-day average stays at the neutral 100, so closes from 103 to 110 give ratios from
        // 1.03 to 1.1. The close must not be above the 30-week average (102.99 fails), and AI/200
        // must be at most 70.
        S.Close[N] = close;
        S.Ma30Wk[N] = ma30;
        S.Ai200 = ai200;
    };
    RunCases(
        {
            // .9 - .5 = .4 on both: all three pass.
            {"BEARISH8, BEARISH9, BEAR4 (AI/200 70)",
             [&] { priceAhead(0.9, 70); },
             {"BEARISH8.txt", "BEARISH8.res", "BEARISH9.txt", "BEARISH9.res", "BEAR4.txt", "BEAR4.res"}},
            {"AI/200 71: BEARISH9 and BEAR4",
             [&] { priceAhead(0.9, 71); },
             {"BEARISH9.txt", "BEARISH9.res", "BEAR4.txt", "BEAR4.res"}},
            {"AI/200 91: none", [&] { priceAhead(0.9, 91); }, {}},
            {"AI/200 Empty counts as 0",
             [&] { priceAhead(0.9, 0), S.Ai200.clear(); },
             {"BEARISH8.txt", "BEARISH8.res", "BEARISH9.txt", "BEARISH9.res", "BEAR4.txt", "BEAR4.res"}},
            // .8 - .5 = .30000000000000004 >= .3, but below .4.
            {"a gap of .3: BEARISH8 and BEAR4",
             [&] { priceAhead(0.8, 70); },
             {"BEARISH8.txt", "BEARISH8.res", "BEAR4.txt", "BEAR4.res"}},
            {"a gap of .299: none", [&] { priceAhead(0.799, 70); }, {}},
            {"%D today exactly 80: none", [&] { priceAhead(0.9, 70), TwoDays(TrendStochPctD, 85, 80); }, {}},
            {"IPA not behind: none", [&] { priceAhead(0.9, 70), S.IpaPct = 0.9; }, {}},

            {"BEAR1 at .995", [&] { bear1(995, 78); }, {"BEAR1.txt", "BEAR1.res"}},
            // From 1.05 on, with AI/200 at most 80, the close is stretched
            // enough for BEAR3 as well.
            {"BEAR1 at 1.057", [&] { bear1(1057, 78); }, {"BEAR1.txt", "BEAR1.res", "BEAR3.txt", "BEAR3.res"}},
            {"BEAR1 at .994", [&] { bear1(994, 78); }, {}},
            {"BEAR1 at 1.058", [&] { bear1(1058, 78); }, {"BEAR3.txt", "BEAR3.res"}},
            {"BEAR1: AI/200 79 is not below 79", [&] { bear1(1000, 79); }, {}},

            // 103 / 100 and 110 / 100 are the doubles nearest 1.03 and 1.1.
            {"BEAR2 at 1.03, close on the average", [&] { bear2(103, 103, 70); }, {"BEAR2.txt", "BEAR2.res"}},
            {"BEAR2 at 1.1, and BEAR3", [&] { bear2(110, 110, 70); },
             {"BEAR2.txt", "BEAR2.res", "BEAR3.txt", "BEAR3.res"}},
            {"BEAR2: close above the 30-week average", [&] { bear2(103, 102.99, 70); }, {}},
            {"BEAR2: AI/200 71", [&] { bear2(103, 103, 71); }, {}},
            {"BEAR2 at 1.029", [&] { bear2(102.9, 103, 70); }, {}},
        },
        WriteTrendBuyAndBearishLists);
}

TEST_F(TrendListsTest, StretchedAndWeakBearishFamilies) {
    // BEAR3: 105 / 100 and 110 / 100 are the doubles nearest 1.05 and 1.1.
    auto bear3 = [] {
        // A close of 105 and a high of 110 over the neutral 21-day average of 100 give 1.05 and
        // 1.1, with AI/200 at the limit of 80. A close of 104.9, a high of 110.1 or AI/200 81 each
        // drop BEAR3.
        S.Close[N] = 105;
        LowsAndHighsWriter prices;
        prices.High[N] = 110;
        S.Ai200 = 80;
    };
    auto bear5 = [] {
        // BEAR5 needs AI/200 below 60, a falling 30-week average, and a close of 99 below the own
        // 50-day average of 100. Setting TrendMa50 to 99 puts the close on that average, and the
        // family fails.
        S.Ai200 = 59;
        TwoDays(S.Ma30Wk, 100.5, 100);
        S.Close[N] = 99;
    };
    auto amdBear = [] {
        // AMDBEAR needs all three positions below .2, AI/200 of at most 95, and the own %D above
        // 50. Positions of 0, as flat ranges leave them, still pass.
        S.PricePct = S.ObvPct = S.IpaPct = 0.199;
        S.Ai200 = 95;
        TrendStochPctD[N] = 50.001;
    };
    RunCases(
        {
            {"BEAR3 at 1.05 and 1.1, AI/200 80", bear3, {"BEAR3.txt", "BEAR3.res"}},
            {"BEAR3: close 4.9% above the average", [&] { bear3(), S.Close[N] = 104.9; }, {}},
            {"BEAR3: high 10.1% above the average", [&] { bear3(), LowsAndHighsWriter().High[N] = 110.1; }, {}},
            {"BEAR3: AI/200 81", [&] { bear3(), S.Ai200 = 81; }, {}},
            {"BEAR5 at AI/200 59", bear5, {"BEAR5.txt", "BEAR5.res"}},
            {"BEAR5: AI/200 60", [&] { bear5(), S.Ai200 = 60; }, {}},
            {"BEAR5: close on the own 50-day average", [&] { bear5(), TrendMa50[N] = 99; }, {}},
            {"BEAR5: 30-week average flat", [&] { bear5(), TwoDays(S.Ma30Wk, 100, 100); }, {}},
            {"AMDBEAR at AI/200 95", amdBear, {"AMDBEAR.txt", "AMDBEAR.res"}},
            {"AMDBEAR: %D exactly 50", [&] { amdBear(), TrendStochPctD[N] = 50; }, {}},
            {"AMDBEAR: IPA position exactly .2", [&] { amdBear(), S.IpaPct = 0.2; }, {}},
            {"AMDBEAR: AI/200 96", [&] { amdBear(), S.Ai200 = 96; }, {}},
            {"AMDBEAR: flat ranges put price and OBV at 0",
             [&] { amdBear(), S.PricePct = S.ObvPct = 0; },
             {"AMDBEAR.txt", "AMDBEAR.res"}},
        },
        WriteTrendBuyAndBearishLists);
}

TEST_F(TrendListsTest, RecordCarriesTheOwnStochasticOfYesterdayAndToday) {
    // PBHIGH holds; the record prints the values as the trend step left them.
    TwoDays(S.KoviLine, 0.2, 0.21);
    S.Ai200 = 175;
    S.Ip21[N] = 0.25;
    // These values show the record format. A positive number is printed after a space (" 12.5 "),
    // a negative one carries its sign in that place ("-.125 "), and leading zeros are dropped.
    S.Close[N] = 12.5;
    S.DayChange = -0.125;
    S.PricePct = 0;
    S.ObvPct = 0.25;
    S.IpaPct = 1;
    S.LaMa = 1.06;
    // The last two record lines print TrendStochPctD for yesterday and today, not S.StochPctD.
    TwoDays(TrendStochPctD, 19.5, 80.125);
    WriteTrendBuyAndBearishLists();
    // A list line holds only the symbol followed by CRLF.
    EXPECT_EQ(Folder("PBHIGH.TXT"), "ABC\r\n");
    EXPECT_EQ(Folder("PBHIGH.RES"),
              "ABC\r\n 12.5 \r\n-.125 \r\n 0 \r\n .25 \r\n 1 \r\n 175 \r\n .25 \r\n 1.06 \r\n 19.5 \r\n 80.125 \r\n");

    // A second stock with an Empty AI/200, which BEAR2 counts as 0 (at
    // most 70): its seventh line is empty.
    Fresh();
    // Fresh resets the values but leaves the folder's files, so the second stock writes beside
    // ABC's files.
    S.Symbol = "XY";
    // A close equal to the 30-week average and 1.03 times the neutral 21-day average of 100 meets
    // BEAR2; the cleared AI/200 counts as 0.
    S.Close[N] = S.Ma30Wk[N] = 103;
    S.Ai200.clear();
    WriteTrendBuyAndBearishLists();
    // Apart from the close, every line comes from the neutral stock: day change 0, positions .5,
    // an empty AI/200 line, IP21 .05, LaMa 1, and %D 50 twice.
    EXPECT_EQ(Folder("BEAR2.res"),
              "XY\r\n 103 \r\n 0 \r\n .5 \r\n .5 \r\n .5 \r\n\r\n .05 \r\n 1 \r\n 50 \r\n 50 \r\n");
    // PBHIGH.TXT still holds only ABC because XY's Kovi line is flat and its AI/200 is Empty, so
    // XY fails PBHIGH.
    EXPECT_EQ(Folder("PBHIGH.TXT"), "ABC\r\n");
}
