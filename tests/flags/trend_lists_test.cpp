// The trend list families as a whole: the order in which a stock's lines and
// records are written, and the trend step over the real histories of the
// example folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

#include "example_history.h"
#include "flags/flags.h"
#include "run/run.h"
#include "signals/scans.h"
#include "trend_lists_fixture.h"

namespace {
constexpr int N = TrendListsTest::N;
}  // namespace

// Every list and record file of the 38 families is blocked by a folder of its
// name, so the stock's first write ends the run with "Cannot write file"
// naming it; removing that folder and running again reaches the next write.
// The names in turn are the stock's writes in order.
TEST_F(TrendListsTest, ListsAndRecordsAreWrittenInFamilyOrder) {
    for (const auto& [list, record] : kTrendFamilyFiles) {
        MakeDir(std::string("c/ZAREL/T/") + list);
        MakeDir(std::string("c/ZAREL/T/") + record);
    }
    // PBHIGH: Kovi line rising to .2, AI/200 180, IP21 .3.
    // strong: price position .93 with OBV and IPA at .96 (record only).
    // STOCHBUY: %D 19 -> 21, the 30-week average rising under the close.
    // UP30: that average turning up (100.2, 100, 100.1), IP21 above .1.
    // pback30r: today's low 101 is 1.009 times the rising average.
    // clathigh: (102.1 - 101) / (102.2 - 101) = .917 of the bar.
    // upgap: 102.1 is 1.09% above yesterday's high of 101.
    S.PricePct = 0.93;
    S.ObvPct = S.IpaPct = 0.96;
    TwoDays(S.Ma21, 99, 100);
    S.Ai200 = 180;
    TwoDays(S.KoviLine, 0.19, 0.2);
    S.Ip21[N] = 0.3;
    TwoDays(TrendStochPctD, 19, 21);
    ThreeDays(S.Ma30Wk, 100.2, 100, 100.1);
    S.Close[N] = 102.1;
    S.High[N] = 102.2;
    S.Low[N] = 101;

    std::vector<std::string> writes;
    for (;;) {
        window->events.clear();
        try {
            WriteTrendBuyAndBearishLists();
            WriteTrendTurnAndBarLists();
            break;
        } catch (const ProgramEnd&) {
            const std::vector<std::string> messages = window->Messages();
            ASSERT_EQ(messages.size(), 1u);
            const std::string prefix = "ERROR - Cannot write file C:\\ZAREL\\T\\";
            ASSERT_EQ(messages[0].rfind(prefix, 0), 0u) << messages[0];
            const std::string name = messages[0].substr(prefix.size(), messages[0].size() - prefix.size() - 1);
            writes.push_back(name);
            std::filesystem::remove(root_ / "c/ZAREL/T" / name);
            ResetFileLayer();
        }
        ASSERT_LT(writes.size(), 80u);
    }
    const std::vector<std::string> expected = {
        "PBHIGH.TXT",   "PBHIGH.RES",   "strong.res", "STOCHBUY.txt", "STOCHBUY.res", "UP30.txt",  "UP30.res",
        "pback30r.txt", "pback30r.res", "clathigh.txt", "clathigh.res", "upgap.txt", "upgap.res"};
    EXPECT_EQ(writes, expected);
}

// The first clearing pass leaves no trend file of an earlier run.  The trend
// table names the bar list as "CLATHIGHS", which matches no file:
// "clathigh.txt" and "clathigh.res" go with the open/close files.
TEST_F(TrendListsTest, FirstClearingPassDeletesEveryTrendFile) {
    for (const auto& [list, record] : kTrendFamilyFiles) {
        PutFile(std::string("c/ZAREL/T/") + list, "OLD\r\n");
        PutFile(std::string("c/ZAREL/T/") + record, "OLD\r\n");
    }
    DeleteTrendFlagFiles();
    EXPECT_EQ(FolderFiles(), (Files{"clathigh.txt", "clathigh.res"}));
    ClearPreviousResults();
    EXPECT_EQ(FolderFiles(), Files{"vdate.VAL"});
}

