// The trend step's own series and its list family groups.  Only the files of
// the trend step include this header: no other step reads these series.
#pragma once

#include "shared/value.h"

// Own series, kept for the whole launch and recomputed for each stock.
extern DaySeries TrendMa50;              // 50-day average of the close, days 50..N
extern DaySeries TrendStochLowestLow;    // lowest low of days d-19..d, days 20..N
extern DaySeries TrendStochHighestHigh;  // highest high of days d-19..d, days 20..N
extern DaySeries TrendStochPctD;         // 20-day %D, days 20..N; N-1 and N to 3 decimals

// The family groups, run in this order once the record values are set:
// the buy and bearish families, then the trend-turn, ITRS, band and
// price-bar families.
void WriteTrendBuyAndBearishLists();
void WriteTrendTurnAndBarLists();
