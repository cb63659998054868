#include "platform/path_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Every path finds the one entry a plain map gives it, made once and kept in
// its place while the table grows: paths alike in the bytes a slot holds
// and different after them, one the start of another, the empty path, a
// path with a NUL byte, and enough of them to grow the table many times.
TEST(PathTable, EveryPathFindsItsOwnEntryAsAPlainMapWould) {
    const std::string head(44, 'x');  // as many bytes as a slot holds
    std::vector<std::string> paths = {"",
                                      "C:\\ZAREL\\BENCH\\ov50dma.TXT",
                                      "C:\\ZAREL\\BENCH\\ov50dma.TX",
                                      "C:\\ZAREL\\BENCH\\OV50DMA.TXT",
                                      std::string("C:\\a\0b", 6),
                                      std::string("C:\\a\0c", 6),
                                      head,
                                      head + "a",
                                      head + "b",
                                      head + "ab",
                                      head.substr(1) + "a"};
    for (int i = 0; i < 3000; ++i) paths.push_back("C:\\ZAREL\\BENCH\\" + head + std::to_string(i) + ".txt");
    PathTable<int> table;
    std::map<std::string, int*> plain;
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < paths.size(); ++i) {
            int& entry = table[paths[i]];
            auto [it, made] = plain.emplace(paths[i], &entry);
            ASSERT_EQ(it->second, &entry) << i;  // the same entry as before, where it was
            if (made) {
                ASSERT_EQ(entry, 0) << i;  // a new entry starts value-initialised
                entry = static_cast<int>(i) + 1;
            }
            ASSERT_EQ(entry, static_cast<int>(i) + 1) << i;
        }
    }
    EXPECT_EQ(table.size(), paths.size());
    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table[paths[1]], 0);
}
