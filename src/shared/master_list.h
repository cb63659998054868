// The stock folder's master list "masterl.txt": the stock count, then nine
// fields per stock with the symbol first.
#pragma once

#include <array>
#include <string>

#include "shared/bounds.h"

// The master list's symbols at 1..kMaxStocks.
using MasterSymbols = std::array<std::string, kMaxStocks + 1>;

// Reads the stock folder's master list into `symbols` (slots past a list cut
// short stay empty); gives the stock count, at most kMaxStocks, 0 without a list.
double ReadMasterSymbols(MasterSymbols& symbols);
