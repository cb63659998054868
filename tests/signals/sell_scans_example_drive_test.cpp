// Every sell scan over every stock of the example folder, read by the
// program's own readers after the series step: every hit handed to the
// recorder (also those too old to be listed) stays inside its scan's days, no
// scan changes the series it reads, and the rebuilt OBV is the series step's
// plus the first volume.
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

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

class SellScansExampleDriveTest : public SellScanTest {};

TEST_F(SellScansExampleDriveTest, EveryScanOverEveryStock) {
    ASSERT_TRUE(std::filesystem::exists(kExampleFolder)) << kExampleFolder;
    std::filesystem::create_directories(root_ / "c/ZAREL");
    std::filesystem::copy(kExampleFolder, root_ / "c/ZAREL/T");
    S.StockFolder = "C:\\ZAREL\\T";
    ReadMasterList();
    ReadDjiHistory();
    ASSERT_EQ(S.StockCount, 45);

    std::map<std::string, int> hitsPerLabel;
    for (int s = 1; s <= S.StockCount; ++s) {
        S.Symbol = S.MasterSymbol[s];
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
    EXPECT_GT(hitsPerLabel.size(), 8u) << "most scans find something in 45 real histories";
}

}  // namespace
