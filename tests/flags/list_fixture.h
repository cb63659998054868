// A list step's test: the fresh stock "ABC", whose series each case sets by
// hand, and the lists the step wrote.
#pragma once

#include <set>
#include <string>

#include "stock_fixture.h"

class ListTest : public StockTest {
protected:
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
