// How every family of the trend step writes its two files, and the ratio
// terms of their tests.  Only the trend list groups include this header.
//
// A trend family names a list file and a record file in the stock folder,
// spelled exactly as the family gives them.  When the stock passes the list
// test, the symbol is appended to the list file; then, on its own, when it
// passes the record test (the list test unless the family has another), the
// stock's flag record is appended to the record file with the trend step's
// own 20-day %D of yesterday and today on its last two lines.
#pragma once

#include <cmath>

#include "flags/flag_record.h"
#include "flags/trend_step.h"
#include "shared/quotient.h"
#include "shared/shared_data.h"

template <class Values>
struct TrendFamily {
    const char* list;
    const char* record;
    bool (*listTest)(const Values&);
    bool (*recordTest)(const Values&) = nullptr;  // nullptr: the record test is the list test
};

// Runs the families in their order for the current stock.
template <class Values, class Families>
void WriteTrendFamilies(const Families& families, const Values& v) {
    const int n = S.DayCount;
    for (const TrendFamily<Values>& f : families) {
        if (f.listTest(v)) AppendToFlagList(f.list);
        const bool record = f.recordTest ? f.recordTest(v) : f.listTest(v);
        if (record) AppendFlagRecord(f.record, TrendStochPctD[n - 1], TrendStochPctD[n]);
    }
}
