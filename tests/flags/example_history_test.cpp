// The series step over the real histories of the example folder: every list
// and record it writes has the list and record layout, and no value it prints
// or keeps is out of range, infinite or NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "example_history.h"
#include "flags/flags.h"

TEST_F(ExampleHistoryTest, ListsAndRecordsOfEveryStockAreWellFormed) {
    // Stops before anything is copied when the example folder is missing on the host, printing the
    // path it looked for.
    ASSERT_TRUE(std::filesystem::exists(kExampleFolder)) << kExampleFolder;
    // The returned symbols are in master-list order, which the list checks below rely on.
    const std::vector<std::string> symbols = CopyExampleFolder();
    ASSERT_EQ(symbols.size(), 45u);
    // Taken before any step runs, so that the file loops below can tell the copied inputs from the
    // files the steps write.
    const std::set<std::string> inputs = FolderFiles();

    // Loaded once, before the stock loop, because every stock's series step reads the same DJI
    // change.
    LoadDjiChange();
    for (const std::string& symbol : symbols) {
        LoadHistory(symbol);
        // Each example history has 265 days, below the reader's cap of 272, so the series work on
        // a full history.
        ASSERT_EQ(S.DayCount, 265) << symbol;
        ComputeSeriesAndWriteCoreLists();
        const int n = S.DayCount;
        // Checks days 0..272 of every series, including the days past the stock's last day and day
        // 0.
        for (const DaySeries* s : {&S.Ma21, &S.Ma50, &S.Ma30Wk, &S.Ma200, &S.Obv, &S.Ipa, &S.Ip21, &S.Op21,
                                   &S.KoviLine, &S.Itrs, &S.ItrsCopy, &S.IpaOsc, &S.IpaOscCopy, &S.VolumeMa50,
                                   &S.StochPctD})
            for (int d = 0; d <= 272; ++d) ASSERT_TRUE(std::isfinite((*s)[d])) << symbol << " day " << d;
        // The count fields are turned into doubles so that all seven share the 0..100 check.
        for (double pct : {double(S.PricePct), double(S.ObvPct), double(S.IpaPct), S.PctD5Today, S.PctK5Today,
                           S.PctK5Yesterday, S.PctK20Today}) {
            EXPECT_GE(pct, 0) << symbol;
            EXPECT_LE(pct, 100) << symbol;
        }
        EXPECT_LE(double(S.Ai200), 200) << symbol;
        EXPECT_LE(double(S.Ai50), 50) << symbol;
        // AI/200 may be left empty; when it holds a value, that value is at least 1.
        EXPECT_TRUE(S.Ai200.empty() || S.Ai200 >= 1) << symbol;
        // The last day's IP21 keeps at most two decimals: 0.123 gives 12.3, which rounds to 12, so
        // 0.12 would not equal it.
        EXPECT_EQ(S.Ip21[n], std::round(S.Ip21[n] * 100) / 100) << symbol;
    }

    const std::set<std::string> known = {
        "itrsposi.txt", "itrsnega.txt", "arop21ma.txt", "bfop21ma.txt", "op21bull.txt", "op21bear.txt",
        "ncsell.txt",   "ncbuy.txt",    "ip21ov25.txt", "ip21un25.txt", "ipunzero.txt", "ipabzero.txt",
        "ip21ov20.txt", "ip21un20.txt", "koviup.txt",   "kovidn.txt",   "ipovkovi.txt", "ipunkovi.txt",
        "ipcrabko.txt", "ipcrunko.txt", "bohv.txt",     "newhip.txt",   "newlip.txt",   "ipov60.txt",
        "arop21ma.res", "bfop21ma.res", "op21bull.res", "op21bear.res", "ncsell.res",   "ncbuy.res",
        "bohv.res",
        // moving-average lists
        "twentyup.txt", "twentydn.txt", "ov21dma.txt", "be21dma.txt", "crab21da.txt", "crun21da.txt",
        "fiftyup.txt", "fiftydn.txt", "ov50dma.txt", "un50dma.txt", "crab50da.txt", "crun50da.txt",
        "thirtyup.txt", "thirtydn.txt", "ov30wkma.txt", "un30wkma.txt", "crab30wk.txt", "crun30wk.txt",
        "twohunup.txt", "twohundn.txt", "ov200da.txt", "un200da.txt", "crab200d.txt", "crun200d.txt",
        // cluster and stochastic lists, each with its records
        "abclustr.txt", "coiled.txt", "aibulg21.txt", "aibulg50.txt", "beclustr.txt", "st5pov20.txt",
        "st5pdn80.txt", "st5pdup.txt", "st5pddn.txt", "st5kov20.txt", "st5kun80.txt", "st5kup.txt",
        "st5kdown.txt", "st5kovpd.txt", "st5kunpd.txt", "st20ku15.txt", "st20ka85.txt", "itrsnh.txt",
        "itrsnl.txt", "abclustr.res", "coiled.res", "aibulg21.res", "aibulg50.res", "beclustr.res",
        "st5pov20.res", "st5pdn80.res", "st5pdup.res", "st5pddn.res", "st5kov20.res", "st5kun80.res",
        "st5kup.res", "st5kdown.res", "st5kovpd.res", "st5kunpd.res", "st20ku15.res", "st20ka85.res",
        "itrsnh.res", "itrsnl.res"};
    // Filled by the list files in this pass, then read by the record pass below to pair each
    // record file with its list.
    std::map<std::string, std::vector<std::string>> lists;  // lower-case base name -> symbols
    int written = 0;
    for (const std::string& name : FolderFiles()) {
        if (inputs.count(name)) continue;
        ++written;
        const std::string lower = Lower(name);
        EXPECT_TRUE(known.count(lower)) << name;
        const std::string bytes = Folder(name);
        // These are case-sensitive searches for the lower-case text that printing a NaN or
        // infinite value would leave.
        EXPECT_EQ(bytes.find("nan"), std::string::npos) << name;
        EXPECT_EQ(bytes.find("inf"), std::string::npos) << name;
        const std::vector<std::string> lines = Lines(bytes);
        // Drops the last four characters, the dot and extension, so that "ncbuy.txt" and
        // "ncbuy.res" share the base "ncbuy".
        const std::string base = lower.substr(0, lower.size() - 4);
        if (lower.ends_with(".txt")) {
            // One line per stock that passed: a known symbol, at most once,
            // in the order of the master list.
            size_t pos = 0;
            // Each symbol is searched for only from just past the previous match. With A, B, C in
            // the master list, a list of B then A fails: B moves pos to 2, and A is not found from
            // there on.
            for (const std::string& line : lines) {
                auto it = std::find(symbols.begin() + long(pos), symbols.end(), line);
                ASSERT_NE(it, symbols.end()) << name << ": " << line;
                pos = size_t(it - symbols.begin()) + 1;
            }
            lists[base] = lines;
            continue;
        }
        // A record is eleven lines: the symbol, eight number lines, and two empty lines.
        ASSERT_EQ(lines.size() % 11, 0u) << name;
        for (size_t r = 0; r < lines.size(); r += 11) {
            EXPECT_NE(std::find(symbols.begin(), symbols.end(), lines[r]), symbols.end()) << name;
            for (size_t k = 1; k <= 8; ++k) {
                if (k == 6 && lines[r + k].empty()) continue;  // AI/200 Empty
                EXPECT_TRUE(std::regex_match(lines[r + k], kNumberLine)) << name << " line " << k + 1 << ": '"
                                                                        << lines[r + k] << "'";
            }
            for (size_t k = 3; k <= 5; ++k) {
                const double pct = std::stod(lines[r + k]);
                EXPECT_TRUE(pct >= 0 && pct <= 100 && pct == std::floor(pct)) << name << " " << lines[r + k];
            }
            const std::string ip21 = lines[r + 7];
            // Counts the characters from the dot to the end of the line, or none when there is no
            // dot. Number lines end in a space, so "-.123 " gives 5, the dot, three digits and the
            // space.
            EXPECT_LE(ip21.size() - std::min(ip21.size(), ip21.find('.')), 5u) << name << ": 3 decimals at most";
            EXPECT_EQ(lines[r + 9], "") << name;
            EXPECT_EQ(lines[r + 10], "") << name;
        }
    }
    // At least eleven files must have been written across the 45 stocks.
    EXPECT_GT(written, 10);
    // Each record file goes with its list: one record per list line, same symbols.
    for (const std::string& name : FolderFiles()) {
        const std::string lower = Lower(name);
        if (!lower.ends_with(".res") || inputs.count(name)) continue;
        const std::vector<std::string> lines = Lines(Folder(name));
        // A record file with no list gets an empty list here, so it must then hold no records.
        const std::vector<std::string>& list = lists[lower.substr(0, lower.size() - 4)];
        ASSERT_EQ(list.size() * 11, lines.size()) << name;
        for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(lines[i * 11], list[i]) << name;
    }
}

