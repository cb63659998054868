// "morekeyv.res" and the newest-day values that the two key-value steps
// round in place for the later steps of the stock.  The worked stock is
// described in key_values_fixture.h.
#include "key_values_fixture.h"

namespace {
const char* const kFile = "c/ZAREL/X/morekeyv.res";
}

// Runs after the key-value step, which leaves today's 21-day average rounded.
TEST_F(KeyValuesTest, MoreRecordWorkedByHand) {
    WriteKeyValues();
    WriteMoreKeyValues();
    EXPECT_EQ(GetFile(kFile), kHeader + MoreRecord());
}

// One fixed file for the folder: the first stock replaces an earlier run's
// file and heads it with its own date; every later stock appends, whatever
// its newest day.
TEST_F(KeyValuesTest, MoreRecordsFollowTheFirstStocksHeader) {
    PutFile("c/ZAREL/X/MOREKEYV.RES", "OLD\r\n");
    S.StockIndex = 2;
    WriteKeyValues();
    WriteMoreKeyValues();
    S.FirstPipelineStock = false;
    S.Symbol = "BETA";
    SetNewestDate(4, 20, 2006);
    WriteKeyValues();
    WriteMoreKeyValues();
    EXPECT_FALSE(HasFile("c/ZAREL/X/MOREKEYV.RES"));
    EXPECT_EQ(GetFile(kFile), kHeader + MoreRecord() + MoreRecord("BETA"));
}

// What the later steps of the stock read after both steps.
TEST_F(KeyValuesTest, NewestDayValuesRoundedInPlace) {
    WriteKeyValues();
    WriteMoreKeyValues();
    struct Case {
        const char* what;
        double stored, expected;
    };
    const Case cases[] = {
        {"Ip21[N] 0.0625, halfway", S.Ip21[kN], 0.063},
        {"Ma21[N] 140.0625, halfway", S.Ma21[kN], 140.063},
        {"StochPctD[N-1] 12.625, halfway", S.StochPctD[kN - 1], 12.63},
        {"StochPctD[N] 8.421875", S.StochPctD[kN], 8.42},
        {"KoviLine[N-1] -0.0625, halfway up", S.KoviLine[kN - 1], -0.062},
        {"KoviLine[N] 0.123, unchanged", S.KoviLine[kN], 0.123},
        {"Ma50[N] 1.0078125", S.Ma50[kN], 1.008},
        {"Ma30Wk[N] 160.25, unchanged", S.Ma30Wk[kN], 160.25},
        // Yesterday's averages stay as they were.
        {"Ma21[N-1]", S.Ma21[kN - 1], 125},
        {"Ma50[N-1]", S.Ma50[kN - 1], 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.stored, c.expected) << c.what;
}

// Line 4 with the 21-day averages 25 and 25.1: 250 * 0.1 / 25 = 1.
// Line 11: 50 * Volume[N] / the volume of the 50 days before.
TEST_F(KeyValuesTest, SlopeAndVolumeRatio) {
    S.Ma21[kN - 1] = 25;
    S.Ma21[kN] = 25.1;
    WriteKeyValues();
    WriteMoreKeyValues();
    EXPECT_EQ(LineOf(GetFile(kFile), 3 + 4), " 1 ");

    struct Case {
        double today;
        const char* line;
    };
    // 1000 a day before: the average gives 1, twice it 2; 1250 gives 1.25,
    // halfway at one decimal -> 1.3; day 149's 999999 never counts.
    const Case cases[] = {{1000, " 1 "}, {2000, " 2 "}, {1250, " 1.3 "}, {1234, " 1.2 "}};
    for (const Case& c : cases) {
        S.Volume[kN] = c.today;
        WriteMoreKeyValues();
        EXPECT_EQ(LineOf(GetFile(kFile), 3 + 11), c.line) << c.today;
    }
}
