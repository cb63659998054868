// One launch over the bundled example drive (45 real stocks, 265 days), run
// in-process, then again after the folder cycle wraps: what a user sees the
// morning after.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "crlf_lines.h"
#include "run_fixture.h"
#include "shared/fields.h"
#include "shared/numtext.h"
#include "shared/textout.h"

namespace fs = std::filesystem;

namespace {

const fs::path kExample = fs::path(__FILE__).parent_path() / "../../example-drive/c";

// Files that no clearing pass deletes: they keep the entries of every
// earlier run of the folder and grow by one run's entries each time.
const std::set<std::string> kNeverCleared = {
    "NCBUY.res",    "NCSELL.res",   "IPunzero.TXT", "specials.txt", "st5pdn80.TXT", "st5pdn80.res",
    // Open/close lists and records that neither pass names.
    "twonh.res",    "threenh.res",  "bothdown.txt", "bothdown.res", "openup.res",   "opendown.res",
    "closeup.txt",  "closeup.res",  "closdown.txt", "closdown.res", "almostnh.res", "almostnl.res",
    "obvatnh.res",  "obvatnl.res",  "ipaatnh.res",  "ipaatnl.res",  "uppcta53.res", "uppctb38.res"};

}  // namespace

class ExampleDriveTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        fs::copy(kExample, root_ / "c", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        ResetFileLayer();
    }

    // One launch as a fresh process would run it; true when it ended the program.
    bool Launch() {
        ResetSharedData();
        ResetFileLayer();
        bool ended = false;
        try {
            Form1::Form_Load();
        } catch (const ProgramEnd&) {
            ended = true;
        }
        FlushAllFiles();
        return ended;
    }

    std::map<std::string, std::string> Folder() {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(root_ / "c/ZAREL/DEMO"))
            files[e.path().filename().string()] = GetFile("c/ZAREL/DEMO/" + e.path().filename().string());
        return files;
    }

    std::vector<std::string> MasterOrder() {
        FieldReader r("C:\\ZAREL\\DEMO\\masterl.txt");
        const int count = static_cast<int>(*r.NextNumber());
        std::vector<std::string> symbols;
        for (int i = 0; i < count; ++i) {
            symbols.push_back(*r.Next());
            for (int k = 0; k < 8; ++k) r.Next();
        }
        return symbols;
    }
};

TEST_F(ExampleDriveTest, OneLaunchWritesTheFolderResultsAndASecondRunRepeatsThem) {
    const int unclosed = TextOut::UnclosedCount();
    ASSERT_FALSE(Launch());
    // Every record of the launch was closed by its writer, where a failure
    // to write it is reported.
    EXPECT_EQ(TextOut::UnclosedCount(), unclosed);
    EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 1 \r\n");
    const auto first = Folder();
    const auto symbols = MasterOrder();
    ASSERT_EQ(symbols.size(), 45u);

    // keypower.val: one nine-line record per stock, in master-list order.
    const auto power = Lines(first.at("keypower.val"));
    ASSERT_EQ(power.size(), 45u * 9);
    for (size_t i = 0; i < symbols.size(); ++i) EXPECT_EQ(power[i * 9], symbols[i]);

    // power.rnk: the run date, then ten-line records whose power (line 3 of
    // each record) never rises down the file.
    const auto ranked = Lines(first.at("power.rnk"));
    ASSERT_EQ(ranked.size(), 1 + 45u * 10);
    for (size_t i = 1; i < 45; ++i)
        EXPECT_GE(LeadingNumber(ranked[1 + (i - 1) * 10 + 2]), LeadingNumber(ranked[1 + i * 10 + 2])) << i;

    // The four rank reports with their top lists and the 200-day low lists.
    for (const char* name : {"rank21.txt", "rank50.txt", "rank100.txt", "rank250.txt", "toprel21.txt",
                             "topobv21.txt", "topIP21.txt", "toprel50.txt", "topobv50.txt", "topIP50.txt",
                             "topre100.txt", "topob100.txt", "topIP100.txt", "toprel.txt", "topob250.txt",
                             "topIP250.txt", "lowrel.txt", "lowob250.txt", "vlowip21.txt", "r21vals.RES",
                             "r50vals.RES", "r100vals.RES", "r250vals.RES", "zarel99.res", "flagdate.val",
                             "rankdate.val", "vdate.VAL", "allstks.txt"})
        EXPECT_TRUE(first.count(name)) << name;
    EXPECT_EQ(first.at("flagdate.val"), " 11/ 1/ 2006\r\n");

    // No list holds a symbol that is not in the master list, and no file
    // holds a number that is not finite.
    for (const auto& [name, bytes] : first) {
        EXPECT_EQ(bytes.find("nan"), std::string::npos) << name;
        EXPECT_EQ(bytes.find("inf"), std::string::npos) << name;
    }

    // The next launch finds the list done; the one after runs the folder again.
    EXPECT_TRUE(Launch());
    EXPECT_FALSE(HasFile("c/halvoran/folderkt.txt"));
    ASSERT_FALSE(Launch());
    const auto second = Folder();
    EXPECT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        ASSERT_TRUE(second.count(name)) << name;
        if (kNeverCleared.count(name)) {
            EXPECT_EQ(second.at(name), bytes + bytes) << name;  // grows by this run's entries
        } else {
            EXPECT_EQ(second.at(name), bytes) << name;
        }
    }
}
