#include "shared/master_list.h"

#include <algorithm>

#include "shared/fields.h"
#include "shared/kept_input.h"
#include "shared/shared_data.h"

namespace {

// The first field's number, and the symbols of as many stocks as it counts
// (at most kMaxStocks), up to a record cut short by the end of the file.
struct MasterList {
    std::optional<double> count;
    MasterSymbols symbols;
};

MasterList ReadList(const std::string& path) {
    MasterList list;
    FieldReader in(path);
    list.count = in.NextNumber();
    if (!list.count) return list;
    // A longer list uses its first kMaxStocks stocks.
    const double stocks = std::min(*list.count, double(kMaxStocks));
    for (int i = 1; i <= stocks; ++i) {
        std::optional<std::string> symbol = in.Next();
        if (!symbol) break;
        list.symbols[i] = *symbol;
        bool complete = true;
        for (int k = 2; k <= 9 && complete; ++k) complete = in.Next().has_value();
        if (!complete) break;
    }
    return list;
}

const MasterList& TheMasterList() {
    static KeptInput<MasterList> kept(ReadList);
    return kept.Get(InStockFolder("masterl.txt"));
}

}  // namespace

std::optional<double> MasterListCount() { return TheMasterList().count; }

double ReadMasterSymbols(MasterSymbols& symbols) {
    const MasterList& list = TheMasterList();
    symbols = list.symbols;
    return list.count ? std::min(*list.count, double(kMaxStocks)) : 0;
}
