// The AI count of the current stock (AI/200, AI/50): how many of its newest
// days have an IP21 above 0.
#pragma once

#include "shared/value.h"

// The days N-days+1..N (N = DayCount) whose Ip21 is above 0, with Ip21 as it
// stands at the call: the series step counts before today's IP21 is rounded
// to 2 decimals, later steps after, so theirs can be one day less.  Empty
// (not 0) when no day qualifies.
Value CountPositiveIp21(int days);
