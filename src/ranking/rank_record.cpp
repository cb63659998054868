/*
 * Moves rank records between text and the shared rank arrays: StoreRankRecord parses a read-back
 * record into index i, and WriteRankRecord prints index i as ten lines under whatever position it
 * is given.
 */
#include "ranking/rank_record.h"

#include <algorithm>

#include "shared/numtext.h"
#include "shared/shared_data.h"

Value RankValueOf(const std::string& field) {
    if (field.empty()) return Value();
    return LeadingNumber(field);
}

void WriteRankRecord(TextOut& out, double position, int i) {
    const auto k = static_cast<size_t>(i);
    out.NumLine(position).TextLine(S.RankSymbol[k]);
    out.NumLine(S.RankPower[k]).NumLine(S.RankAi200[k]);
    out.NumLine(S.RankObvVsPrice[k]).NumLine(S.RankIpaVsPrice[k]);
    out.NumLine(S.RankIp21[k]).NumLine(S.RankClose[k]);
    out.TextLine(S.RankMa50State[k]).NumLine(S.RankLaMa[k]);
}

void StoreRankRecord(int i, const RankFields& f) {
    const auto k = static_cast<size_t>(i);
    S.RankSymbol[k] = f[0];
    S.RankPower[k] = RankValueOf(f[1]);
    S.RankAi200[k] = RankValueOf(f[2]);
    S.RankObvVsPrice[k] = RankValueOf(f[3]);
    S.RankIpaVsPrice[k] = RankValueOf(f[4]);
    S.RankIp21[k] = RankValueOf(f[5]);
    S.RankClose[k] = RankValueOf(f[6]);
    S.RankMa50State[k] = f[7];
    S.RankLaMa[k] = RankValueOf(f[8]);
    // The count only rises, so storing at a lower index keeps the larger count left by an earlier
    // read.
    S.RankRecordCount = std::max(S.RankRecordCount, i);
}
