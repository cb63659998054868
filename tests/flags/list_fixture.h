// A stock folder for the list tests that set the day series by hand: each
// case starts from fresh shared values and an empty folder.
#pragma once

#include <string>

#include "stock_fixture.h"

class ListTest : public StockTest {
protected:
    // Fresh shared values, an empty stock folder, and the stock ABC with
    // newest day n.
    void Fresh(int n) {
        ResetSharedData();
        for (const std::string& f : FolderFiles()) std::filesystem::remove(root_ / "c/ZAREL/T" / f);
        ResetFileLayer();
        S.StockFolder = "C:\\ZAREL\\T";
        S.Symbol = "ABC";
        S.DayCount = n;
    }
};
