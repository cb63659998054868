// The rules on real histories from the example drive: the best rule of each
// stock in "optimum.bst" agrees with the gains of its rule table.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/rule_selection.h"
#include "rules/rule_table.h"

#include "rule_test_support.h"
#include "shared/fields.h"
#include "shared/numtext.h"
#include "shared/price_windows.h"

namespace {

// A file of the example drive's stock folder that comes with the sources.
std::string DataFile(const std::string& name) {
    const auto folder = std::filesystem::path(__FILE__).parent_path() / "../../example-drive/c/ZAREL/DEMO";
    std::ifstream in(folder / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class RealHistoryTest : public RuleTest {
protected:
    void SetUp() override {
        RuleTest::SetUp();
        for (const char* name : {"ACME.txt", "X007.txt", "dji.txt", "dates.txt"}) {
            const std::string bytes = DataFile(name);
            ASSERT_FALSE(bytes.empty()) << name;
            PutFile(std::string("c/ZAREL/DEMO/") + name, bytes);
        }
        S.StockFolder = "C:\\ZAREL\\DEMO";
    }

    // The next five numbers of a history record.
    static bool ReadDay(FieldReader& r, double (&f)[5]) {
        for (double& x : f) {
            const auto v = r.NextNumber();
            if (!v) return false;
            x = *v;
        }
        return true;
    }

    // Fills the day series as run control and the series step leave them for
    // the rules: the history with its repairs, the dates, the DJI closes, the
    // close/DJI ratio and the accumulation line.
    void LoadStock(const std::string& symbol) {
        S.Symbol = symbol;
        FieldReader history("C:\\ZAREL\\DEMO\\" + symbol + ".txt");
        FieldReader dates("C:\\ZAREL\\DEMO\\dates.txt");
        FieldReader dji("C:\\ZAREL\\DEMO\\dji.txt");
        int n = 0;
        double f[5];
        double ipa = 0;
        LowsAndHighsWriter prices;
        while (n < 270 && ReadDay(history, f)) {
            const int d = ++n;
            S.Volume[d] = f[0] < 1 ? 1 : f[0];
            S.Open[d] = f[1];
            prices.High[d] = f[2] == 0 ? 0.000001 : f[2];
            prices.Low[d] = f[3] == 0 ? 0.000001 : f[3];
            S.Close[d] = f[4] == 0 ? 0.000001 : f[4];
            if (S.High[d] == S.Low[d]) prices.High[d] = S.Low[d] + 0.0001;
            S.DateMonth[d] = *dates.NextNumber();
            S.DateDay[d] = *dates.NextNumber();
            S.DateYear[d] = FixYear(*dates.NextNumber());
            double dj[5];
            ReadDay(dji, dj);
            S.DjiClose[d] = dj[4];
            S.RelStr[d] = S.Close[d] / S.DjiClose[d];
            const double range = std::fabs(S.High[d] - S.Low[d]);
            const double accum =
                range < 0.125 ? 0 : ((S.Close[d] - S.Low[d]) - (S.High[d] - S.Close[d])) * S.Volume[d] / range;
            ipa = ipa + accum;
            S.Ipa[d] = ipa;
        }
        S.DayCount = n;
    }

    // The gain a table line holds (an empty line counts as 0).
    static double GainOf(const std::string& line) { return LeadingNumber(line); }
};

TEST_F(RealHistoryTest, BestRuleAgreesWithTheRuleTable) {
    const std::vector<std::string> symbols = {"ACME", "X007"};
    for (size_t i = 0; i < symbols.size(); ++i) {
        SCOPED_TRACE(symbols[i]);
        LoadStock(symbols[i]);
        ASSERT_GE(S.DayCount, 199);
        S.FirstPipelineStock = i == 0;
        SelectBestRule();

        const auto table = Lines("c/ZAREL/DEMO/zoptimum.txt");
        ASSERT_EQ(table.size(), static_cast<size_t>(4 + 2 * RuleCount()));
        EXPECT_EQ(table[0], "Stock-optimumization");
        EXPECT_EQ(table[2], symbols[i]);

        // Strictly higher gains only, from -99999, an empty gain counting 0.
        double bestGain = -99999;
        int best = 0;
        for (int k = 1; k <= RuleCount(); ++k) {
            const double gain = GainOf(table[static_cast<size_t>(2 + 2 * k)]);
            if (gain > bestGain) bestGain = gain, best = k;
        }
        ASSERT_GT(best, 0);

        const auto record = Lines("c/ZAREL/DEMO/optimum.bst");
        ASSERT_EQ(record.size(), 1 + 12 * (i + 1));
        const size_t at = 1 + 12 * i;
        EXPECT_EQ(record[at], symbols[i]);
        EXPECT_EQ(record[at + 1], Str(best) + " ");
        EXPECT_EQ(record[at + 2], table[static_cast<size_t>(2 + 2 * best)]);
        EXPECT_EQ(record[at + 3], table[static_cast<size_t>(3 + 2 * best)]);
        EXPECT_EQ(record[at + 4], Str(S.Close[S.DayCount]) + " ");
    }
    const auto record = Lines("c/ZAREL/DEMO/optimum.bst");
    EXPECT_EQ(record[0], " 1/ 3/ 2005- 4/ 21/ 2006");
}

// Within a selection a rule takes over the lines of the rule before it when
// they are its own, and clears only the days that rule marked.  Each rule
// must leave the gain, state word and marks it leaves when evaluated alone.
TEST_F(RealHistoryTest, EachRuleOfASelectionAsWhenEvaluatedAlone) {
    struct Outcome {
        Value gain;
        std::string state;
        DaySeries buys, sells;
    };
    const auto outcome = [] { return Outcome{S.RuleGain, S.RuleState, S.BuyMark, S.SellMark}; };
    for (const char* symbol : {"ACME", "X007"}) {
        SCOPED_TRACE(symbol);
        LoadStock(symbol);
        std::vector<Outcome> inSelection;
        {
            rules::RuleSelection selection;
            for (int k = 1; k <= RuleCount(); ++k) {
                if (rules::RuleRowOf(k).readsRelStr) ComputeRelStrSeries();
                selection.Evaluate(k);
                inSelection.push_back(outcome());
            }
        }
        int marked = 0;
        for (int k = 1; k <= RuleCount(); ++k) {
            SCOPED_TRACE(rules::RuleRowOf(k).name);
            if (rules::RuleRowOf(k).readsRelStr) ComputeRelStrSeries();
            EvaluateRule(k);
            const Outcome alone = outcome();
            const Outcome& within = inSelection[static_cast<size_t>(k - 1)];
            EXPECT_EQ(within.gain.empty(), alone.gain.empty());
            EXPECT_EQ(within.gain.v, alone.gain.v);
            EXPECT_EQ(within.state, alone.state);
            for (int d = 0; d <= DaySeries::kLast; ++d) {
                ASSERT_EQ(within.buys[d].empty(), alone.buys[d].empty()) << "buy mark of day " << d;
                ASSERT_EQ(within.buys[d].v, alone.buys[d].v) << "buy mark of day " << d;
                ASSERT_EQ(within.sells[d].empty(), alone.sells[d].empty()) << "sell mark of day " << d;
                ASSERT_EQ(within.sells[d].v, alone.sells[d].v) << "sell mark of day " << d;
                marked += !alone.buys[d].empty() + !alone.sells[d].empty();
            }
        }
        EXPECT_GT(marked, 500);  // the rules marked many days
    }
}

}  // namespace
