// Every sell scan over every stock of the example folder, read by the
// program's own readers after the series step: the hits stay inside each
// scan's days, the lists and "ALLSIG.RES" are well formed and hold no NaN or
// infinity, and the rebuilt OBV is the series step's plus the first volume.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "flags/flags.h"
#include "run/run.h"
#include "sell_scan_fixture.h"

namespace {

const std::filesystem::path kExampleFolder =
    std::filesystem::path(__FILE__).parent_path() / "../../example-drive/c/ZAREL/DEMO";

// The sell scans in the dispatcher's order, with the first day each label can
// be recorded on.
const SignalScanCall kSellScans[] = {
    ScanS4Ma30WkBreakdown,      ScanS24VolumeClimax,        ScanS25AverageTurnDown,
    ScanS26ObvAverageTurnDown,  ScanS27Ip21AverageBelowZero, ScanS29Ma50Break,
    ScanS1ResistanceTests,      ScanS2OverboughtNewHigh,    ScanS3RallyToFallingMa50,
    ScanS5SupportBreak,         ScanS6ReversalOnVolume,     ScanS7FallingMa30WkRetest,
    ScanS7FallingMa30WkBreak,   ScanS8BearishDivergence,    ScanS9WeakHighs,
    ScanS10TripleLow,           ScanS12ItrsBreakdown,       ScanS14Distribution,
    ScanS15Ma30WkBreak,         ScanS16Ma21CrossesDownMa30Wk, ScanS18GapDownWeakClose,
};
const std::map<std::string, int> kFirstDay = {
    {"S1", 51},  {"S2", 50},   {"S3", 76},   {"S4", 170},  {"S5", 66},   {"S6", 22},   {"S7", 150},
    {"S8", 51},  {"S9", 22},   {"S10", 130}, {"S12", 76},  {"S14", 50},  {"S15", 230}, {"S16", 152},
    {"S18", 50}, {"S24", 101}, {"S25", 101}, {"S26", 100}, {"S27", 100}, {"S29", 60},
};

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "line without CR LF";
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

const std::regex kNumberLine(R"(^[ -](\d+(\.\d+)?|\.\d+)(E[+-]\d+)? $)");
const std::regex kDateLine(R"(^ \d+/ \d+/ \d{4}$)");

class SellScansExampleDriveTest : public SellScanTest {};

TEST_F(SellScansExampleDriveTest, EveryScanOverEveryStock) {
    ASSERT_TRUE(std::filesystem::exists(kExampleFolder)) << kExampleFolder;
    std::set<std::string> inputs;
    std::filesystem::create_directories(root_ / "c/ZAREL");
    std::filesystem::copy(kExampleFolder, root_ / "c/ZAREL/T");
    MakeDir("c/ZAREL/T");
    for (const auto& e : std::filesystem::directory_iterator(kExampleFolder)) inputs.insert(e.path().filename().string());
    S.StockFolder = "C:\\ZAREL\\T";
    ReadMasterList();
    ReadDjiHistory();
    inputs.insert("allstks.txt");
    ASSERT_EQ(S.StockCount, 45);

    std::set<std::string> symbols;
    int today = 0, recent = 0;
    std::map<std::string, int> hitsPerLabel;
    for (int s = 1; s <= S.StockCount; ++s) {
        S.Symbol = S.MasterSymbol[s];
        symbols.insert(S.Symbol);
        ReadStockHistory();
        const int n = S.DayCount;
        ASSERT_TRUE(n >= 199 && n <= 270) << S.Symbol;
        ComputeSeriesAndWriteCoreLists();
        // Series step values before the scans: the OBV of the series step,
        // and the inputs that no scan may change.
        const DaySeries seriesObv = S.Obv;
        const DaySeries close = S.Close, ipa = S.Ipa, ip21 = S.Ip21, ma50 = S.Ma50;
        if (S.Symbol.size() < 4) S.SymbolBandUp = 0.08;
        else if (S.Symbol.size() <= 5) S.SymbolBandUp = 0.12;
        S.SignalLookback = 1;

        hits.clear();
        for (const SignalScanCall& scan : kSellScans) scan();

        for (const auto& [label, day] : hits) {
            ASSERT_TRUE(kFirstDay.count(label)) << label;
            EXPECT_GE(day, kFirstDay.at(label)) << S.Symbol << " " << label;
            EXPECT_LE(day, n) << S.Symbol << " " << label;
            ++hitsPerLabel[label];
            if (day == n) ++today;
            else if (day >= n - 5) ++recent;
        }
        for (int d = 1; d <= n; ++d) {
            EXPECT_EQ(S.Obv[d], seriesObv[d] + S.Volume[1]) << S.Symbol << " day " << d;
            EXPECT_EQ(S.Close[d], close[d]);
            EXPECT_EQ(S.Ipa[d], ipa[d]);
            EXPECT_EQ(S.Ip21[d], ip21[d]);
            EXPECT_EQ(S.Ma50[d], ma50[d]);
        }
        for (const DaySeries* series : {&S.Obv, &S.StochPctD, &S.StochLowestLow, &S.StochHighestHigh})
            for (int d = 0; d <= 272; ++d) ASSERT_TRUE(std::isfinite((*series)[d])) << S.Symbol << " day " << d;
        for (int d = 20; d <= n; ++d) {
            EXPECT_GE(S.StochPctD[d], 0) << S.Symbol << " day " << d;
            EXPECT_EQ(S.StochPctD[d], std::floor(S.StochPctD[d] * 10 + 0.5) / 10) << "one decimal";
        }
    }
    EXPECT_EQ(hitsPerLabel.count("S25"), 0u);
    EXPECT_GT(hitsPerLabel.size(), 8u) << "most scans find something in 45 real histories";

    // Every file written: no NaN or infinity in any spelling.
    int listLines = 0, recentLines = 0;
    size_t records = 0;
    FlushAllFiles();
    for (const auto& e : std::filesystem::directory_iterator(root_ / "c/ZAREL/T")) {
        const std::string name = e.path().filename().string();
        if (inputs.count(name)) continue;
        std::string bytes = GetFile("c/ZAREL/T/" + name);
        std::string lower = bytes;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(lower.find("nan"), std::string::npos) << name;
        EXPECT_EQ(lower.find("inf"), std::string::npos) << name;

        const bool recentList = name.starts_with("histS");
        const std::string label = recentList ? name.substr(4, name.size() - 8) : name.substr(0, name.size() - 4);
        if (name == "ALLSIG.RES") {
            const std::vector<std::string> lines = Lines(bytes);
            ASSERT_EQ(lines.size() % 9, 0u);
            records = lines.size() / 9;
            for (size_t r = 0; r < lines.size(); r += 9) {
                EXPECT_TRUE(symbols.count(lines[r])) << lines[r];
                EXPECT_TRUE(kFirstDay.count(lines[r + 1])) << lines[r + 1];
                for (size_t k = 2; k <= 7; ++k) {
                    if ((k == 4 || k == 6) && lines[r + k].empty()) continue;  // AI/200, close/Ma50
                    EXPECT_TRUE(std::regex_match(lines[r + k], kNumberLine)) << "'" << lines[r + k] << "'";
                }
                EXPECT_TRUE(std::regex_match(lines[r + 8], kDateLine)) << lines[r + 8];
            }
        } else if (name.ends_with(".txt") && kFirstDay.count(label)) {
            for (const std::string& line : Lines(bytes)) {
                EXPECT_TRUE(symbols.count(line)) << name << ": " << line;
                ++(recentList ? recentLines : listLines);
            }
        }
    }
    EXPECT_EQ(size_t(today), records);
    EXPECT_EQ(today, listLines);
    EXPECT_EQ(recent, recentLines);
}

}  // namespace
