// The open/close, AB/AS and relative-strength lists over the real histories
// of the example folder, run through the whole stock pass so that each step
// sees the values as the pipeline leaves them: every list and record is well
// formed and finite, lists that imply one another agree, and the up-day lists
// agree with the status records' share of up days.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "crlf_lines.h"
#include "run/run.h"
#include "shared/fields.h"
#include "shared/numtext.h"
#include "shared/shared_data.h"
#include "test_support.h"

namespace {
namespace fs = std::filesystem;
using Symbols = std::set<std::string>;

const fs::path kExampleFolder = fs::path(__FILE__).parent_path() / "../../example-drive/c/ZAREL/DEMO";

// The list names of the three families, each with ".txt" and a record file.
const char* const kOpenClose[] = {"opennh",   "closenh",  "tttnh",    "twonh",    "threenh",  "riseopen", "fallopen",
                                  "riseclos", "fallclos", "bothup",   "bothdown", "openup",   "opendown", "closeup",
                                  "closdown", "streakup", "streakdn", "almostnh", "almostnl", "obvatnh",  "obvatnl",
                                  "ipaatnh",  "ipaatnl",  "uppcta53", "uppctb38"};
const char* const kRelStr[] = {"RELSTR1", "RELSTR2", "RELSTR3",  "RELSTR4",  "RELSTR5",  "RELSTR6",  "RELSTR7",
                               "RELSTR8", "RELSTR9", "RELSTR10", "RELSTRAR", "RELSTRBF", "RELSTRUP", "RELSTRDN"};
const std::pair<const char*, const char*> kAbAs[] = {{"AB10.txt", "AB10.res"}, {"AB12.txt", "AB12.res"},
                                                     {"AB20.txt", "AB20.res"}, {"AB24.txt", "AB24.res"},
                                                     {"AS4.txt", "As4.res"},   {"AS29.txt", "AS29.res"}};

const std::regex kNumberLine(R"(^[ -](\d+(\.\d+)?|\.\d+)(E[+-]\d+)? $)");

bool Contains(const Symbols& outer, const Symbols& inner) {
    return std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
}
bool Disjoint(const Symbols& a, const Symbols& b) {
    return std::none_of(a.begin(), a.end(), [&](const std::string& s) { return b.count(s) > 0; });
}
}  // namespace

class ExampleListFamiliesTest : public DriveTest {
protected:
    std::string Folder(const std::string& name) { return GetFile("c/ZAREL/DEMO/" + name); }

    // Checks one list and its record file and returns the listed symbols.
    Symbols CheckList(const std::string& list, const std::string& record) {
        const std::string listBytes = Folder(list), recordBytes = Folder(record);
        for (const std::string* bytes : {&listBytes, &recordBytes}) {
            EXPECT_EQ(bytes->find("nan"), std::string::npos) << list;
            EXPECT_EQ(bytes->find("inf"), std::string::npos) << list;
        }
        const std::vector<std::string> symbols = Lines(listBytes);
        const std::vector<std::string> lines = Lines(recordBytes);
        EXPECT_EQ(lines.size(), symbols.size() * 11) << record;
        // In master-list order, each stock at most once.
        size_t next = 1;
        for (const std::string& symbol : symbols) {
            size_t at = next;
            while (at <= size_t(S.StockCount) && S.MasterSymbol[at] != symbol) ++at;
            EXPECT_LE(at, size_t(S.StockCount)) << list << ": " << symbol << " out of order or twice";
            next = at + 1;
        }
        for (size_t r = 0; r < symbols.size() && (r + 1) * 11 <= lines.size(); ++r) {
            const size_t at = r * 11;
            EXPECT_EQ(lines[at], symbols[r]) << record;
            for (size_t k = 1; k <= 8; ++k) {
                if (k == 6 && lines[at + k].empty()) continue;  // AI/200 Empty
                EXPECT_TRUE(std::regex_match(lines[at + k], kNumberLine)) << record << " line " << k + 1;
            }
            for (size_t k = 3; k <= 5; ++k) {  // the three range positions as fractions
                const double pct = LeadingNumber(lines[at + k]);
                EXPECT_TRUE(pct >= 0 && pct <= 1) << record << " " << lines[at + k];
            }
            EXPECT_EQ(lines[at + 9], "") << record;
            EXPECT_EQ(lines[at + 10], "") << record;
        }
        return Symbols(symbols.begin(), symbols.end());
    }
};

