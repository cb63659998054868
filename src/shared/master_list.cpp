#include "shared/master_list.h"

#include <algorithm>
#include <optional>

#include "shared/fields.h"
#include "shared/shared_data.h"

double ReadMasterSymbols(MasterSymbols& symbols) {
    double stocks = 0;
    for (int i = 1; i <= kMaxStocks; ++i) symbols[i].clear();
    FieldReader in(InStockFolder("masterl.txt"));
    if (std::optional<double> count = in.NextNumber()) {
        // A longer list uses its first kMaxStocks stocks.
        stocks = std::min(*count, double(kMaxStocks));
        for (int i = 1; i <= stocks; ++i) {
            std::optional<std::string> symbol = in.Next();
            if (!symbol) break;
            symbols[i] = *symbol;
            bool complete = true;
            for (int k = 2; k <= 9 && complete; ++k) complete = in.Next().has_value();
            if (!complete) break;
        }
    }
    return stocks;
}
