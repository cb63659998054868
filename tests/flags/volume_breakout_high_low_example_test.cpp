// The high-volume, break-out possibility and new-high/new-low lists over the
// real histories of the example folder.  Each pass runs every stock through
// the whole per-stock pipeline with its history cut after one day (every
// second day from 265 back to 201), so that many days stand as "today": the
// lists and records are well formed, no number in them is infinite or NaN,
// and the lists agree with each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "run/run.h"
#include "crlf_lines.h"
#include "shared/price_windows.h"
#include "stock_fixture.h"

namespace {
const std::filesystem::path kExampleFolder =
    std::filesystem::path(__FILE__).parent_path() / "../../example-drive/c/ZAREL/DEMO";

// The lists of these steps, lower case, and whether each keeps 11-line records.
const std::map<std::string, bool> kLists = {
    {"hivol250", false}, {"hivol50", true}, {"recdvol", false}, {"bop1", true},    {"bop2", true},
    {"bop3", true},      {"bop4", true},    {"bdop1", true},    {"bdop2", true},   {"bdop3", false},
    {"newhigh", true},   {"newlow", true},  {"nhobvok", true},  {"nlobvok", true}, {"nhconf", true},
    {"nlconf", true},    {"nhobvnc", true}, {"nlobvnc", true}};

const std::string kNumber = R"([ -](\d+(\.\d+)?|\.\d+)(E[+-]\d+)? )";
const std::regex kNumberLine("^" + kNumber + "$");
const std::regex kBreakdownNote("^(\\S+) Break down possibiity, OBV & IPA making new lows " + kNumber + " " +
                                kNumber + "/" + kNumber + "/ \\d{4} $");
}  // namespace

class VolumeBreakoutHighLowExampleTest : public StockTest {
protected:
    // Copies the example folder into the test drive and reads its master list
    // and DJI history.
    std::vector<std::string> LoadExampleFolder() {
        for (const auto& e : std::filesystem::directory_iterator(kExampleFolder)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            PutFile("c/ZAREL/T/" + e.path().filename().string(), bytes.str());
        }
        S.StockFolder = "C:\\ZAREL\\T";
        ReadMasterList();
        ReadDjiHistory();
        std::vector<std::string> symbols;
        for (int i = 1; i <= S.StockCount; ++i) symbols.push_back(S.MasterSymbol[size_t(i)]);
        return symbols;
    }

    // Runs every stock through the pipeline with its history cut after day
    // `last`, as a shorter history file would read.
    void RunFolderUpTo(int last) {
        bool first = true;
        for (S.StockIndex = 1; S.StockIndex <= S.StockCount; ++S.StockIndex) {
            S.Symbol = S.MasterSymbol[size_t(S.StockIndex)];
            ReadStockHistory();
            ASSERT_EQ(S.StockDaysRead, 265) << S.Symbol;
            {
                LowsAndHighsWriter prices;
                for (DaySeries* s : {&S.Volume, &S.Open, &prices.High, &prices.Low, &S.Close, &S.DailyAccum, &S.Ipa})
                    s->clear(last + 1, 272);
            }
            S.DayCount = S.StockDaysRead = last;
            S.FirstPipelineStock = first;
            first = false;
            RunStockPipeline();
        }
    }

    // The lines of this pass's list and record files (lower-case list name),
    // which are then deleted for the next pass.
    void TakeFiles(std::map<std::string, std::vector<std::string>>& lists,
                   std::map<std::string, std::vector<std::string>>& records) {
        for (const std::string& name : FolderFiles()) {
            std::string lower = name;
            for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
            const std::string base = lower.substr(0, lower.find('.'));
            if (!kLists.count(base)) continue;
            const std::string bytes = Folder(name);
            EXPECT_EQ(bytes.find("nan"), std::string::npos) << name;
            EXPECT_EQ(bytes.find("inf"), std::string::npos) << name;
            (lower.ends_with(".txt") ? lists : records)[base] = Lines(bytes);
            std::filesystem::remove(root_ / "c/ZAREL/T" / name);
        }
        ResetFileLayer();
    }
};

TEST_F(VolumeBreakoutHighLowExampleTest, ListsOverTheExampleFolder) {
    ASSERT_TRUE(std::filesystem::exists(kExampleFolder)) << kExampleFolder;
    const std::vector<std::string> symbols = LoadExampleFolder();
    ASSERT_EQ(symbols.size(), 45u);

    size_t listed = 0;
    for (int last = 265; last >= 200; last -= 2) {
        RunFolderUpTo(last);
        std::map<std::string, std::vector<std::string>> lists, records;
        TakeFiles(lists, records);
        for (const auto& [base, keepsRecords] : kLists) {
            const std::vector<std::string>& list = lists[base];
            listed += list.size();
            // One line per listed stock, in the order of the master list.
            auto pos = symbols.begin();
            for (const std::string& line : list) {
                pos = std::find(pos, symbols.end(), line);
                ASSERT_NE(pos, symbols.end()) << base << ": " << line;
                ++pos;
            }
            const std::vector<std::string>& res = records[base];
            if (base == "bdop3") {
                ASSERT_EQ(res.size(), list.size()) << base;
                for (size_t i = 0; i < res.size(); ++i) {
                    std::smatch m;
                    ASSERT_TRUE(std::regex_match(res[i], m, kBreakdownNote)) << res[i];
                    EXPECT_EQ(m[1], list[i]);
                }
                continue;
            }
            ASSERT_EQ(res.size(), keepsRecords ? list.size() * 11 : 0) << base;
            for (size_t r = 0; r < res.size(); r += 11) {
                EXPECT_EQ(res[r], list[r / 11]) << base;
                for (size_t k = 1; k <= 8; ++k) {
                    if (k == 6 && res[r + k].empty()) continue;  // AI/200 Empty
                    EXPECT_TRUE(std::regex_match(res[r + k], kNumberLine)) << base << " line " << k + 1;
                }
                EXPECT_EQ(res[r + 9], "") << base;
                EXPECT_EQ(res[r + 10], "") << base;
            }
        }

        // Every new high (low) is either confirmed by OBV or not, and one
        // confirmed by the close/DJI ratio as well is also confirmed by OBV.
        for (const auto& [all, confirmed, unconfirmed] :
             {std::tuple{"newhigh", "nhobvok", "nhobvnc"}, std::tuple{"newlow", "nlobvok", "nlobvnc"}}) {
            std::vector<std::string> both = lists[confirmed];
            both.insert(both.end(), lists[unconfirmed].begin(), lists[unconfirmed].end());
            std::vector<std::string> sortedAll = lists[all];
            std::sort(both.begin(), both.end());
            std::sort(sortedAll.begin(), sortedAll.end());
            EXPECT_EQ(both, sortedAll) << all << " up to day " << last;
        }
        for (const auto& [byRatio, byObv] : {std::pair{"nhconf", "nhobvok"}, std::pair{"nlconf", "nlobvok"}})
            for (const std::string& s : lists[byRatio])
                EXPECT_EQ(std::count(lists[byObv].begin(), lists[byObv].end(), s), 1) << byRatio << " " << s;
        for (const std::string& s : lists["newhigh"])
            EXPECT_EQ(std::count(lists["newlow"].begin(), lists["newlow"].end(), s), 0) << s;
    }
    // The passes list about 125 entries in all (new highs most often).
    EXPECT_GT(listed, 50u);
}
