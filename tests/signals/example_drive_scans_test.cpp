// The signal dispatcher over the real histories of the example folder: each
// stock read by the program's own readers, its series computed, the signal
// settings set, then every scan run.  Every list holds known symbols, every
// record of "ALLSIG.RES" and of the B24 record file has its layout, and no
// file holds a NaN or an infinity.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "flags/flags.h"
#include "crlf_lines.h"
#include "run/run.h"
#include "signals/signals.h"
#include "test_support.h"

namespace {

const std::filesystem::path kExampleFolder =
    std::filesystem::path(__FILE__).parent_path() / "../../example-drive/c/ZAREL/DEMO";

const std::regex kNumberLine(R"(^[ -](\d+(\.\d+)?|\.\d+)(E[+-]\d+)? $)");

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class ExampleDriveScansTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        MakeDir("c/halvoran");
        for (const auto& e : std::filesystem::directory_iterator(kExampleFolder)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            PutFile("c/ZAREL/DEMO/" + e.path().filename().string(), bytes.str());
            inputs_.insert(e.path().filename().string());
        }
        S.StockFolder = "C:\\ZAREL\\DEMO";
    }

    // The pipeline's steps up to the dispatcher that the scans depend on.
    static void RunStock(const std::string& symbol) {
        S.Symbol = symbol;
        ReadStockHistory();
        ComputeSeriesAndWriteCoreLists();
        S.SignalLookback = 1;
        if (symbol.size() < 4) {
            S.SymbolBandUp = 0.08;
            S.SymbolBandDown = -0.08;
        } else if (symbol.size() <= 5) {
            S.SymbolBandUp = 0.12;
            S.SymbolBandDown = -0.88;
        }
        RunSignalScans();
    }

    std::set<std::string> inputs_;
};

TEST_F(ExampleDriveScansTest, EveryFileIsWellFormedAndFinite) {
    ASSERT_TRUE(std::filesystem::exists(kExampleFolder)) << kExampleFolder;
    ReadMasterList();
    ReadDjiHistory();
    std::vector<std::string> symbols;
    for (int i = 1; i <= S.StockCount; ++i) symbols.push_back(S.MasterSymbol[i]);
    ASSERT_EQ(symbols.size(), 45u);
    for (const std::string& symbol : symbols) {
        RunStock(symbol);
        ASSERT_EQ(S.DayCount, 265) << symbol;
    }
    const auto known = [&](const std::string& line) {
        return std::find(symbols.begin(), symbols.end(), line) != symbols.end();
    };

    std::set<std::string> labelsListed;
    size_t listLines = 0;
    for (const auto& e : std::filesystem::directory_iterator(root_ / "c/ZAREL/DEMO")) {
        const std::string name = e.path().filename().string();
        if (inputs_.count(name)) continue;
        const std::string bytes = GetFile("c/ZAREL/DEMO/" + name);
        EXPECT_EQ(Lower(bytes).find("nan"), std::string::npos) << name;
        EXPECT_EQ(Lower(bytes).find("inf"), std::string::npos) << name;
        const std::vector<std::string> lines = Lines(bytes);
        static const std::regex kSignalList(R"(^(hist)?[BS]\d+\.txt$)");
        if (std::regex_match(name, kSignalList)) {
            labelsListed.insert(name);
            listLines += lines.size();
            for (const std::string& line : lines) EXPECT_TRUE(known(line)) << name << ": " << line;
        }
        if (name != "ALLSIG.RES") continue;
        ASSERT_EQ(lines.size() % 9, 0u);
        for (size_t r = 0; r < lines.size(); r += 9) {
            EXPECT_TRUE(known(lines[r])) << lines[r];
            EXPECT_TRUE(std::regex_match(lines[r + 1], std::regex(R"([BS]\d+)"))) << lines[r + 1];
            for (size_t k = 2; k <= 7; ++k) {
                if ((k == 4 || k == 6) && lines[r + k].empty()) continue;  // no AI/200 or no Ma50
                EXPECT_TRUE(std::regex_match(lines[r + k], kNumberLine)) << "record line " << k + 1 << ": '"
                                                                      << lines[r + k] << "'";
            }
            EXPECT_EQ(lines[r + 8].substr(0, 1), " ");
        }
    }
    // The example folder's 45 stocks give hits of several scans.
    EXPECT_GE(labelsListed.size(), 5u);
    EXPECT_GE(listLines, 20u);

    // The B24 record file: six-line records of known symbols, a date line and
    // four numbers.  (No example stock has IP21 above .45, so it stays empty.)
    const std::string bulge = GetFile("c/halvoran/B24BULG.txt");
    EXPECT_EQ(Lower(bulge).find("nan"), std::string::npos);
    EXPECT_EQ(Lower(bulge).find("inf"), std::string::npos);
    const std::vector<std::string> lines = Lines(bulge);
    ASSERT_EQ(lines.size() % 6, 0u);
    for (size_t r = 0; r < lines.size(); r += 6) {
        EXPECT_TRUE(known(lines[r])) << lines[r];
        EXPECT_TRUE(std::regex_match(lines[r + 1], std::regex(R"(\d+/\d+/ \d{4} )"))) << lines[r + 1];
        for (size_t k = 2; k <= 5; ++k)
            EXPECT_TRUE(std::regex_match(lines[r + k], kNumberLine)) << "B24 line " << k + 1 << ": " << lines[r + k];
    }
}

}  // namespace
