// A stock folder for the paired-scan tests: stock "ABC" in C:\ZAREL, and the
// signal lists the recorder leaves there, read back as line counts.
#pragma once

#include <filesystem>
#include <string>

#include "shared/shared_data.h"
#include "test_support.h"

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

class PairedScanTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        MakeDir("c/halvoran");
        Fresh();
    }

    // An empty stock folder and fresh shared data, for the next case.
    void Fresh() {
        FlushAllFiles();
        std::filesystem::remove_all(root_ / "c/ZAREL");
        MakeDir("c/ZAREL");
        ResetSharedData();
        S.StockFolder = "C:\\ZAREL";
        S.Symbol = "ABC";
        S.SignalLookback = 1;
        S.SymbolBandUp = 0.08;
        S.SymbolBandDown = -0.08;
    }

    // How many lines a list of the stock folder holds; every line must be the symbol.
    int ListLines(const std::string& name) {
        const std::string bytes = GetFile("c/ZAREL/" + name);
        int count = 0;
        for (size_t at = 0; at < bytes.size(); at += 5, ++count)
            EXPECT_EQ(bytes.substr(at, 5), "ABC\r\n") << name;
        return count;
    }
    Listed ListedUnder(const std::string& label) { return {ListLines(label + ".txt"), ListLines("hist" + label + ".txt")}; }
    bool FolderIsEmpty() {
        FlushAllFiles();
        return std::filesystem::is_empty(root_ / "c/ZAREL");
    }
    // Records in "ALLSIG.RES" (nine lines each) and the labels they carry.
    std::string RecordLabels() {
        const std::string bytes = GetFile("c/ZAREL/ALLSIG.RES");
        std::string labels;
        size_t at = 0;
        for (int line = 0; at < bytes.size(); ++line) {
            const size_t end = bytes.find("\r\n", at);
            if (end == std::string::npos) break;
            if (line % 9 == 1) labels += (labels.empty() ? "" : " ") + bytes.substr(at, end - at);
            at = end + 2;
        }
        return labels;
    }
};
