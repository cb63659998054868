// The real histories of the example folder, loaded into the day series as
// the readers leave them, for tests that run the flag steps over them.
#pragma once

#include "crlf_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "shared/fields.h"
#include "stock_fixture.h"

inline const std::filesystem::path kExampleFolder =
    std::filesystem::path(__FILE__).parent_path() / "../../example-drive/c/ZAREL/DEMO";

inline std::string ReadHostFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Volume, open, high, low and close of one day; false at the end of the file.
inline bool ReadRecord(FieldReader& in, double (&f)[5]) {
    for (double& x : f) {
        const auto v = in.NextNumber();
        if (!v) return false;
        x = *v;
    }
    return true;
}

inline const std::regex kNumberLine(R"(^[ -](\d+(\.\d+)?|\.\d+)(E[+-]\d+)? $)");

class ExampleHistoryTest : public StockTest {
protected:
    // Copies the example folder's master list, DJI history and the stock
    // histories into the test drive.
    std::vector<std::string> CopyExampleFolder() {
        for (const auto& e : std::filesystem::directory_iterator(kExampleFolder))
            PutFile("c/ZAREL/T/" + e.path().filename().string(), ReadHostFile(e.path()));
        FieldReader master("C:\\ZAREL\\T\\masterl.txt");
        std::vector<std::string> symbols;
        const int count = int(master.NextNumber().value_or(0));
        for (int i = 0; i < count; ++i) {
            symbols.push_back(master.Next().value_or(""));
            for (int k = 0; k < 8; ++k) master.Next();
        }
        return symbols;
    }

    // The DJI's 49-day change, as the DJI reader forms it.
    void LoadDjiChange() {
        FieldReader dji("C:\\ZAREL\\T\\dji.txt");
        DaySeries close;
        int n = 0;
        double f[5];
        while (n < 271 && ReadRecord(dji, f)) close[++n] = f[4];
        for (int d = 52; d <= n; ++d) S.DjiChange[d] = (close[d] - close[d - 49]) / close[d - 49];
    }

    // One stock's history, repaired as the history reader repairs it.
    void LoadHistory(const std::string& symbol) {
        S.StockFolder = "C:\\ZAREL\\T";
        S.Symbol = symbol;
        FieldReader in("C:\\ZAREL\\T\\" + symbol + ".txt");
        int n = 0;
        double f[5];
        while (n < 272 && ReadRecord(in, f)) {
            Bar b{f[0], f[2], f[3], f[4]};
            if (b.low == 0) b.low = 0.000001;
            if (b.high == 0) b.high = 0.000001;
            if (b.close == 0) b.close = 0.000001;
            if (b.volume < 1) b.volume = 1;
            if (b.high == b.low) b.high = b.low + 0.0001;
            SetDay(++n, b);
        }
        S.DayCount = n;
    }
};