TEST_F(ExampleListFamiliesTest, ListsOfEveryStockAreWellFormedAndAgree) {
    ASSERT_TRUE(fs::exists(kExampleFolder)) << kExampleFolder;
    for (const auto& e : fs::directory_iterator(kExampleFolder)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        PutFile("c/ZAREL/DEMO/" + e.path().filename().string(), ss.str());
    }
    // The stock pass without the end of the folder.
    S.StockFolder = "C:\\ZAREL\\DEMO";
    ReadMasterList();
    ReadDjiHistory();
    ASSERT_EQ(S.StockCount, 45);
    for (int i = 1; i <= 45; ++i) {
        S.StockIndex = i;
        S.Symbol = S.MasterSymbol[size_t(i)];
        S.FirstPipelineStock = i == 1;
        ReadStockHistory();
        ASSERT_EQ(S.StockDaysRead, 265) << S.Symbol;
        RunStockPipeline();
    }

    std::map<std::string, Symbols> listed;
    for (const char* name : kOpenClose) listed[name] = CheckList(std::string(name) + ".txt", std::string(name) + ".res");
    for (const char* name : kRelStr) listed[name] = CheckList(std::string(name) + ".txt", std::string(name) + ".res");
    for (const auto& [list, record] : kAbAs) listed[list] = CheckList(list, record);

    // Lists that imply one another.
    auto both = [&](const char* a, const char* b) {
        Symbols out;
        for (const std::string& s : listed[a])
            if (listed[b].count(s)) out.insert(s);
        return out;
    };
    EXPECT_TRUE(Contains(both("opennh", "closenh"), listed["twonh"]));
    EXPECT_TRUE(Contains(both("twonh", "tttnh"), listed["threenh"]));
    EXPECT_TRUE(Contains(both("riseopen", "riseclos"), listed["bothup"]));
    EXPECT_TRUE(Contains(both("fallopen", "fallclos"), listed["bothdown"]));
    for (const char* up : {"RELSTR1", "RELSTR3", "RELSTRAR"}) EXPECT_TRUE(Contains(listed["RELSTRUP"], listed[up]));
    for (const char* dn : {"RELSTR2", "RELSTR4", "RELSTRBF"}) EXPECT_TRUE(Contains(listed["RELSTRDN"], listed[dn]));
    for (auto [a, b] : {std::pair{"RELSTRUP", "RELSTRDN"}, {"riseopen", "fallopen"}, {"riseclos", "fallclos"},
                        {"almostnh", "almostnl"}, {"obvatnh", "obvatnl"}, {"uppcta53", "uppctb38"}})
        EXPECT_TRUE(Disjoint(listed[a], listed[b])) << a << " " << b;
    EXPECT_FALSE(listed["RELSTRUP"].empty());
    EXPECT_FALSE(listed["RELSTRDN"].empty());

    // The status records give each stock's share of up days in percent with
    // one decimal; away from the rounding, it decides the up-day lists.
    const std::vector<std::string> status = Lines(Folder("zarel99.res"));
    ASSERT_EQ(status.size(), 45u * 4);
    int above = 0;
    for (size_t r = 0; r < status.size(); r += 4) {
        const std::string& symbol = status[r];
        const double pct = LeadingNumber(status[r + 1]);
        if (pct > 53.05) { EXPECT_TRUE(listed["uppcta53"].count(symbol)) << symbol << pct; }
        if (pct < 52.95) { EXPECT_FALSE(listed["uppcta53"].count(symbol)) << symbol << pct; }
        if (pct < 37.95) { EXPECT_TRUE(listed["uppctb38"].count(symbol)) << symbol << pct; }
        if (pct > 38.05) { EXPECT_FALSE(listed["uppctb38"].count(symbol)) << symbol << pct; }
        above += pct > 53.05;
    }
    EXPECT_GT(above, 0);
}
