// The fresh stock "ABC" of the signal scans: its folder C:\ZAREL, the
// settings of a symbol of three characters and a look-back of one day, and
// the records the hit recorder leaves in "ALLSIG.RES".
#pragma once

#include <string>
#include <vector>

#include "crlf_lines.h"
#include "fresh_stock.h"

class SignalStockTest : public FreshStockTest {
public:
    // The settings of a symbol of three characters (bands of 8 % either
    // side) and a look-back of 1 (the window is days N-1 and N).
    static void SignalSettings() {
        S.SignalLookback = 1;
        S.SymbolBandUp = 0.08;
        S.SymbolBandDown = -0.08;
    }

protected:
    SignalStockTest() : FreshStockTest("ZAREL") {}

    void SetUp() override {
        FreshStockTest::SetUp();
        MakeDir("c/halvoran");
        SignalSettings();
    }

    // The labels of the records in "ALLSIG.RES", in file order.
    std::vector<std::string> RecordLabels() {
        std::vector<std::string> labels;
        const std::vector<std::string> lines = Lines(Folder("ALLSIG.RES"));
        EXPECT_EQ(lines.size() % 9, 0u) << "ALLSIG.RES holds nine-line records";
        for (size_t i = 1; i < lines.size(); i += 9) labels.push_back(lines[i]);
        return labels;
    }
};
