// The built program over the bundled example drive (45 real stocks, 265 days),
// run without a display in a fresh copy: the whole drive afterwards must be
// the input files plus the expected results in tests/data/example-expected,
// the same names in the same letter case and every file byte for byte.  Then
// the launches after the folder cycle wraps: what a user sees the morning
// after.
#include <filesystem>
#include <map>
#include <string>

#include "drive_tree.h"
#include "open_descriptors.h"
#include "shared/textout.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSources = SourceFolder();
const fs::path kExampleDrive = kSources / "example-drive/c";
const fs::path kExpected = kSources / "tests/data/example-expected/c";

}  // namespace

class ExampleDriveTest : public BuiltProgramTest {
protected:
    void SetUp() override {
        BuiltProgramTest::SetUp();
        fs::copy(kExampleDrive, root_ / "c", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        ResetFileLayer();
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
        if (name.starts_with("ZAREL/DEMO/") && kNeverClearedResults.count(file)) bytes += bytes;
    }
    ExpectSameTree(ReadTree(root_ / "c"), expected);
}

// In-process, every record of a launch is closed by its writer, where a
// failure to write it is reported, not left to a destructor.
TEST_F(ExampleDriveTest, EveryWriterOfALaunchIsClosedByItsOwner) {
    std::vector<std::string> unclosed;
    Hooks.unclosedWriter = [&](const std::string& path) { unclosed.push_back(path); };
    ASSERT_EQ(Launch(), 0);
    EXPECT_EQ(unclosed, std::vector<std::string>{});
}

// A launch closes every file it opens: one that kept a descriptor of each
// file it read would run out of descriptors (1024 by default) in a folder of
// 1000 stocks and end there, unable to write.
TEST_F(ExampleDriveTest, ALaunchLeavesTheDescriptorsItFound) {
    const auto before = OpenDescriptors();
    ASSERT_EQ(Launch(), 0);
    EXPECT_EQ(OpenDescriptors(), before);
}
