// The rank record of the rank files ("power.rnk" and the files derived from
// it): ten lines per stock, drawn from the rank arrays of the shared data.
#pragma once

#include <array>
#include <string>

#include "shared/textout.h"
#include "shared/value.h"

// A number field of a value or rank file as read back: Empty when the field
// is empty, so that it prints as an empty line again; else its number.
Value RankValueOf(const std::string& field);

// Writes the rank record of rank-array index i with the given position:
// position, symbol, power, AI/200, OBV-close, IPA-close, IP21, close, 50-day
// trend code, LA/MA.
void WriteRankRecord(TextOut& out, double position, int i);

// The nine fields of a record read back (symbol, power, AI/200, OBV-close,
// IPA-close, IP21, close, 50-day trend code, LA/MA), as text.
using RankFields = std::array<std::string, 9>;

// Stores read-back fields at rank-array index i, numbers as RankValueOf gives
// them; the rank arrays then hold a record at every index up to i at least.
void StoreRankRecord(int i, const RankFields& f);
