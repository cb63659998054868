// The rank files derived from the power ranking: "power.rnk" read back gives
// the reversed ranking "revpower.rnk", the AI ranking "AI200.rnk" and the
// bullish and bearish selections; "AI200.rnk" read back gives the high-AI and
// low-AI selections.  A selection takes those of the first or last twenty
// positions of a ranking whose symbol stands on one of its flag lists, and
// writes them as rank records to its ".rnk" file and as symbols to its ".txt"
// list.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ranking/rank_record.h"
#include "ranking/ranking.h"
#include "ranking/result_files.h"
#include "shared/bounds.h"
#include "shared/fields.h"
#include "shared/numtext.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace {

constexpr int kSelectionSize = 20;
constexpr int kMaxListLines = 1000;   // lines read from each flag list
constexpr size_t kMaxMatches = 1600;  // entries held from both lists together

// One selection: its outputs, the flag lists whose symbols select, and the
// end of the ranking it examines.
struct Selection {
    const char* rankFile;
    const char* listFile;
    std::array<const char*, 2> flagLists;  // second: nullptr when there is one list
    bool fromBottom;                       // last positions upward, else first positions down
};

constexpr Selection kBullish{"bullish.rnk", "bullish.txt", {"relstrup.txt", "koviup.txt"}, false};
constexpr Selection kBearish{"BEARish.rnk", "bearish.txt", {"relstrdn.txt", "koviDN.txt"}, true};
constexpr Selection kHighAi{"highstai.rnk", "highstai.txt", {"ov30wkma.txt", nullptr}, false};
constexpr Selection kLowAi{"lowestai.rnk", "lowestai.txt", {"un50dma.txt", nullptr}, true};

const char* const kReversedPowerFile = "revpower.rnk";
const char* const kAiRankFile = "AI200.rnk";

struct RankFileContent {
    std::string runDate;  // the file's first line
    int count = 0;        // records read whole into the rank arrays
};

// Reads a rank file into the rank arrays, record i at index i; the position
// field of each record is passed over.  The first failed read ends the
// reading, and only whole records are stored.
RankFileContent ReadRankFile(const char* name) {
    FieldReader in(InStockFolder(name));
    // A missing or empty file still gives the files written next their
    // run-date line: the launch's run date.
    RankFileContent content{S.RunDate, 0};
    std::optional<std::string> first = in.Next();
    if (!first) return content;
    content.runDate = *first;
    while (content.count < kMaxStocks) {
        if (!in.Next()) return content;  // the position
        RankFields f;
        for (std::string& field : f) {
            std::optional<std::string> next = in.Next();
            if (!next) return content;
            field = std::move(*next);
        }
        StoreRankRecord(++content.count, f);
    }
    return content;
}

// The symbols of a selection's flag lists, one entry per line, first list
// first; a missing list adds nothing.
std::vector<std::string> ReadMatchList(const Selection& sel) {
    std::vector<std::string> entries;
    for (const char* list : sel.flagLists) {
        if (list == nullptr) continue;
        FieldReader in(InStockFolder(list));
        for (int line = 0; line < kMaxListLines && entries.size() < kMaxMatches; ++line) {
            std::optional<std::string> symbol = in.Next();
            if (!symbol) break;
            entries.push_back(std::move(*symbol));
        }
    }
    return entries;
}

// Writes a selection over a ranking of `count` positions: each position of
// its range that holds a record whose symbol is on the match list (exact
// text, letter case included) is written once, with its position.  A symbol
// that reads as empty text (a stock named by blanks) is matched like any
// other.  Only the fallback of the AI selections reaches positions above the
// records held, and passes over them.
void WriteSelection(const Selection& sel, const std::string& runDate, int count) {
    const std::vector<std::string> matches = ReadMatchList(sel);
    TextOut rank = TextOut::Output(InStockFolder(sel.rankFile));
    TextOut list = TextOut::Output(InStockFolder(sel.listFile));
    rank.TextLine(runDate);
    const int span = std::min(count, kSelectionSize);
    for (int step = 0; step < span; ++step) {
        const int p = sel.fromBottom ? count - step : 1 + step;
        if (p > S.RankRecordCount) continue;
        const std::string& symbol = S.RankSymbol[static_cast<size_t>(p)];
        if (std::find(matches.begin(), matches.end(), symbol) == matches.end()) continue;
        WriteRankRecord(rank, p, p);
        list.TextLine(symbol);
    }
    rank.Close();
    list.Close();
}

}  // namespace

void WritePowerDerivedRankings() {
    const RankFileContent power = ReadRankFile("power.rnk");
    const int m = power.count;

    TextOut reversed = TextOut::Output(InStockFolder(kReversedPowerFile));
    reversed.TextLine(power.runDate);
    for (int k = m; k >= 1; --k) WriteRankRecord(reversed, k, k);
    reversed.Close();

    WriteSelection(kBullish, power.runDate, m);
    WriteSelection(kBearish, power.runDate, m);

    // The AI ranking: AI/200 from 200 down to 1, equal values in power order,
    // each record with its power position.  A record whose AI/200 is not a
    // whole number from 1 to 200 (0 included) is left out.
    TextOut ai = TextOut::Output(InStockFolder(kAiRankFile));
    ai.TextLine(power.runDate);
    for (int a = 200; a >= 1; --a)
        for (int i = 1; i <= m; ++i)
            if (S.RankAi200[static_cast<size_t>(i)] == a) WriteRankRecord(ai, i, i);
    ai.Close();
}

void WriteAiExtremeRankings() {
    const RankFileContent ai = ReadRankFile("ai200.rnk");
    int m = ai.count;
    // An AI ranking without a record: the selections run over the master
    // list's count of positions of the power ranking still in the rank arrays.
    // RankRecordCount is a high-water mark: reading a rank file only ever
    // raises it (it is cleared with the rank arrays before the power
    // ranking), so here it still counts the power ranking's records, and the
    // positions above it, which hold none, are passed over.
    if (m == 0) m = static_cast<int>(std::clamp(Int(S.StockCountCopy), 0.0, double(kMaxStocks)));
    WriteSelection(kHighAi, ai.runDate, m);
    WriteSelection(kLowAi, ai.runDate, m);
}

void AddPowerDerivedRankingFiles(FileNames& names) {
    names.insert(names.end(), {kReversedPowerFile, kAiRankFile});
    for (const Selection* sel : {&kBullish, &kBearish, &kHighAi, &kLowAi}) names.insert(names.end(), {sel->rankFile, sel->listFile});
}
