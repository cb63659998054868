// The up-day ranking: the folder's stocks from the status records
// "zarel99.res", listed from the highest share of up days to the lowest, the
// symbols alone in "uprank.txt" and symbol, score and status words in
// "uprank.res".
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "ranking/ranking.h"
#include "ranking/result_files.h"
#include "shared/bounds.h"
#include "shared/fields.h"
#include "shared/numtext.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace {

constexpr int kHighestScore = 800;  // 80.0 % of up days
constexpr int kLowestScore = 1;     // 0.1 %

struct UpDayRecord {
    std::string symbol;
    double score = 0;  // the up-day percentage in tenths of a percent
    std::string macdWord;
    std::string lineStatus;
};

// Reads the status records, four lines each; a blank line (an empty MACD
// word) is one empty field, so the records stay aligned.  The first failed
// read ends the reading and a record cut short is not counted; so does a
// percentage line holding text that is no number.  An empty percentage line
// gives the score 0.
std::vector<UpDayRecord> ReadStatusRecords() {
    FieldReader in(InStockFolder("zarel99.res"));
    std::vector<UpDayRecord> records;
    while (records.size() < size_t{kMaxStocks}) {
        std::optional<std::string> symbol = in.Next();
        if (!symbol) break;
        std::optional<std::string> percent = in.Next();
        if (!percent || (!percent->empty() && !HasLeadingNumber(*percent))) break;
        std::optional<std::string> word = in.Next();
        if (!word) break;
        std::optional<std::string> status = in.Next();
        if (!status) break;
        records.push_back({std::move(*symbol), Int(10 * LeadingNumber(*percent)), std::move(*word),
                           std::move(*status)});
    }
    return records;
}

const char* const kUpRankList = "uprank.txt";
const char* const kUpRankRecords = "uprank.res";

}  // namespace

void RankStocksByUpDays() {
    const std::string listPath = InStockFolder(kUpRankList);
    const std::string recordPath = InStockFolder(kUpRankRecords);
    DeleteFile(listPath);
    DeleteFile(recordPath);
    const std::vector<UpDayRecord> records = ReadStatusRecords();
    // Highest score first; equal scores keep the order of the stock pass.  A
    // score outside 1 to 800 is listed in neither file.
    for (int v = kHighestScore; v >= kLowestScore; --v) {
        for (const UpDayRecord& r : records) {
            if (r.score != v) continue;
            TextOut::Append(recordPath)
                .TextLine(r.symbol)
                .NumLine(r.score)
                .TextLine(r.macdWord)
                .TextLine(r.lineStatus)
                .Close();
            TextOut::Append(listPath).TextLine(r.symbol).Close();
        }
    }
}

void AddUpDayRankingFiles(FileNames& names) { names.insert(names.end(), {kUpRankList, kUpRankRecords}); }
