// A stock whose history file has the name of a result file: the launch ends
// with an error before any file of the folder is deleted or written.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string Folded(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::set<std::string> FolderEntries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

class StockFileNamesTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F\r\n");
    }
};

TEST_F(StockFileNamesTest, StockNamedLikeAResultFileEndsTheLaunchBeforeAnyFileIsTouched) {
    // A history for each kind of result: a price-move list, a signal list and
    // its recent-hit list, a list no clearing pass deletes, the rule table,
    // rank lists and reports, the symbol file, a list of the end of the
    // folder, and a name whose case differs from the list's.
    const char* const symbols[] = {"FRESH40", "B3",      "histS10", "specials", "ZOPTIMUM", "toprel21",
                                   "rank21",  "ALLSTKS", "uprank",  "bohv",     "Closeup"};
    for (const char* symbol : symbols) {
        fs::remove_all(root_ / Dir("F"));
        fs::remove(root_ / "c/halvoran/folderkt.txt");
        window->events.clear();
        PutFolder("F", {"AA", symbol});
        const std::string history = History(220);
        const auto before = FolderEntries(root_ / Dir("F"));
        EXPECT_EQ(Launch(), 1) << symbol;
        EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Stock file " + std::string(symbol) +
                                                               ".txt has the name of a result file; rename the stock."})
            << symbol;
        EXPECT_EQ(GetFile(Dir("F") + "/" + symbol + ".txt"), history) << symbol;
        EXPECT_EQ(FolderEntries(root_ / Dir("F")), before) << symbol;
        EXPECT_FALSE(HasFile("c/halvoran/folderkt.txt")) << symbol;
    }
}

TEST_F(StockFileNamesTest, SymbolsThatNameNoResultFileRunAsBefore) {
    // Near misses: a result name with another extension, a longer or shorter
    // stem, and a symbol that is no plain file name (it reads no history).
    PutFolder("F", {"AA", "B41", "FRESH4", "ZAREL99", "POWER", "S1X"});
    PutMaster("F", {"AA", "B41", "FRESH4", "ZAREL99", "POWER", "S1X", "A/B3"});
    EXPECT_EQ(Launch(), 0);
    EXPECT_EQ(window->Messages(),
              std::vector<std::string>{"WARNING - 1 stock(s) skipped (history missing, unreadable or not 199 to 270 "
                                       "days): A/B3"});
    EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 1 \r\n");
}

// Every file a launch of the example drive leaves in its folder, besides the
// inputs it found there, is a name of the result list, so the check knows
// every file a stock could lose.  The benchmark generator's symbols all begin
// with "Q", which no result name does.
TEST_F(StockFileNamesTest, TheResultListNamesEveryFileALaunchWrites) {
    const fs::path example = fs::path(__FILE__).parent_path() / "../../example-drive/c";
    fs::remove_all(root_ / "c");
    fs::copy(example, root_ / "c", fs::copy_options::recursive);
    ResetFileLayer();
    const fs::path folder = root_ / "c/ZAREL/DEMO";
    const auto inputs = FolderEntries(folder);
    Launch();
    ASSERT_TRUE(HasFile("c/halvoran/folderkt.txt"));

    std::set<std::string> results;
    for (const std::string& name : ResultFileNames()) results.insert(Folded(name));
    int written = 0;
    for (const std::string& name : FolderEntries(folder)) {
        if (inputs.count(name)) continue;
        ++written;
        // The key-value file is named after the newest day.
        if (name.starts_with("sc") && name.ends_with(".val")) continue;
        EXPECT_TRUE(results.count(Folded(name))) << name;
    }
    EXPECT_GT(written, 100);
    EXPECT_TRUE(std::none_of(results.begin(), results.end(), [](const std::string& n) { return n[0] == 'q'; }));
}

}  // namespace
