// Trading rule simulation: the fixed trading rules, the stop-and-reverse
// trade simulator, the rule table "zoptimum.txt" and the best rule of each
// stock in "optimum.bst".
#pragma once

#include "shared/result_files.h"

// Runs the rules on the current stock, keeps the one with the highest gain and
// appends its record to "optimum.bst".
void SelectBestRule();

// Fills RelStr with the close/DJI ratio for days 1 to N, which the rules on the
// relative strength ask for before each of them runs.  A day whose DJI close is
// 0 keeps its value and shows a warning.
void ComputeRelStrSeries();

// Runs rule k (1 = the first rule, which starts "zoptimum.txt" afresh) of the
// rule table: marks its buy and sell days, simulates them, forms its state
// word and writes its two lines to "zoptimum.txt" (within a best-rule
// selection, the lines of rules 2 on reach the file with the last rule's).
// Leaves RuleGain and RuleState.
void EvaluateRule(int k);
// Number of rules in the rule table.
int RuleCount();

// Turns BuyMark and SellMark into the percent gain of a stop-and-reverse
// account in RuleGain (Empty when the marks give no trade).
void SimulateRuleTrades();

// Fills StochLowestLow, StochHighestHigh, StochPctK and StochPctD for the
// period in StochPeriod (days p to N; days 1 to 270 are cleared to 0 first).
void ComputeStochasticSeries();
// The same lines into `lines` (a check's own lines, the shared ones left as
// they are).
struct StochasticLines;
void ComputeStochasticSeries(const StochasticLines& lines);

// Add the best-rule file and the rule table file.
void AddBestRuleFiles(FileNames& names);
void AddRuleTableFiles(FileNames& names);
