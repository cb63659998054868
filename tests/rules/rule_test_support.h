// Fixture for the trading rule tests: a stock folder on the test drive and a
// stock history built from a list of closes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rules/rules.h"
#include "shared/price_windows.h"
#include "test_support.h"

class RuleTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        MakeDir("c/ZAREL/T");
        FreshStock();
    }

    // Fresh shared data for the next stock of a test.
    static void FreshStock() {
        ResetSharedData();
        S.StockFolder = "C:\\ZAREL\\T";
        S.Symbol = "TST";
        S.FirstDateText = " 1/ 3/ 2005";
        S.LastDateText = " 4/ 21/ 2006";
    }

    // A history of closes for days 1..N (N = closes.size()): open = close,
    // high = close + 0.5, low = close - 0.5, volume 1000, DJI close 10000 and
    // the close/DJI ratio as run control fills it; the newest day is 4/21/2006.
    static void SetCloses(const std::vector<double>& closes) {
        S.DayCount = static_cast<int>(closes.size());
        LowsAndHighsWriter prices;
        for (int d = 1; d <= S.DayCount; ++d) {
            const double c = closes[static_cast<size_t>(d - 1)];
            S.Close[d] = c;
            S.Open[d] = c;
            prices.High[d] = c + 0.5;
            prices.Low[d] = c - 0.5;
            S.Volume[d] = 1000;
            S.DjiClose[d] = 10000;
            S.RelStr[d] = c / 10000;
        }
        const int n = S.DayCount;
        S.DateMonth[n] = 4;
        S.DateDay[n] = 21;
        S.DateYear[n] = 2006;
    }

    // A DJI close of 1 every day, so the close/DJI ratio is the close itself.
    static void RatioEqualsClose() {
        for (int d = 1; d <= S.DayCount; ++d) {
            S.DjiClose[d] = 1;
            S.RelStr[d] = S.Close[d];
        }
    }

    // n closes of `value`, then the given changes (day, close) applied.
    static std::vector<double> Closes(int n, double value, const std::vector<std::pair<int, double>>& changes = {}) {
        std::vector<double> c(static_cast<size_t>(n), value);
        for (const auto& [day, close] : changes) c[static_cast<size_t>(day - 1)] = close;
        return c;
    }

    // Days 1..N that hold a mark.
    static std::vector<int> MarkedDays(const DaySeries& marks) {
        std::vector<int> days;
        for (int d = 1; d <= S.DayCount; ++d)
            if (marks[d] == 40) days.push_back(d);
        return days;
    }

    // The lines of a file on the test drive, without their CR LF ends.
    std::vector<std::string> Lines(const std::string& rel) {
        const std::string text = GetFile(rel);
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find("\r\n", start);
            if (end == std::string::npos) {
                lines.push_back(text.substr(start));
                break;
            }
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    // One rule on one history: the days it marks, and its two lines in the
    // rule table (gain, state word).
    struct RuleCase {
        int rule;
        const char* what;
        std::function<void()> history;
        std::vector<int> buys, sells;
        const char* gainLine;
        const char* word;
    };
    void CheckRuleCases(const std::vector<RuleCase>& cases) {
        for (const RuleCase& c : cases) {
            SCOPED_TRACE("rule " + std::to_string(c.rule) + ": " + c.what);
            FreshStock();
            c.history();
            EvaluateRule(c.rule);
            EXPECT_EQ(MarkedDays(S.BuyMark), c.buys);
            EXPECT_EQ(MarkedDays(S.SellMark), c.sells);
            const auto lines = Lines(kTable);
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines[lines.size() - 2], c.gainLine);
            EXPECT_EQ(lines[lines.size() - 1], c.word);
        }
    }

    const std::string kTable = "c/ZAREL/T/zoptimum.txt";
    const std::string kBest = "c/ZAREL/T/optimum.bst";
};
