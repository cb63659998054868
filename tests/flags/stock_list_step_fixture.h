// A list step's test: a fresh stock "ABC" in an empty stock folder, and the
// lists the step wrote.
#pragma once

#include <set>
#include <string>

#include "stock_fixture.h"

class StockListStepTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        FreshStock();
    }
    // Fresh shared state, an empty stock folder, and the stock "ABC" of n days.
    void FreshStock(int n = 200) {
        ResetSharedData();
        for (const std::string& f : FolderFiles()) std::filesystem::remove(root_ / "c/ZAREL/T" / f);
        ResetFileLayer();
        S.StockFolder = "C:\\ZAREL\\T";
        S.Symbol = "ABC";
        S.DayCount = n;
    }
    // The list files written (".txt"), each with its record file beside it,
    // limited to `among` when it is given.
    std::set<std::string> ListsWritten(const std::set<std::string>& among = {}) {
        std::set<std::string> lists;
        const std::set<std::string> all = FolderFiles();
        for (const std::string& f : all) {
            if (!f.ends_with(".txt")) continue;
            EXPECT_TRUE(all.count(f.substr(0, f.size() - 4) + ".res")) << f;
            if (among.empty() || among.count(f)) lists.insert(f);
        }
        return lists;
    }
};