TEST_F(ExampleHistoryTest, TrendListsOfEveryStockAreWellFormed) {
    ASSERT_TRUE(std::filesystem::exists(kExampleFolder)) << kExampleFolder;
    const std::vector<std::string> symbols = CopyExampleFolder();
    ASSERT_EQ(symbols.size(), 45u);

    // The pipeline up to the trend step: the series step, then the OBV as the
    // signal scans rebuild it.
    LoadDjiChange();
    for (const std::string& symbol : symbols) {
        LoadHistory(symbol);
        ComputeSeriesAndWriteCoreLists();
        RebuildObv();
        WriteTrendFlagLists();
        const int n = S.DayCount;
        for (const DaySeries* s : {&TrendMa50, &TrendStochLowestLow, &TrendStochHighestHigh, &TrendStochPctD})
            for (int d = 0; d <= 272; ++d) ASSERT_TRUE(std::isfinite((*s)[d])) << symbol << " day " << d;
        for (double pct : {double(S.PricePct), double(S.ObvPct), double(S.IpaPct)}) {
            EXPECT_GE(pct, 0) << symbol;
            EXPECT_LE(pct, 1) << symbol;
        }
        EXPECT_TRUE(std::isfinite(S.DayChange) && std::isfinite(S.LaMa) && std::isfinite(S.Ip21[n])) << symbol;
    }

    // The files of the folder by lower-case name.
    std::map<std::string, std::string> files;
    for (const std::string& name : FolderFiles()) files[Lower(name)] = name;
    int familiesWritten = 0;
    for (const auto& [listName, recordName] : kTrendFamilyFiles) {
        const std::string list = Lower(listName), record = Lower(recordName);
        if (!files.count(list) && !files.count(record)) continue;
        ++familiesWritten;
        // The file keeps the spelling of its family.
        if (files.count(list)) {
            EXPECT_EQ(files[list], listName);
        }
        ASSERT_TRUE(files.count(record)) << recordName;
        EXPECT_EQ(files[record], recordName);

        // One line per listed stock: a symbol of the master list, at most
        // once, in the order of the master list.
        const std::vector<std::string> listed =
            files.count(list) ? Lines(Folder(files[list])) : std::vector<std::string>{};
        size_t pos = 0;
        for (const std::string& line : listed) {
            auto it = std::find(symbols.begin() + long(pos), symbols.end(), line);
            ASSERT_NE(it, symbols.end()) << listName << ": " << line;
            pos = size_t(it - symbols.begin()) + 1;
        }

        const std::string bytes = Folder(files[record]);
        EXPECT_EQ(bytes.find("nan"), std::string::npos) << recordName;
        EXPECT_EQ(bytes.find("inf"), std::string::npos) << recordName;
        const std::vector<std::string> lines = Lines(bytes);
        ASSERT_EQ(lines.size() % 11, 0u) << recordName;
        std::vector<std::string> recorded;
        for (size_t r = 0; r < lines.size(); r += 11) {
            recorded.push_back(lines[r]);
            for (size_t k = 1; k <= 10; ++k) {
                if (k == 6 && lines[r + k].empty()) continue;  // AI/200 Empty
                ASSERT_TRUE(std::regex_match(lines[r + k], kNumberLine))
                    << recordName << " line " << k + 1 << ": '" << lines[r + k] << "'";
            }
            // Decimals at most: positions, IP21 and %D 3, LA/MA 2.
            for (size_t k : {3u, 4u, 5u, 7u, 8u, 9u, 10u}) {
                const double x = std::stod(lines[r + k]);
                const double places = k == 8 ? 100 : 1000;
                EXPECT_EQ(x, std::round(x * places) / places) << recordName << " line " << k + 1;
            }
            for (size_t k : {3u, 4u, 5u}) {
                const double pct = std::stod(lines[r + k]);
                EXPECT_TRUE(pct >= 0 && pct <= 1) << recordName << " line " << k + 1 << ": " << pct;
            }
            for (size_t k : {9u, 10u}) {
                const double pctD = std::stod(lines[r + k]);
                EXPECT_TRUE(pctD >= 0 && pctD <= 100) << recordName << " line " << k + 1 << ": " << pctD;
            }
        }
        if (list == "strong.txt") {
            // The record takes in more: every listed stock is also recorded.
            pos = 0;
            for (const std::string& s : listed) {
                auto it = std::find(recorded.begin() + long(pos), recorded.end(), s);
                ASSERT_NE(it, recorded.end()) << s;
                pos = size_t(it - recorded.begin()) + 1;
            }
        } else {
            EXPECT_EQ(recorded, listed) << recordName;
        }
    }
    EXPECT_GE(familiesWritten, 10);
}
