// The signal stock for the paired-scan tests, emptied for each case, and the
// signal lists the recorder leaves there, read back as line counts.
#pragma once

#include <ostream>
#include <string>

#include "signal_stock_fixture.h"

// Lines of one label: in "<label>.txt" (hits of today) and "hist<label>.txt"
// (hits of the five days before).
struct Listed {
    int today = 0;
    int recent = 0;
    bool operator==(const Listed&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Listed& l) {
    return os << "{today " << l.today << ", recent " << l.recent << "}";
}

class PairedScanTest : public SignalStockTest {
protected:
    // An empty stock folder and fresh shared data, for the next case.
    void Fresh() {
        FreshStock();
        SignalSettings();
    }

    // How many lines a list of the stock folder holds; every line must be the symbol.
    int ListLines(const std::string& name) { return SymbolLines(name); }
    Listed ListedUnder(const std::string& label) { return {ListLines(label + ".txt"), ListLines("hist" + label + ".txt")}; }
    bool FolderIsEmpty() { return FolderFiles().empty(); }
    // The labels of the records in "ALLSIG.RES", separated by blanks.
    std::string RecordLabels() {
        std::string labels;
        for (const std::string& label : SignalStockTest::RecordLabels()) labels += (labels.empty() ? "" : " ") + label;
        return labels;
    }
};
