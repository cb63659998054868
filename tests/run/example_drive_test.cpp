// The built program over the bundled example drive (45 real stocks, 265 days),
// run without a display in a fresh copy: the whole drive afterwards must be
// the input files plus the expected results in tests/data/example-expected,
// the same names in the same letter case and every file byte for byte.  Then
// the launches after the folder cycle wraps: what a user sees the morning
// after.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "run_fixture.h"
#include "shared/textout.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSources = fs::path(__FILE__).parent_path() / "../..";
const fs::path kExampleDrive = kSources / "example-drive/c";
const fs::path kExpected = kSources / "tests/data/example-expected/c";

// Files that no clearing pass deletes: they keep the entries of every
// earlier run of the folder and grow by one run's entries each time.
const std::set<std::string> kNeverCleared = {
    "NCBUY.res",    "NCSELL.res",   "IPunzero.TXT", "specials.txt", "st5pdn80.TXT", "st5pdn80.res",
    // Open/close lists and records that neither pass names.
    "twonh.res",    "threenh.res",  "bothdown.txt", "bothdown.res", "openup.res",   "opendown.res",
    "closeup.txt",  "closeup.res",  "closdown.txt", "closdown.res", "almostnh.res", "almostnl.res",
    "obvatnh.res",  "obvatnl.res",  "ipaatnh.res",  "ipaatnl.res",  "uppcta53.res", "uppctb38.res"};

using Tree = std::map<std::string, std::string>;  // path below c/ -> bytes

std::string HostFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file below `root`, by its path relative to it.
Tree ReadTree(const fs::path& root) {
    Tree tree;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) tree[fs::relative(e.path(), root).generic_string()] = HostFile(e.path());
    return tree;
}

// A line as the failure shows it, with its carriage return visible.
std::string Shown(std::string line) {
    if (!line.empty() && line.back() == '\r') line.replace(line.size() - 1, 1, "\\r");
    return "'" + line + "'";
}

// The 1-based number and the text of the first line where a and b differ
// (a missing line shows as "<end of file>").
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream ia(a), ib(b);
    for (int line = 1;; ++line) {
        std::string la, lb;
        const bool hasA = static_cast<bool>(std::getline(ia, la));
        const bool hasB = static_cast<bool>(std::getline(ib, lb));
        if (!hasA && !hasB) return "line endings or last line";
        if (hasA != hasB || la != lb)
            return "line " + std::to_string(line) + ":\n  program:  " + (hasA ? Shown(la) : "<end of file>") +
                   "\n  expected: " + (hasB ? Shown(lb) : "<end of file>");
    }
}

// Names and bytes of the whole tree; each difference names the file.
void ExpectSameTree(const Tree& actual, const Tree& expected) {
    for (const auto& [name, bytes] : expected) {
        const auto it = actual.find(name);
        if (it == actual.end()) {
            ADD_FAILURE() << "missing file " << name;
        } else if (it->second != bytes) {
            ADD_FAILURE() << "file " << name << " differs at " << FirstDifference(it->second, bytes);
        }
    }
    for (const auto& [name, bytes] : actual)
        if (!expected.count(name)) ADD_FAILURE() << "extra file " << name;
}

}  // namespace

class ExampleDriveTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        fs::copy(kExampleDrive, root_ / "c", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        ResetFileLayer();
    }

    // One launch without a display; gives the exit status.
    int RunProgram() {
        const std::string command =
            "env -u DISPLAY '" + BuiltProgram().string() + "' >stdout.txt 2>stderr.txt </dev/null";
        const int status = std::system(command.c_str());
        ResetFileLayer();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The inputs of the example drive with the expected results over them.
    static Tree ExpectedAfterOneRun() {
        Tree tree = ReadTree(kExampleDrive);
        for (auto& [name, bytes] : ReadTree(kExpected)) tree[name] = bytes;
        return tree;
    }
};

TEST_F(ExampleDriveTest, OneLaunchWritesExactlyTheExpectedFiles) {
    ASSERT_TRUE(fs::exists(BuiltProgram())) << "flagrank is not built";
    ASSERT_TRUE(fs::exists(kExpected)) << kExpected;
    ASSERT_EQ(RunProgram(), 0) << GetFile("stderr.txt");
    EXPECT_EQ(GetFile("stderr.txt"), "");
    ExpectSameTree(ReadTree(root_ / "c"), ExpectedAfterOneRun());
}

TEST_F(ExampleDriveTest, AfterTheCycleWrapsTheNextRunRepeatsTheFirst) {
    ASSERT_TRUE(fs::exists(BuiltProgram())) << "flagrank is not built";
    ASSERT_EQ(RunProgram(), 0);
    // The next launch finds the folder list done; the one after runs the
    // folder again.
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(GetFile("stderr.txt"), "RANKING/FLAGGING DONE.\n");
    EXPECT_FALSE(HasFile("c/halvoran/folderkt.txt"));
    ASSERT_EQ(RunProgram(), 0);

    // Every file as after one run, but the files no clearing pass deletes,
    // which grow by this run's entries.
    Tree expected = ExpectedAfterOneRun();
    for (auto& [name, bytes] : expected) {
        const std::string file = name.substr(name.rfind('/') + 1);
        if (name.starts_with("ZAREL/DEMO/") && kNeverCleared.count(file)) bytes += bytes;
    }
    ExpectSameTree(ReadTree(root_ / "c"), expected);
}

// In-process, every record of a launch is closed by its writer, where a
// failure to write it is reported, not left to a destructor.
TEST_F(ExampleDriveTest, EveryWriterOfALaunchIsClosedByItsOwner) {
    std::vector<std::string> unclosed;
    Hooks.unclosedWriter = [&](const std::string& path) { unclosed.push_back(path); };
    ASSERT_FALSE(Launch());
    EXPECT_EQ(unclosed, std::vector<std::string>{});
}
