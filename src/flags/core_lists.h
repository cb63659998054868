// The list sections that the series step writes between its computations,
// and the step's work series that those sections read.  Only the flags area
// uses this header.
#pragma once

#include "shared/value.h"

// The 21-day average of OP21 (days 42..N), built afresh for every day.
extern DaySeries Op21Ma21;

// Lists on the sign of today's ITRS ("itrsposi", "itrsnega").
void WriteItrsSignLists();
// Lists on OP21 against its 21-day average and on the 25-day non-confirmation
// of price by OBV and IPA ("AROP21MA" to "NCBUY"); today's IP21 has 3 decimals.
void WriteOp21AndNonConfirmationLists();
// Lists on IP21 levels, crossings and new extremes, the Kovi line and the
// break-out on high volume ("IP21ov25" to "ipov60"); today's IP21 has 2 decimals.
void WriteIp21AndKoviLists();
// Lists on the direction of the four moving averages and the close against them.
void WriteMovingAverageLists();
// Moving-average cluster, narrow-range, accumulation-bulge, stochastic and
// ITRS new-high/new-low lists.
void WriteClusterAndStochasticLists();
