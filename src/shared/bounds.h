// Fixed bounds of the program: the most stocks of a folder, the last day a day
// series holds, and the start values of its searches for a lowest or highest
// value.
#pragma once

// The most stocks a folder's run takes: the master list's first stocks, and
// the records read back at the end of the folder (key-power, rank, value and
// status records, one per stock).  Arrays by stock or record number hold
// slots 0 to this; slot 0 stands for no stock.
constexpr int kMaxStocks = 1000;

// The last day of a stock's history; steps that reset a series clear days 1
// to this day.
constexpr int kLastSeriesDay = 270;

// Start values of extreme searches.  A search for the lowest value starts from
// one of these, a search for the highest from its negative, and keeps the
// start value when no day passes it, so which width a search takes shows in
// its results.  Each width has its own name after its count of nines.
constexpr double kNines4 = 9999;
constexpr double kNines5 = 99999;
constexpr double kNines6 = 999999;
constexpr double kNines7 = 9999999;
constexpr double kNines8 = 99999999;
constexpr double kNines9 = 999999999;
constexpr double kNines11 = 99999999999;
