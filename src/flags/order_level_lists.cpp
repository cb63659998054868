// Order-level lists: the user's limit buy, buy stop, limit sell and sell stop
// orders ("limitbuy.par", "buystop.par", "limitsel.par", "sellstop.par" in
// the stock folder, symbol and price pairs) checked against today's close.
// Every order of the current stock that the close has reached puts the symbol
// on the kind's list and a one-line trigger record (price, close, date) in
// the kind's record file.  The order files are the user's: the program never
// writes them.
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "flags/flag_record.h"
#include "flags/flags.h"
#include "flags/list_files.h"
#include "shared/fields.h"
#include "shared/kept_input.h"
#include "shared/numtext.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace {

// At most this many symbol and price pairs are read from an order file.
constexpr int kMaxOrders = 500;

struct OrderKind {
    const char* orderFile;
    const char* list;
    const char* record;
    bool (*triggered)(double close, double price);
    const char* recordText;
};

const std::array<OrderKind, 4> kOrderKinds{{
    {"limitbuy.par", "limitbuy.TXT", "limitbuy.res", [](double c, double p) { return c <= p; }, " limit buy @"},
    {"buystop.par", "broutbuy.txt", "broutbuy.res", [](double c, double p) { return c >= p; }, " buy@"},
    {"limitsel.par", "limitsel.txt", "limitsel.res", [](double c, double p) { return c >= p; }, " limit sell@"},
    {"sellstop.par", "BKDNSELL.txt", "BKDNSELL.res", [](double c, double p) { return c <= p; }, " sell@"},
}};

// The orders of an order file: the prices of each symbol, in file order.
// The file is read in symbol and price pairs; a price is the leading number
// of its field (0 when it has none).  A missing file has no pairs; a symbol
// left without a price at the end of the file is dropped, and pairs after
// the 500th are ignored.
using OrderBook = std::unordered_map<std::string, std::vector<double>>;

OrderBook ReadOrderBook(const std::string& path) {
    OrderBook book;
    FieldReader in(path);
    for (int k = 1; k <= kMaxOrders; ++k) {
        std::optional<std::string> symbol = in.Next();
        if (!symbol) break;
        const std::optional<double> price = in.NextNumber();
        if (!price) break;
        book[std::move(*symbol)].push_back(*price);
    }
    return book;
}

// The prices of the current stock's orders in an order file, in file order.
// The order files are read once a launch.
const std::vector<double>& OrderPrices(const char* orderFile) {
    static KeptInput<OrderBook> kept(ReadOrderBook);
    static const std::vector<double> kNone;
    const OrderBook& book = kept.Get(InStockFolder(orderFile));
    auto it = book.find(S.Symbol);
    return it != book.end() ? it->second : kNone;
}

// "<symbol><record text><price> -close=<close> <month>/<day>/<year>", each
// number in number form (sign blank, digits, one blank).
void AppendOrderTriggerRecord(const OrderKind& kind, double price) {
    const int n = S.DayCount;
    TextOut::Append(InStockFolder(kind.record))
        .Text(S.Symbol)
        .Text(kind.recordText)
        .Num(price)
        .Text(" -close=")
        .Num(S.Close[n])
        .Text(" ")
        .Num(S.DateMonth[n])
        .Text("/")
        .Num(S.DateDay[n])
        .Text("/")
        .Num(S.DateYear[n])
        .EndLine()
        .Close();
}

}  // namespace

void WriteLimitOrderLists() {
    const double close = S.Close[S.DayCount];
    for (const OrderKind& kind : kOrderKinds) {
        for (const double price : OrderPrices(kind.orderFile)) {
            if (!kind.triggered(close, price)) continue;
            AppendToFlagList(kind.list);
            AppendOrderTriggerRecord(kind, price);
        }
    }
}

void AddLimitOrderFiles(FileNames& names) { AddRowFiles(kOrderKinds, names); }
