/*
 * Gathers every list and record file name of the flags area by calling each list family's adder in
 * turn on one shared FileNames.
 */
#include "flags/list_files.h"

#include "flags/flags.h"

void AddFlagResultFiles(FileNames& names) {
    // Names are added in the order of this brace list, and a family left out of it adds no files.
    for (void (*add)(FileNames&) :
         {AddABAndASFiles, AddAccumulationListFiles, AddBreakoutPossibilityFiles, AddClusterListFiles,
          AddStochasticListFiles, AddHighVolumeFiles, AddMovingAverageListFiles, AddNewHighLowFiles,
          AddOpenCloseFiles, AddLimitOrderFiles, AddPriceMoveFiles, AddRelativeStrengthFiles,
          AddTrendBuyBearishFiles, AddTrendTurnBandFiles})
        add(names);
}
