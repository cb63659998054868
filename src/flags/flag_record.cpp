/*
 * Appends the current stock to flag files in the stock folder: a list file gets its symbol, and a
 * record file gets the symbol and then one value per line.
 */
#include "flags/flag_record.h"

#include <string>

#include "shared/shared_data.h"
#include "shared/textout.h"

void AppendToFlagList(std::string_view listFile) {
    TextOut::Append(InStockFolder(listFile)).TextLine(S.Symbol).Close();
}

void AppendFlagRecord(std::string_view recordFile, const Value& st20Yesterday, const Value& st20Today) {
    const int n = S.DayCount;
    TextOut out = TextOut::Append(InStockFolder(recordFile));
    out.TextLine(S.Symbol);
    out.NumLine(S.Close[n]);
    out.NumLine(S.DayChange);
    out.NumLine(S.PricePct);
    out.NumLine(S.ObvPct);
    out.NumLine(S.IpaPct);
    out.NumLine(S.Ai200);
    out.NumLine(S.Ip21[n]);
    out.NumLine(S.LaMa);
    // Each caller supplies these last two lines, the St20 values of yesterday and today.
    out.NumLine(st20Yesterday);
    out.NumLine(st20Today);
    out.Close();
}
