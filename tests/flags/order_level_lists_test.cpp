// The order-level lists: the user's order files against today's close of the
// stock ABC, 12.25 on 4/21/2006.
#include <gtest/gtest.h>

#include <string>

#include "flags/flags.h"
#include "list_fixture.h"
#include "shared/textout.h"

namespace {
using Files = std::set<std::string>;
constexpr int N = 210;
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int k = 0; k < times; ++k) out += text;
    return out;
}
}  // namespace

class OrderLevelListsTest : public ListTest {
protected:
    void Fresh() {
        FreshStock(N);
        S.Close[N] = 12.25;
        S.DateMonth[N] = 4, S.DateDay[N] = 21, S.DateYear[N] = 2006;
    }
    void Order(const std::string& file, const std::string& bytes) { PutFile("c/ZAREL/T/" + file, bytes); }
    // The files the step wrote (the order files left out).
    Files Written() {
        Files out;
        for (const std::string& f : FolderFiles())
            if (!f.ends_with(".par")) out.insert(f);
        return out;
    }
};

TEST_F(OrderLevelListsTest, TriggerRecordBytes) {
    Fresh();
    Order("limitbuy.par", "ABC,12.5\r\n");
    WriteLimitOrderLists();
    EXPECT_EQ(Written(), (Files{"limitbuy.TXT", "limitbuy.res"}));
    EXPECT_EQ(Folder("limitbuy.TXT"), "ABC\r\n");
    // "ABC", " limit buy @", " 12.5 ", " -close=", " 12.25 ", " ", " 4 ", "/",
    // " 21 ", "/", " 2006 ".
    EXPECT_EQ(Folder("limitbuy.res"), "ABC limit buy @ 12.5  -close= 12.25   4 / 21 / 2006 \r\n");
}

// A close equal to the price triggers every kind; each kind has its own files
// and record text.
TEST_F(OrderLevelListsTest, CloseAtThePriceTriggersEveryKind) {
    Fresh();
    S.Close[N] = 12.5;
    for (const char* file : {"limitbuy.par", "buystop.par", "limitsel.par", "sellstop.par"})
        Order(file, "XYZ,1\r\nABC,12.5\r\n");
    WriteLimitOrderLists();
    EXPECT_EQ(Written(), (Files{"limitbuy.TXT", "limitbuy.res", "broutbuy.txt", "broutbuy.res", "limitsel.txt",
                                "limitsel.res", "BKDNSELL.txt", "BKDNSELL.res"}));
    for (const char* list : {"limitbuy.TXT", "broutbuy.txt", "limitsel.txt", "BKDNSELL.txt"})
        EXPECT_EQ(Folder(list), "ABC\r\n") << list;
    const std::string tail = " 12.5  -close= 12.5   4 / 21 / 2006 \r\n";
    EXPECT_EQ(Folder("limitbuy.res"), "ABC limit buy @" + tail);
    EXPECT_EQ(Folder("broutbuy.res"), "ABC buy@" + tail);
    EXPECT_EQ(Folder("limitsel.res"), "ABC limit sell@" + tail);
    EXPECT_EQ(Folder("BKDNSELL.res"), "ABC sell@" + tail);
}

// Each kind's side of the close (12.25), and prices that read as 0.
TEST_F(OrderLevelListsTest, TriggerSides) {
    struct Case {
        const char* file;
        const char* bytes;
        Files files;
    } cases[] = {
        {"limitbuy.par", "ABC,12.26", {"limitbuy.TXT", "limitbuy.res"}},
        {"limitbuy.par", "ABC,12.24", {}},
        {"buystop.par", "ABC,12.24", {"broutbuy.txt", "broutbuy.res"}},
        {"buystop.par", "ABC,12.26", {}},
        {"limitsel.par", "ABC,12.24", {"limitsel.txt", "limitsel.res"}},
        {"limitsel.par", "ABC,12.26", {}},
        {"sellstop.par", "ABC,12.26", {"BKDNSELL.txt", "BKDNSELL.res"}},
        {"sellstop.par", "ABC,12.24", {}},
        // A price field with no number counts as 0, below every close.
        {"limitbuy.par", "ABC,none", {}},
        {"buystop.par", "ABC,none", {"broutbuy.txt", "broutbuy.res"}},
        {"limitsel.par", "ABC,0", {"limitsel.txt", "limitsel.res"}},
        {"sellstop.par", "ABC,", {}},
    };
    for (const Case& c : cases) {
        Fresh();
        Order(c.file, c.bytes);
        WriteLimitOrderLists();
        EXPECT_EQ(Written(), c.files) << c.file << ": " << c.bytes;
    }
}

TEST_F(OrderLevelListsTest, EveryMatchingPairIsAnOrderInFileOrder) {
    Fresh();
    Order("limitbuy.par", "ABC,13\r\nDEF,20\r\nABC,12.75\r\nABC,12\r\n");
    WriteLimitOrderLists();
    EXPECT_EQ(Folder("limitbuy.TXT"), "ABC\r\nABC\r\n");
    EXPECT_EQ(Folder("limitbuy.res"),
              "ABC limit buy @ 13  -close= 12.25   4 / 21 / 2006 \r\n"
              "ABC limit buy @ 12.75  -close= 12.25   4 / 21 / 2006 \r\n");
}

