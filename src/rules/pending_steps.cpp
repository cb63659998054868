// Rule steps not written yet.
#include "rules/rules.h"
#include "run/run.h"
#include "shared/shared_data.h"

// Until the rules are written: the stock is counted, and the close/DJI ratio
// is asked for before each of the six rules that read it (4, 5, 12, 13, 23
// and 24).
void SelectBestRule() {
    S.OptimizedCount = S.OptimizedCount + 1;
    for (int request = 0; request < 6; ++request) ComputeRelStrSeries();
}
