/*
 * Collects the names of the files that the values and rankings area writes in the stock folder, by
 * calling each step's own adder on one shared list.
 */
#include "ranking/result_files.h"

#include "ranking/ranking.h"

void AddRankingResultFiles(FileNames& names) {
    // Every adder receives the same list, one after another, in the order listed here.
    for (void (*add)(FileNames&) :
         {AddPriceChangeValueFiles, AddKeyPowerValueFiles, AddMoreKeyValueFiles, AddPowerRankingFiles,
          AddPowerDerivedRankingFiles, AddRankReportFiles, AddUpDayRankingFiles, AddDjiPredictFiles})
        add(names);
}
