// Flag lists and flag records: the two ways a list of the flags area reports
// the current stock.
//
// A flag list ("<name>.txt" or ".TXT" as the list spells it, in the stock
// folder) gets one line per passed test: the symbol.  A list that keeps
// records has a record file beside it ("<name>.res") that gets the stock's
// 11-line flag record: STOCK, LAST, CHANGE, PRICE%, OBV%, IPA%, AI/200, IP21,
// LA/MA, St20, St20(today), each on its own line.  Every entry is appended on
// its own (open, write, close); a file keeps the spelling of the writer that
// creates it and is matched without regard to case, so two spellings of one
// list land in one file.
#pragma once

#include <string_view>

#include "shared/value.h"

// Appends the current symbol to StockFolder\listFile (e.g. "NCSELL.TXT").
void AppendToFlagList(std::string_view listFile);

// Appends the current stock's 11-line flag record to StockFolder\recordFile
// (e.g. "NCSELL.res"), with the values the shared variables hold now.  Lines
// 10 and 11 print the %D of days N-1 and N of a writer that has one; they are
// empty lines when left Empty, as for most lists.
void AppendFlagRecord(std::string_view recordFile, const Value& st20Yesterday = Value(),
                      const Value& st20Today = Value());

// One row of a list family: its list file, its record file (nullptr when the
// list keeps none) and its test over the family's values.
template <class Values>
struct FlagListRow {
    const char* list;
    const char* record;
    bool (*passes)(const Values&);
};

// Tests one row and, when it passes, appends the list line and then the record.
template <class Values>
void FlagIfPasses(const FlagListRow<Values>& row, const Values& v) {
    if (!row.passes(v)) return;
    AppendToFlagList(row.list);
    if (row.record) AppendFlagRecord(row.record);
}

// Tests the rows of a family in their order.
template <class Values, class Rows>
void FlagEachRow(const Rows& rows, const Values& v) {
    for (const FlagListRow<Values>& row : rows) FlagIfPasses(row, v);
}
