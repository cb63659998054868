// The stock folder's master list "masterl.txt": the stock count, then nine
// fields per stock with the symbol first.  The list is read once a launch:
// the fallback folder's check, the check of the stock file names, the stock
// loop and the DJI lead/follow step all use that one reading.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "shared/bounds.h"

// The master list's symbols at 1..kMaxStocks.
using MasterSymbols = std::array<std::string, kMaxStocks + 1>;

// The master list's first field as a number, as large as it is written;
// nothing when there is no list or it holds no field.
std::optional<double> MasterListCount();

// Reads the stock folder's master list into `symbols` (slots past a list cut
// short stay empty); gives the stock count, at most kMaxStocks, 0 without a list.
double ReadMasterSymbols(MasterSymbols& symbols);