// The five-day stochastic lists after the series step, over the same stocks:
// the step's arrays stay finite, and its twelve lists and their records keep
// the layout, with the series step's entries (empty St20 lines) and this
// step's (two numbers) in the files both write.
TEST_F(ExampleHistoryTest, FiveDayStochasticListsOfEveryStockAreWellFormed) {
    // The same 45 stocks, now run through both the series step and the stochastic step.
    const std::vector<std::string> symbols = CopyExampleFolder();
    ASSERT_EQ(symbols.size(), 45u);
    LoadDjiChange();
    for (const std::string& symbol : symbols) {
        LoadHistory(symbol);
        ComputeSeriesAndWriteCoreLists();
        WriteStochasticLists();
        for (const DaySeries* s : {&S.StochPctD, &S.StochLowestLow, &S.StochHighestHigh})
            for (int d = 0; d <= 272; ++d) ASSERT_TRUE(std::isfinite((*s)[d])) << symbol << " day " << d;
        // The first four days have no five-day window and stay at 0.
        for (int d = 1; d <= 4; ++d) EXPECT_EQ(S.StochPctD[d], 0) << symbol;
    }

    // The twelve base names of the five-day lists, compared in lower case.
    const std::set<std::string> fiveDay = {"st5kup",  "st5kov20", "st5kovpd", "st5pdup",  "st5pov20", "st5ptuup",
                                           "st5kdown", "st5kun80", "st5kunpd", "st5pddn", "st5pun80", "st5ptdow"};
    std::map<std::string, std::vector<std::string>> lists, records;  // lower-case base name -> lines
    for (const std::string& name : FolderFiles()) {
        const std::string lower = Lower(name);
        const std::string base = lower.substr(0, lower.size() - 4);
        if (!fiveDay.count(base)) continue;
        const std::string bytes = Folder(name);
        EXPECT_EQ(bytes.find("nan"), std::string::npos) << name;
        EXPECT_EQ(bytes.find("inf"), std::string::npos) << name;
        (lower.ends_with(".txt") ? lists : records)[base] = Lines(bytes);
    }
    // More than three of the twelve lists must have been written.
    EXPECT_GT(lists.size(), 3u);
    for (const auto& [base, lines] : lists) {
        // Master-list order; a stock may stand twice in a row (both steps).
        size_t pos = 0;
        for (const std::string& line : lines) {
            // A line equal to the symbol just matched is let through, so a stock listed by both
            // steps may appear twice in a row.
            if (pos > 0 && line == symbols[pos - 1]) continue;
            auto it = std::find(symbols.begin() + long(pos), symbols.end(), line);
            ASSERT_NE(it, symbols.end()) << base << ": " << line;
            pos = size_t(it - symbols.begin()) + 1;
        }
        const std::vector<std::string>& rec = records[base];
        // Every list line, including a repeated one, needs its own eleven-line record.
        ASSERT_EQ(rec.size(), lines.size() * 11) << base;
        for (size_t i = 0; i < lines.size(); ++i) {
            const size_t r = i * 11;
            EXPECT_EQ(rec[r], lines[i]) << base;
            for (size_t k = 1; k <= 8; ++k) {
                if (k == 6 && rec[r + k].empty()) continue;  // AI/200 Empty
                EXPECT_TRUE(std::regex_match(rec[r + k], kNumberLine)) << base << " line " << k + 1;
            }
            const bool stochastic = !rec[r + 9].empty();
            EXPECT_EQ(!rec[r + 10].empty(), stochastic) << base;
            if (stochastic) {
                EXPECT_TRUE(std::regex_match(rec[r + 9], kNumberLine)) << base << ": '" << rec[r + 9] << "'";
                EXPECT_TRUE(std::regex_match(rec[r + 10], kNumberLine)) << base << ": '" << rec[r + 10] << "'";
            }
        }
    }
}
