// The built program over the coverage drive (scripts/gen_coverage_drive.cpp,
// generated afresh): stocks shaped so that the flag lists, the signal scans,
// the rules and the rankings all write, with flat runs, repeated closes,
// coarse and penny prices and exact round moves that meet the conditions at
// their edges.  The whole drive afterwards must be the generated inputs plus
// the expected results in tests/data/coverage-expected, byte for byte.
// scripts/regenerate-coverage-expected rewrites them; this test never does.
#include <filesystem>
#include <map>
#include <string>

#include "drive_tree.h"
#include "flags/flags.h"
#include "platform/file_names.h"
#include "ranking/ranking.h"
#include "rules/rules.h"
#include "signals/signals.h"

namespace fs = std::filesystem;

namespace {

const fs::path kExpected = SourceFolder() / "tests/data/coverage-expected/c";
const fs::path kStockFolder = "ZAREL/COVER";

}  // namespace

class CoverageDriveTest : public BuiltProgramTest {
protected:
    void SetUp() override {
        BuiltProgramTest::SetUp();
        const fs::path generator = BuiltProgram().parent_path() / "gen_coverage_drive";
        ASSERT_TRUE(fs::exists(generator)) << "gen_coverage_drive is not built";
        ASSERT_EQ(RunProgramToItsEnd({{generator.string(), root_.string()}}, "the coverage drive's generator"), 0);
        ResetFileLayer();
    }
};

TEST_F(CoverageDriveTest, OneLaunchWritesExactlyTheExpectedFiles) {
    ASSERT_TRUE(fs::exists(BuiltProgram())) << "flagrank is not built";
    ASSERT_TRUE(fs::exists(kExpected)) << kExpected;
    Tree expected = ReadTree(root_ / "c");
    for (auto& [name, bytes] : ReadTree(kExpected)) expected[name] = bytes;
    ASSERT_EQ(RunProgram(), 0) << GetFile("stderr.txt");
    EXPECT_EQ(GetFile("stderr.txt"), "");
    ExpectSameTree(ReadTree(root_ / "c"), expected);
}

// Every list, record and report file the flag, signal, rule and ranking steps
// write has lines in the expected results.
TEST(CoverageDriveExpected, EveryResultFileHasLines) {
    FileNames written;
    for (void (*add)(FileNames&) :
         {AddFlagResultFiles, AddSignalResultFiles, AddBestRuleFiles, AddRuleTableFiles, AddRankingResultFiles})
        add(written);
    std::map<std::string, std::string> expected;  // folded name -> bytes
    for (auto& [name, bytes] : ReadTree(kExpected / kStockFolder)) expected[FoldCase(name)] = bytes;
    for (const std::string& name : written) {
        const auto it = expected.find(FoldCase(name));
        EXPECT_TRUE(it != expected.end() && !it->second.empty()) << name << " is empty";
    }
}
