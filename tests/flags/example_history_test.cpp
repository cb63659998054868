// The series step over the real histories of the example folder: every list
// and record it writes has the list and record layout, and no value it prints
// or keeps is out of range, infinite or NaN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "flags/flags.h"
#include "shared/fields.h"
#include "stock_fixture.h"

namespace {
const std::filesystem::path kExampleFolder =
    std::filesystem::path(__FILE__).parent_path() / "../../example-drive/c/ZAREL/DEMO";

std::string ReadHostFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Volume, open, high, low and close of one day; false at the end of the file.
bool ReadRecord(FieldReader& in, double (&f)[5]) {
    for (double& x : f) {
        const auto v = in.NextNumber();
        if (!v) return false;
        x = *v;
    }
    return true;
}

const std::regex kNumberLine(R"(^[ -](\d+(\.\d+)?|\.\d+)(E[+-]\d+)? $)");
}  // namespace

class ExampleHistoryTest : public StockTest {
protected:
    // Copies the example folder's master list, DJI history and the stock
    // histories into the test drive.
    std::vector<std::string> CopyExampleFolder() {
        for (const auto& e : std::filesystem::directory_iterator(kExampleFolder))
            PutFile("c/ZAREL/T/" + e.path().filename().string(), ReadHostFile(e.path()));
        FieldReader master("C:\\ZAREL\\T\\masterl.txt");
        std::vector<std::string> symbols;
        const int count = int(master.NextNumber().value_or(0));
        for (int i = 0; i < count; ++i) {
            symbols.push_back(master.Next().value_or(""));
            for (int k = 0; k < 8; ++k) master.Next();
        }
        return symbols;
    }

    // The DJI's 49-day change, as the DJI reader forms it.
    void LoadDjiChange() {
        FieldReader dji("C:\\ZAREL\\T\\dji.txt");
        DaySeries close;
        int n = 0;
        double f[5];
        while (n < 271 && ReadRecord(dji, f)) close[++n] = f[4];
        for (int d = 52; d <= n; ++d) S.DjiChange[d] = (close[d] - close[d - 49]) / close[d - 49];
    }

    // One stock's history, repaired as the history reader repairs it.
    void LoadHistory(const std::string& symbol) {
        S.StockFolder = "C:\\ZAREL\\T";
        S.Symbol = symbol;
        FieldReader in("C:\\ZAREL\\T\\" + symbol + ".txt");
        int n = 0;
        double f[5];
        while (n < 272 && ReadRecord(in, f)) {
            Bar b{f[0], f[2], f[3], f[4]};
            if (b.low == 0) b.low = 0.000001;
            if (b.high == 0) b.high = 0.000001;
            if (b.close == 0) b.close = 0.000001;
            if (b.volume < 1) b.volume = 1;
            if (b.high == b.low) b.high = b.low + 0.0001;
            SetDay(++n, b);
        }
        S.DayCount = n;
    }
};

TEST_F(ExampleHistoryTest, ListsAndRecordsOfEveryStockAreWellFormed) {
    ASSERT_TRUE(std::filesystem::exists(kExampleFolder)) << kExampleFolder;
    const std::vector<std::string> symbols = CopyExampleFolder();
    ASSERT_EQ(symbols.size(), 45u);
    const std::set<std::string> inputs = FolderFiles();

    LoadDjiChange();
    for (const std::string& symbol : symbols) {
        LoadHistory(symbol);
        ASSERT_EQ(S.DayCount, 265) << symbol;
        ComputeSeriesAndWriteCoreLists();
        const int n = S.DayCount;
        for (const DaySeries* s : {&S.Ma21, &S.Ma50, &S.Ma30Wk, &S.Ma200, &S.Obv, &S.Ipa, &S.Ip21, &S.Op21,
                                   &S.KoviLine, &S.Itrs, &S.ItrsCopy, &S.IpaOsc, &S.IpaOscCopy, &S.VolumeMa50,
                                   &S.StochPctD})
            for (int d = 0; d <= 272; ++d) ASSERT_TRUE(std::isfinite((*s)[d])) << symbol << " day " << d;
        for (double pct : {double(S.PricePct), double(S.ObvPct), double(S.IpaPct), S.PctD5Today, S.PctK5Today,
                           S.PctK5Yesterday, S.PctK20Today}) {
            EXPECT_GE(pct, 0) << symbol;
            EXPECT_LE(pct, 100) << symbol;
        }
        EXPECT_LE(double(S.Ai200), 200) << symbol;
        EXPECT_LE(double(S.Ai50), 50) << symbol;
        EXPECT_TRUE(S.Ai200.empty() || S.Ai200 >= 1) << symbol;
        EXPECT_EQ(S.Ip21[n], std::round(S.Ip21[n] * 100) / 100) << symbol;
    }

    const std::set<std::string> known = {
        "itrsposi.txt", "itrsnega.txt", "arop21ma.txt", "bfop21ma.txt", "op21bull.txt", "op21bear.txt",
        "ncsell.txt",   "ncbuy.txt",    "ip21ov25.txt", "ip21un25.txt", "ipunzero.txt", "ipabzero.txt",
        "ip21ov20.txt", "ip21un20.txt", "koviup.txt",   "kovidn.txt",   "ipovkovi.txt", "ipunkovi.txt",
        "ipcrabko.txt", "ipcrunko.txt", "bohv.txt",     "newhip.txt",   "newlip.txt",   "ipov60.txt",
        "arop21ma.res", "bfop21ma.res", "op21bull.res", "op21bear.res", "ncsell.res",   "ncbuy.res",
        "bohv.res"};
    std::map<std::string, std::vector<std::string>> lists;  // lower-case base name -> symbols
    int written = 0;
    for (const std::string& name : FolderFiles()) {
        if (inputs.count(name)) continue;
        ++written;
        const std::string lower = Lower(name);
        EXPECT_TRUE(known.count(lower)) << name;
        const std::string bytes = Folder(name);
        EXPECT_EQ(bytes.find("nan"), std::string::npos) << name;
        EXPECT_EQ(bytes.find("inf"), std::string::npos) << name;
        const std::vector<std::string> lines = CrlfLines(bytes);
        const std::string base = lower.substr(0, lower.size() - 4);
        if (lower.ends_with(".txt")) {
            // One line per stock that passed: a known symbol, at most once,
            // in the order of the master list.
            size_t pos = 0;
            for (const std::string& line : lines) {
                auto it = std::find(symbols.begin() + long(pos), symbols.end(), line);
                ASSERT_NE(it, symbols.end()) << name << ": " << line;
                pos = size_t(it - symbols.begin()) + 1;
            }
            lists[base] = lines;
            continue;
        }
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
            EXPECT_LE(ip21.size() - std::min(ip21.size(), ip21.find('.')), 5u) << name << ": 3 decimals at most";
            EXPECT_EQ(lines[r + 9], "") << name;
            EXPECT_EQ(lines[r + 10], "") << name;
        }
    }
    EXPECT_GT(written, 10);
    // Each record file goes with its list: one record per list line, same symbols.
    for (const std::string& name : FolderFiles()) {
        const std::string lower = Lower(name);
        if (!lower.ends_with(".res") || inputs.count(name)) continue;
        const std::vector<std::string> lines = CrlfLines(Folder(name));
        const std::vector<std::string>& list = lists[lower.substr(0, lower.size() - 4)];
        ASSERT_EQ(list.size() * 11, lines.size()) << name;
        for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(lines[i * 11], list[i]) << name;
    }
}