// Symbols match exactly and case-sensitively; fields pair up in file order
// whatever the lines.
TEST_F(OrderLevelListsTest, SymbolsAndPairs) {
    struct Case {
        const char* what;
        const char* bytes;
        const char* list;  // "" when nothing is listed
    } cases[] = {
        {"other spellings", "abc,10\r\nABCD,10\r\nAB,10\r\n", ""},
        {"a quoted symbol", "\"ABC\",10\r\n", "ABC\r\n"},
        {"a pair over two lines", "ABC\r\n10\r\n", "ABC\r\n"},
        {"two pairs on one line", "DEF,10,ABC,10\r\n", "ABC\r\n"},
        // Fields DEF, ABC, 10, ABC, 10: the pairs (DEF, ABC) and (10, ABC),
        // then a lone 10.
        {"a lone field shifts the pairs", "DEF\r\nABC,10\r\nABC,10\r\n", ""},
        // The lone symbol at the end would read as price 0 and trigger a
        // buy stop if it were tested.
        {"a last line with only a symbol", "ABC,10\r\nABC\r\n", "ABC\r\n"},
        {"no line end after the lone symbol", "ABC,10\r\nABC", "ABC\r\n"},
    };
    for (const Case& c : cases) {
        Fresh();
        Order("buystop.par", c.bytes);
        WriteLimitOrderLists();
        EXPECT_EQ(Folder("broutbuy.txt"), c.list) << c.what;
    }
}

// 500 pairs are read; the 501st is never tested.
TEST_F(OrderLevelListsTest, AtMost500Pairs) {
    std::string others;
    for (int k = 1; k <= 499; ++k) others += "X" + std::to_string(k) + ",20\r\n";
    Fresh();
    Order("limitbuy.par", others + "ABC,20\r\n");
    WriteLimitOrderLists();
    EXPECT_EQ(Folder("limitbuy.TXT"), "ABC\r\n") << "pair 500";

    Fresh();
    Order("limitbuy.par", others + "X500,20\r\nABC,20\r\n");
    WriteLimitOrderLists();
    EXPECT_EQ(Written(), Files{}) << "pair 501";
}

// Only the pairs that can be used are read: long order files cost no more
// than their first 500 pairs, whatever follows.
TEST_F(OrderLevelListsTest, LongOrderFilesAreReadOnlyAsFarAsThe500thPair) {
    std::string rest;
    while (rest.size() < (5u << 20)) rest += "ABC,0.5\r\nABC,1000\r\n";
    Fresh();
    for (const char* file : {"limitbuy.par", "buystop.par", "limitsel.par", "sellstop.par"})
        Order(file, "ABC,12.25\r\n" + rest);
    const auto before = BytesReadByProcess();
    WriteLimitOrderLists();
    if (before) {
        EXPECT_LT(*BytesReadByProcess() - *before, 1 << 20);
    }
    // The first pair triggers every kind; of pairs 2 to 500, the 250 at 0.5
    // trigger the buy stop and the limit sell, the 249 at 1000 the other two.
    EXPECT_EQ(Folder("limitbuy.TXT"), Repeat("ABC\r\n", 1 + 249));
    EXPECT_EQ(Folder("broutbuy.txt"), Repeat("ABC\r\n", 1 + 250));
    EXPECT_EQ(Folder("limitsel.txt"), Repeat("ABC\r\n", 1 + 250));
    EXPECT_EQ(Folder("BKDNSELL.txt"), Repeat("ABC\r\n", 1 + 249));
}

// The order files are read once for all stocks, yet one that the program
// itself replaces reads as it now is.
TEST_F(OrderLevelListsTest, OrderFileRewrittenByTheProgramIsReadAfresh) {
    Fresh();
    Order("limitbuy.par", "ABC,12.5\r\n");
    WriteLimitOrderLists();
    EXPECT_EQ(Folder("limitbuy.TXT"), "ABC\r\n");
    TextOut::Output("C:\\ZAREL\\T\\LIMITBUY.PAR").TextLine("ABC,12").Close();
    WriteLimitOrderLists();
    EXPECT_EQ(Folder("limitbuy.TXT"), "ABC\r\n") << "12.25 is above the new limit";
}

TEST_F(OrderLevelListsTest, NoOrderFilesWriteNothing) {
    Fresh();
    WriteLimitOrderLists();
    EXPECT_EQ(FolderFiles(), Files{});
    // Order files that name other stocks only.
    for (const char* file : {"limitbuy.par", "buystop.par", "limitsel.par", "sellstop.par"})
        Order(file, "DEF,0\r\nGHI,1000\r\n");
    WriteLimitOrderLists();
    EXPECT_EQ(Written(), Files{});
}
