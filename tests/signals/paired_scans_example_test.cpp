// The paired scans over the real histories of the example drive: what they
// compute stays finite, and every file they leave is a list of the folder's
// symbols or hit records without a NaN or an infinity.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "flags/flags.h"
#include "paired_scan_fixture.h"
#include "run/run.h"
#include "signals/paired_scans.h"
#include "signals/scans.h"

namespace {

// The example folder is found from this source file's own path, so the test does not depend on the
// working directory.
const std::filesystem::path kExampleFolder =
    std::filesystem::path(__FILE__).parent_path() / "../../example-drive/c/ZAREL/DEMO";

// Lowering the bytes lets the searches below catch "NaN", "nan", "INF" and "Infinity" alike; the
// cast to unsigned char keeps std::tolower defined for bytes above 127.
std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// True when every element is finite, and also for an empty series.
bool AllFinite(const WorkSeries& x) {
    return std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); });
}

// The paired scans as the dispatcher calls them, in its order.
void RunPairedScans() {
    // Each pair runs its side 2 call before its side 1 call, and the RSI divergence runs only side
    // 2.
    ScanB35S35CciReversal(2);
    ScanB35S35CciReversal(1);
    ScanB32S32RsiDivergence(2);
    ScanB33S33Ma21CrossMa50(2);
    ScanB33S33Ma21CrossMa50(1);
    ScanB34S34Ip21AverageHook(2);
    ScanB34S34Ip21AverageHook(1);
    ScanB30S30RangeDivergence(2);
    ScanB30S30RangeDivergence(1);
    ScanB36S36RegressionBandTouch(2);
    ScanB36S36RegressionBandTouch(1);
    ScanB37S37RegressionBandBreak(2);
    ScanB37S37RegressionBandBreak(1);
}

}  // namespace

class PairedScansExampleTest : public PairedScanTest {};

TEST_F(PairedScansExampleTest, RealHistoriesGiveWellFormedListsAndRecords) {
    ASSERT_TRUE(std::filesystem::exists(kExampleFolder)) << kExampleFolder;
    std::filesystem::copy(kExampleFolder, root_ / "c/ZAREL");
    ResetFileLayer();
    // Names present before the scans, so the check after them reads only files the pipeline wrote.
    std::set<std::string> inputs;
    for (const auto& e : std::filesystem::directory_iterator(root_ / "c/ZAREL"))
        inputs.insert(e.path().filename().string());

    ReadMasterList();
    ReadDjiHistory();
    // These counts pin the example data (45 stocks of 265 days), so a changed drive fails here and
    // not in a scan.
    ASSERT_EQ(S.StockCount, 45);
    std::set<std::string> symbols;
    for (int i = 1; i <= S.StockCount; ++i) {
        S.Symbol = S.MasterSymbol[i];
        symbols.insert(S.Symbol);
        ReadStockHistory();
        ASSERT_EQ(S.StockDaysRead, 265) << S.Symbol;
        // Per-stock state must be set before the series step; only stock 1 is marked first.
        S.StockIndex = i;
        S.FirstPipelineStock = i == 1;
        ComputeSeriesAndWriteCoreLists();
        S.SignalLookback = 1;
        // Symbols under four characters get bands of .08 and -.08; longer ones get .12 and -.88
        // (for example "ABC" gets .08, "ABCD" gets .12).
        S.SymbolBandUp = S.Symbol.size() < 4 ? 0.08 : 0.12;
        S.SymbolBandDown = S.Symbol.size() < 4 ? -0.08 : -0.88;

        EXPECT_TRUE(AllFinite(ComputeRsi14())) << S.Symbol;
        EXPECT_TRUE(AllFinite(ComputeCci13())) << S.Symbol;
        const RegressionChannel ch = ComputeRegressionChannel(true);
        EXPECT_TRUE(ch.Defined) << S.Symbol;
        // The band must be positive, not just finite.
        EXPECT_TRUE(AllFinite(ch.Line) && std::isfinite(ch.Band) && ch.Band > 0) << S.Symbol;
        RunPairedScans();
    }

    const std::set<std::string> labels = {"B30", "S30", "B32", "S32", "B33", "S33", "B34", "S34",
                                          "B35", "S35", "B36", "S36", "B37", "S37"};
    std::map<std::string, int> listLines;
    for (const auto& e : std::filesystem::directory_iterator(root_ / "c/ZAREL")) {
        const std::string name = e.path().filename().string();
        if (inputs.count(name)) continue;
        const std::string bytes = GetFile("c/ZAREL/" + name);
        const std::string lower = Lower(bytes);
        EXPECT_EQ(lower.find("nan"), std::string::npos) << name;
        EXPECT_EQ(lower.find("inf"), std::string::npos) << name;
        // Drops the four-character extension and a leading "hist": "histB30.txt" gives stem "B30",
        // and "S35.txt" gives "S35".
        std::string stem = name.substr(0, name.size() - 4);
        if (stem.rfind("hist", 0) == 0) stem = stem.substr(4);
        const bool signalList = labels.count(stem) && name.size() > 4 && name.substr(name.size() - 4) == ".txt";
        if (!signalList && name != "specials.txt" && name != "specialb.txt") continue;
        // A list: one symbol of the folder per line.
        size_t at = 0;
        // Every line, including the last, must end in CRLF; a line without one stops the case at
        // the assert below.
        while (at < bytes.size()) {
            const size_t end = bytes.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << name;
            EXPECT_TRUE(symbols.count(bytes.substr(at, end - at))) << name;
            ++listLines[name];
            at = end + 2;
        }
    }
    // Each record in "ALLSIG.RES" carries one of the labels, and each
    // matches a line of that label's list of today's hits.
    std::map<std::string, int> records;
    // The fixture joins the labels with blanks, and the stream splits them back.
    std::istringstream recordLabels(RecordLabels());
    for (std::string label; recordLabels >> label;) {
        EXPECT_TRUE(labels.count(label)) << label;
        ++records[label];
    }
    // A label with no records and no list compares 0 with 0, since the maps default missing keys
    // to zero.
    for (const std::string& label : labels) EXPECT_EQ(records[label], listLines[label + ".txt"]) << label;
    int lines = 0;
    for (const auto& entry : listLines) lines += entry.second;
    // Across all lists, at least one line must exist.
    EXPECT_GT(lines, 0) << "the scans found nothing on 45 real histories";
}
