// The power ranking: the folder's stocks from "keypower.val", highest power
// first, written to "power.rnk" at the end of the folder.
#include <array>
#include <optional>
#include <string>

#include "platform/files.h"
#include "ranking/rank_record.h"
#include "ranking/record_order.h"
#include "ranking/ranking.h"
#include "ranking/result_files.h"
#include "shared/bounds.h"
#include "shared/fields.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace {

constexpr int kKeyPowerFields = 9;

void ClearRankArrays() {
    for (int i = 1; i <= kMaxStocks; ++i) {
        const auto k = static_cast<size_t>(i);
        S.RankSymbol[k].clear();
        S.RankPower[k].clear();
        S.RankAi200[k].clear();
        S.RankObvVsPrice[k].clear();
        S.RankIpaVsPrice[k].clear();
        S.RankIp21[k].clear();
        S.RankClose[k].clear();
        S.RankLaMa[k].clear();
        S.RankMa50State[k].clear();
        S.RankOrder[k] = 0;
    }
    S.RankRecordCount = 0;
}

// Reads the key-power records into the rank arrays; returns how many were
// read whole (an incomplete last record is not ranked).
int ReadKeyPowerRecords() {
    FieldReader in(InStockFolder("keypower.val"));
    int count = 0;
    while (count < kMaxStocks) {
        std::array<std::string, kKeyPowerFields> f;
        for (std::string& field : f) {
            std::optional<std::string> next = in.Next();
            if (!next) return count;
            field = std::move(*next);
        }
        // The key-power record holds AI/200 and the two differences ahead of the power.
        StoreRankRecord(++count, {f[0], f[4], f[1], f[2], f[3], f[5], f[6], f[7], f[8]});
    }
    return count;
}

// Orders the records by power, highest first, by repeated maximum: only a
// strictly greater power replaces the best so far, so equal powers keep
// their file order (master-list order); an Empty power counts as 0.  A power
// at or below the floor (only from a hand-edited file) still gets a place:
// after the others, in file order.
void OrderByPower(int count) {
    std::array<double, kMaxStocks + 1> power{};
    for (int i = 1; i <= count; ++i) power[static_cast<size_t>(i)] = S.RankPower[static_cast<size_t>(i)];
    const Order order = OrderRecords(power, count, -kNines7, BelowFloor::LastInRecordOrder);
    for (int k = 1; k <= count; ++k) S.RankOrder[static_cast<size_t>(k)] = order.record[static_cast<size_t>(k)];
}

const char* const kPowerRankFile = "power.rnk";

}  // namespace

void RankStocksByPower() {
    ClearRankArrays();
    const int count = ReadKeyPowerRecords();
    OrderByPower(count);

    const std::string path = InStockFolder(kPowerRankFile);
    DeleteFile(path);
    TextOut out = TextOut::Output(path);
    out.TextLine(S.RunDate);
    for (int k = 1; k <= count; ++k) WriteRankRecord(out, k, S.RankOrder[static_cast<size_t>(k)]);
    out.Close();
}

void AddPowerRankingFiles(FileNames& names) { names.emplace_back(kPowerRankFile); }
