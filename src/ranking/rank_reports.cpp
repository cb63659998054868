// The rank reports "rank21.txt", "rank50.txt", "rank100.txt" and
// "rank250.txt" with their top lists, and the low lists of the 200-day report.
//
// Each report reads its price-change value file back, orders the records
// three times (by price change, OBV value and IP value, largest first), lists
// every stock in price-change order with its OBV and IP ranks and their
// differences to the price rank, marks the stocks whose three ranks agree in
// the top or bottom third, and writes the symbols at the head (and for the
// 200-day report the tail) of each order to the lists.  The four reports are
// one writer driven by a row each, named after the report's procedure; the
// end of the folder hands each row to the writer.
#include <array>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/window.h"
#include "ranking/ranking.h"
#include "ranking/record_order.h"
#include "ranking/result_files.h"
#include "shared/bounds.h"
#include "shared/fields.h"
#include "shared/numtext.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace {

constexpr const char* kHeader21First = " Price-Change           Stock            --------On-Balance Vol-------        --------Intra-Day-Volume-------";
constexpr const char* kHeader21Second = "RANK       Pct          Symbol           Pct.      RANK     Rank Diff.        Pct.        RANK    Rank Diff.";
constexpr const char* kHeaderFirst = "Price-Change         Stock            --------On-Balance Vol------        --------Intra-Day-Volume-------";
constexpr const char* kHeaderSecond = "RANK       Pct       Symbol           Pct.      RANK     Rank Diff.        Pct.        RANK    Rank Diff.";

}  // namespace

struct ListFile {
    const char* file = nullptr;       // nullptr: no list
    const char* deletedAs = nullptr;  // the name the old list is deleted under, when it differs
};

struct RankReport {
    const char* valueFile;
    int period;  // trading days back to the start of the period line
    const char* daysLine;
    const char* reportFile;
    const char* columnHeaderFirst;
    const char* columnHeaderSecond;
    std::array<ListFile, 3> topLists;  // by price change, OBV value, IP value
    std::array<ListFile, 3> lowLists;  // the same orders from the bottom
    bool checksSymbols;                // the 21-day report refuses symbols that read as a number
};

const RankReport WriteRankReport21{"r21vals.res",
                                   21,
                                   "<days elapsed = 21>",
                                   "rank21.txt",
                                   kHeader21First,
                                   kHeader21Second,
                                   {{{"toprel21.txt"}, {"topobv21.txt"}, {"topIP21.txt"}}},
                                   {},
                                   true};
const RankReport WriteRankReport50{"r50vals.res",
                                   50,
                                   "<days elapsed = 50>",
                                   "rank50.txt",
                                   kHeaderFirst,
                                   kHeaderSecond,
                                   {{{"toprel50.txt"}, {"topobv50.txt"}, {"topIP50.txt"}}},
                                   {},
                                   false};
const RankReport WriteRankReport100{"r100vals.res",
                                    100,
                                    "<days elapsed = 100>",
                                    "rank100.txt",
                                    kHeaderFirst,
                                    kHeaderSecond,
                                    {{{"topre100.txt"}, {"topob100.txt"}, {"topIP100.txt"}}},
                                    {},
                                    false};
// The report named for 250 days covers 200.
const RankReport WriteRankReport250{"r250vals.res",
                                    200,
                                    "<days elapsed = 200>",
                                    "rank250.txt",
                                    kHeaderFirst,
                                    kHeaderSecond,
                                    {{{"toprel.txt"}, {"topob250.txt"}, {"topIP250.txt"}}},
                                    {{{"lowrel.txt"}, {"lowob250.txt", "lowOB250.txt"}, {"vlowip21.txt"}}},
                                    false};

