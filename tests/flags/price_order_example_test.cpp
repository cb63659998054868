// The price-move and order-level lists over the real histories of the example
// folder, each stock read by the history reader and run through the whole
// per-stock pipeline: every list and record has its layout, the lists follow
// the master list, and no value printed is infinite or NaN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <sstream>
#include <vector>

#include "flags/flags.h"
#include "crlf_lines.h"
#include "run/run.h"
#include "shared/numtext.h"
#include "stock_fixture.h"

namespace {
const std::filesystem::path kExampleFolder =
    std::filesystem::path(__FILE__).parent_path() / "../../example-drive/c/ZAREL/DEMO";

const std::regex kNumberLine(R"(^[ -](\d+(\.\d+)?|\.\d+)(E[+-]\d+)? $)");

// The price-move lists and their records, spelled as the step writes them.
struct ListFiles {
    const char* list;
    const char* record;
};
const ListFiles kPriceMoveFiles[] = {
    {"leaper.TXT", "leaper.res"},     {"stumbler.TXT", "stumbler.res"}, {"fresh40.TXT", "fresh40.RES"},
    {"fresh100.txt", "fresh100.res"}, {"fresh20.TXT", "fresh20.res"},   {"dropto19.txt", "dropto19.res"},
    {"dropto9.txt", "dropto9.res"},   {"doubler.txt", "doubler.res"},   {"halfer.txt", "halfer.res"},
    {"pbr21da.txt", "pbr21da.res"},   {"pbF21da.txt", "pbF21da.res"},   {"pbr50da.txt", "pbr50da.res"},
    {"pbF50da.txt", "pbF50da.res"},   {"pbr30wk.txt", "pbr30wk.res"},   {"pbF30wk.txt", "pbF30wk.res"},
    {"pbr200d.txt", "pbr200d.res"},   {"pbF200d.txt", "pbF200d.res"}};
}  // namespace

class PriceOrderExampleTest : public StockTest {};

TEST_F(PriceOrderExampleTest, ListsAndRecordsOverTheExampleFolder) {
    ASSERT_TRUE(std::filesystem::exists(kExampleFolder)) << kExampleFolder;
    std::filesystem::copy(kExampleFolder, root_ / "c/ZAREL/T");
    ResetFileLayer();
    S.StockFolder = "C:\\ZAREL\\T";
    ReadMasterList();
    ASSERT_EQ(S.StockCount, 45);
    std::vector<std::string> symbols;
    for (int i = 1; i <= 45; ++i) symbols.push_back(S.MasterSymbol[size_t(i)]);

    // Limit buys at 1000000 and buy stops at a price that reads as 0 trigger
    // for every stock; limit sells in lower case match none, and sell stops
    // at 0 trigger for none.
    std::string limitBuy, buyStop, limitSell, sellStop;
    for (const std::string& s : symbols) {
        limitBuy += s + ",1000000\r\n";
        buyStop += s + ",none\r\n";
        std::string lower = s;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        limitSell += lower + ",0\r\n";
        sellStop += s + ",0\r\n";
    }
    const std::string folder = "c/ZAREL/T/";
    PutFile(folder + "limitbuy.par", limitBuy);
    PutFile(folder + "buystop.par", buyStop);
    PutFile(folder + "limitsel.par", limitSell);
    PutFile(folder + "sellstop.par", sellStop);

    ReadDjiHistory();
    std::string limitBuyRecords, buyStopRecords;
    for (size_t i = 0; i < symbols.size(); ++i) {
        S.Symbol = symbols[i];
        ReadStockHistory();
        ASSERT_EQ(S.StockDaysRead, 265) << S.Symbol;
        S.FirstPipelineStock = i == 0;
        RunStockPipeline();
        const int n = S.DayCount;
        const std::string tail = " -close=" + Str(S.Close[n]) + "  " + Str(S.DateMonth[n]) + " /" +
                                 Str(S.DateDay[n]) + " /" + Str(S.DateYear[n]) + " \r\n";
        limitBuyRecords += S.Symbol + " limit buy @ 1000000 " + tail;
        buyStopRecords += S.Symbol + " buy@ 0 " + tail;
    }
    FlushAllFiles();

    // The order lists: every stock once, in master-list order, with its record.
    std::string all;
    for (const std::string& s : symbols) all += s + "\r\n";
    EXPECT_EQ(Folder("limitbuy.TXT"), all);
    EXPECT_EQ(Folder("broutbuy.txt"), all);
    EXPECT_EQ(Folder("limitbuy.res"), limitBuyRecords);
    EXPECT_EQ(Folder("broutbuy.res"), buyStopRecords);
    EXPECT_NE(limitBuyRecords.find(" / 2006 \r\n"), std::string::npos) << "a four-digit year";
    for (const char* absent : {"limitsel.txt", "limitsel.res", "BKDNSELL.txt", "BKDNSELL.res"})
        EXPECT_FALSE(HasFile("c/ZAREL/T/" + std::string(absent))) << absent;

    // The price-move lists: known symbols in master-list order, each at most
    // once; a record beside each entry (stumbler: beside some), 11 lines of
    // numbers in number form with two empty stochastic lines.
    int entries = 0;
    for (const ListFiles& files : kPriceMoveFiles) {
        const std::string listBytes = Folder(files.list);
        const std::string recordBytes = Folder(files.record);
        for (const std::string& bytes : {listBytes, recordBytes}) {
            EXPECT_EQ(bytes.find("nan"), std::string::npos) << files.list;
            EXPECT_EQ(bytes.find("inf"), std::string::npos) << files.list;
        }
        const std::vector<std::string> listed = Lines(listBytes);
        size_t pos = 0;
        for (const std::string& line : listed) {
            auto it = std::find(symbols.begin() + long(pos), symbols.end(), line);
            ASSERT_NE(it, symbols.end()) << files.list << ": " << line;
            pos = size_t(it - symbols.begin()) + 1;
        }
        entries += int(listed.size());

        const std::vector<std::string> lines = Lines(recordBytes);
        ASSERT_EQ(lines.size() % 11, 0u) << files.record;
        std::vector<std::string> recorded;
        for (size_t r = 0; r < lines.size(); r += 11) {
            recorded.push_back(lines[r]);
            for (size_t k = 1; k <= 8; ++k) {
                if (k == 6 && lines[r + k].empty()) continue;  // AI/200 Empty
                EXPECT_TRUE(std::regex_match(lines[r + k], kNumberLine))
                    << files.record << " line " << k + 1 << ": '" << lines[r + k] << "'";
            }
            EXPECT_EQ(lines[r + 9], "") << files.record;
            EXPECT_EQ(lines[r + 10], "") << files.record;
        }
        if (std::string(files.list) == "stumbler.TXT") {
            // A record only for the drops of more than 10%, all of them listed.
            for (const std::string& s : recorded)
                EXPECT_NE(std::find(listed.begin(), listed.end(), s), listed.end()) << s;
            EXPECT_LE(recorded.size(), listed.size());
        } else {
            EXPECT_EQ(recorded, listed) << files.record;
        }
    }
    EXPECT_GT(entries, 0) << "the example folder enters some price-move list";
}