namespace {

// The records of one value file, by their position in the file (1..n).  The
// three values go to the shared ReportChange, ReportObvPct and ReportIp21.
// Position 0 is never filled: an order position that holds no record points
// there and shows an empty symbol and values of 0.
struct ValueRecords {
    int count = 0;
    std::vector<std::string> symbol = std::vector<std::string>(kMaxStocks + 1);
};

// The 21-day report's check: an empty symbol, or one whose leading characters
// form a number above 0 once every blank is dropped ("3ABC", " 1 2"), stops it.
bool SymbolRefused(const std::string& symbol) {
    if (symbol.empty()) return true;
    std::string packed;
    for (char c : symbol) {
        if (c != ' ' && c != '\t') packed += c;
    }
    return LeadingNumber(packed) > 0;
}

// Reads the value file's complete records into `records` and the shared value
// arrays, counting them in StockCount.  The count starts at 0 for every report,
// so a file that cannot be opened or holds no complete record gives an empty
// report, never the previous report's stocks.  False when the 21-day check
// refused a symbol.
bool ReadValueRecords(const RankReport& report, ValueRecords& records) {
    records.count = 0;
    S.StockCount = 0;
    FieldReader in(InStockFolder(report.valueFile));
    for (int i = 1; i <= kMaxStocks; ++i) {
        auto symbol = in.Next();
        if (!symbol) break;
        records.symbol[i] = *symbol;
        if (report.checksSymbols && SymbolRefused(*symbol)) {
            MsgBox("Computer Memory Inadequacy - Power Ranking Will Not Work");
            return false;
        }
        auto close = in.NextNumber();  // read past; the report does not show it
        if (!close) break;
        auto change = in.NextNumber();
        if (!change) break;
        auto obv = in.NextNumber();
        if (!obv) break;
        auto ip = in.NextNumber();
        if (!ip) break;
        S.ReportChange[i] = *change;
        S.ReportObvPct[i] = *obv;
        S.ReportIp21[i] = *ip;
        records.count = i;
        S.StockCount = i;
    }
    return true;
}

std::string PeriodLine(int start, int newest) {
    return "Based on period:" + DateText(S.DateMonth[start], S.DateDay[start], S.DateYear[start]) + " - " +
           DateText(S.DateMonth[newest], S.DateDay[newest], S.DateYear[newest]);
}

void WriteReportFile(const RankReport& report, const ValueRecords& records, const Order& byPrice, const Order& byObv,
                     const Order& byIp) {
    const int n = records.count;
    TextOut out = TextOut::Output(InStockFolder(report.reportFile));
    out.TextLine("Original ZAREL RANKING Program");
    out.TextLine("Price Change Rankings vs. OBV and Intraday Volume Pct. Rankings");
    out.TextLine("-----------------------------------------------------------");
    out.TextLine("Stock External Price Rankings and Internal Volume Rankings");
    out.TextLine("==========================================================");
    out.TextLine(report.daysLine);
    // The period ends on the newest day of the folder's last stock; a start
    // before day 0 becomes day 1, while day 0 itself stays (its date reads 0/0/0).
    int start = S.DayCount - report.period;
    if (start < 0) start = 1;
    S.ScanStart = start;
    out.TextLine(PeriodLine(start, S.DayCount));
    out.TextLine("Rankings by Price Change and Rank Divergences between Price");
    out.TextLine("Change Rank and the OBV Pct. and Intraday Volume Rankings");
    out.TextLine(report.columnHeaderFirst);
    out.TextLine(report.columnHeaderSecond);

    for (int p = 1; p <= n; ++p) {
        const int rank = n + 1 - p;
        const int i = byPrice.record[p];
        const int obvRank = n + 1 - byObv.pos[i];
        const int ipRank = n + 1 - byIp.pos[i];
        out.Num(rank).Zone();
        out.Num(Int(S.ReportChange[i] * 1000 + 0.5) / 10).Zone();
        out.Text(records.symbol[i]).Zone();
        out.Num(RoundTo(S.ReportObvPct[i], 3)).Zone();
        out.Num(obvRank).Zone();
        out.Num(obvRank - rank).Zone();
        out.Num(RoundTo(S.ReportIp21[i], 2)).Zone();
        out.Num(ipRank).Zone();
        out.Num(ipRank - rank).EndLine();
        if (rank > 0.67 * n && obvRank >= rank && ipRank >= rank) {
            out.TextLine("*****   Bullish across the board strength shown just above ********");
        } else if (rank < 0.33 * n && obvRank < rank && ipRank < rank) {
            out.TextLine("*****   Bearish across the board strength shown just above ********");
        }
    }
    out.Close();
}

// Writes the symbols at the given order positions, one per line; a position
// that holds no record (past the last record, or below the first when a low
// list is longer than the records it walks) is an empty line.
void WriteSymbolList(const ListFile& list, const ValueRecords& records, const Order& order,
                     const std::vector<int>& positions) {
    DeleteFile(InStockFolder(list.deletedAs ? list.deletedAs : list.file));
    TextOut out = TextOut::Output(InStockFolder(list.file));
    for (int p : positions) {
        out.TextLine(p >= 1 ? records.symbol[order.record.at(p)] : std::string());
    }
    out.Close();
}

}  // namespace

void WriteRankReport(const RankReport& report) {
    ValueRecords records;
    if (!ReadValueRecords(report, records)) return;
    const int n = records.count;
    const Order byPrice = OrderRecords(S.ReportChange, n, -kNines8, BelowFloor::LeftOut);
    const Order byObv = OrderRecords(S.ReportObvPct, n, -kNines7, BelowFloor::LeftOut);
    const Order byIp = OrderRecords(S.ReportIp21, n, -kNines6, BelowFloor::LeftOut);
    WriteReportFile(report, records, byPrice, byObv, byIp);

    const int listSize = n >= 100 ? 10 : n >= 10 ? 5 : 2;
    std::vector<int> top, low;
    for (int k = 0; k < listSize; ++k) {
        top.push_back(1 + k);
        low.push_back(n - k);
    }
    const std::array<const Order*, 3> orders{&byPrice, &byObv, &byIp};
    for (int k = 0; k < 3; ++k) WriteSymbolList(report.topLists[k], records, *orders[k], top);
    for (int k = 0; k < 3; ++k) {
        if (report.lowLists[k].file) WriteSymbolList(report.lowLists[k], records, *orders[k], low);
    }
}

void AddRankReportFiles(FileNames& names) {
    for (const RankReport* report :
         {&WriteRankReport21, &WriteRankReport50, &WriteRankReport100, &WriteRankReport250}) {
        names.emplace_back(report->reportFile);
        for (const auto* lists : {&report->topLists, &report->lowLists})
            for (const ListFile& list : *lists) {
                if (list.file) names.emplace_back(list.file);
                if (list.deletedAs) names.emplace_back(list.deletedAs);
            }
    }
}
