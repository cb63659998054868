// The launch modes, run against the built program in console mode in a
// temporary drive folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bounded_waits.h"
#include "run_fixture.h"

namespace {

// Runs the built program as a separate process, so each case checks its real exit status and the
// text it writes to its output streams.
class LaunchProgramTest : public RunTest {
protected:
    // One launch without a display; gives the exit status.
    int RunProgram(const std::vector<std::string>& arguments = {}) {
        // The file layer is reset before and after the run, so this process sets up the drive and
        // reads the results through a fresh file layer rather than one left from earlier steps.
        ResetFileLayer();
        // The program path goes first, as the first argument, and the given arguments follow it;
        // the default empty vector launches it with no arguments.
        std::vector<std::string> args{BuiltProgram().string()};
        args.insert(args.end(), arguments.begin(), arguments.end());
        // The program's output streams are captured into stdout.txt and stderr.txt, which the
        // checks read back with GetFile.
        const int status = RunProgramToItsEnd({args, "", "stdout.txt", "stderr.txt"}, "the launch");
        ResetFileLayer();
        return status;
    }
};

// Each case builds a new drive folder, launches once, then checks the exit status, stderr, which
// folders gained vdate.VAL, the counter file and whether which.txt remains.
TEST_F(LaunchProgramTest, LaunchModesAndTheirPrecedence) {
    if (!std::filesystem::exists(BuiltProgram())) GTEST_SKIP() << "flagrank is not built";
    const std::string done = "RANKING/FLAGGING DONE.\n";
    struct Case {
        const char* name;
        std::optional<std::string> which, counter;
        std::vector<std::string> list;
        int fallbackStocks;  // 0: no fallback settings
        int exitStatus;
        std::optional<std::string> stderrText;  // nothing: any text without "ERROR"
        // The folder names expected to gain vdate.VAL; the first must also appear in the "Text4:
        // Using" line on stdout.
        std::vector<std::string> touched;
        // Nothing here means folderkt.txt must be gone after the launch.
        std::optional<std::string> counterAfter;
        bool whichKept;
    };
    const std::vector<std::string> five = {"C:\\ZAREL\\A", "C:\\ZAREL\\B", "C:\\ZAREL\\C", "C:\\ZAREL\\D",
                                           "C:\\ZAREL\\E"};
    // A request runs F, deletes which.txt and leaves no counter, even with " 2 " present. A
    // lower-case "c:" request counts as none: entry 1 (A) runs, " 1 " is stored and which.txt
    // stays. Counter " 3 " runs entry 4 (D) and stores " 4 ". Counter " 5 " of a five-entry list
    // is done: nothing runs and the counter is removed.
    const Case cases[] = {
        {"request runs once", "C:\\ZAREL\\F", " 2 \r\n", five, 0, 0, done, {"F"}, std::nullopt, false},
        {"lower-case request is none", "c:\\ZAREL\\F", std::nullopt, five, 0, 0, "", {"A"}, " 1 \r\n", true},
        {"counter 3 of 5 runs entry 4", std::nullopt, " 3 \r\n", five, 0, 0, "", {"D"}, " 4 \r\n", false},
        {"counter 5 of 5 is done", std::nullopt, " 5 \r\n", five, 0, 0, done, {}, std::nullopt, false},
        {"another drive letter",
         std::nullopt,
         std::nullopt,
         {"C:\\ZAREL\\A", "c:\\ZAREL\\B", "d:\\ZAREL\\C", "C:\\ZAREL\\D"},
         0,
         1,
         "ERROR - Please place 'C:\\' ahead of folders' names in file c:\\halvoran\\folders.txt.\n",
         {},
         std::nullopt,
         false},
        {"fallback of 30 stocks",
         std::nullopt,
         std::nullopt,
         {},
         30,
         1,
         "ERROR - your assumed ZAREL directory does not contain the required 31 symbols for ranking and flagging.\n",
         {},
         std::nullopt,
         false},
        {"fallback of 31 stocks", std::nullopt, std::nullopt, {}, 31, 0, std::nullopt, {"FB"}, " 1 \r\n", false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(root_ / "c");
        MakeDir("c/halvoran");
        // Every listed folder gets an empty master list, so whichever entry is chosen exists.
        for (const char* f : {"A", "B", "C", "D", "E", "F"}) PutMaster(f, {});
        if (c.which) PutFile("c/halvoran/which.txt", *c.which + "\r\n");
        if (c.counter) PutFile("c/halvoran/folderkt.txt", *c.counter);
        if (!c.list.empty()) {
            std::string text;
            for (const auto& f : c.list) text += f + "\r\n";
            PutFile("c/halvoran/folders.txt", text);
        }
        if (c.fallbackStocks > 0) {
            // The second field holds a 16-character prefix followed by the folder path, which
            // points the fallback at FB.
            PutFile("c/windows/halvcomm.ini", "x,\"1234567890123456C:\\ZAREL\\FB\"\r\n");
            std::vector<std::string> symbols;
            // Symbols F1 to Fn: 30 is one short of the 31 the program requires, so that case ends
            // with status 1, while 31 runs.
            for (int k = 1; k <= c.fallbackStocks; ++k) symbols.push_back("F" + std::to_string(k));
            PutMaster("FB", symbols);
        }

        EXPECT_EQ(RunProgram(), c.exitStatus) << c.name;
        const std::string err = GetFile("stderr.txt");
        if (c.stderrText) {
            EXPECT_EQ(err, *c.stderrText) << c.name;
        } else {
            // Without an exact stderr text, only the absence of "ERROR" is checked.
            EXPECT_EQ(err.find("ERROR"), std::string::npos) << c.name << ": " << err;
        }
        // FB is checked too, so a stray fallback run is caught in the list cases.
        for (const char* f : {"A", "B", "C", "D", "E", "F", "FB"}) {
            const bool expected = std::find(c.touched.begin(), c.touched.end(), f) != c.touched.end();
            EXPECT_EQ(HasFile(Dir(f) + "/vdate.VAL"), expected) << c.name << ", folder " << f;
        }
        EXPECT_EQ(HasFile("c/halvoran/folderkt.txt"), c.counterAfter.has_value()) << c.name;
        if (c.counterAfter) {
            EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), *c.counterAfter) << c.name;
        }
        EXPECT_EQ(HasFile("c/halvoran/which.txt"), c.whichKept) << c.name;
        if (!c.touched.empty()) {
            const std::string out = GetFile("stdout.txt");
            EXPECT_NE(out.find("Text4: Using C:\\ZAREL\\" + c.touched[0] + "\n"), std::string::npos) << c.name;
            EXPECT_NE(out.find("Text1: All Stocks Read in: Totals Being Calculated\n"), std::string::npos) << c.name;
        }
    }
}

TEST_F(LaunchProgramTest, ArgumentsOnlyPrintTheUsage) {
    // The program takes no arguments: "--help" prints the usage and a wrong
    // argument is refused, and neither runs the folder or moves the counter.
    if (!std::filesystem::exists(BuiltProgram())) GTEST_SKIP() << "flagrank is not built";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int exitStatus;
        bool usageOnStdout;
    };
    // Only a single exact "--help" gives status 0 with the usage on stdout; "-h", an extra
    // argument or an empty argument give status 2 with the usage on stderr.
    const Case cases[] = {{"--help", {"--help"}, 0, true},
                          {"-h", {"-h"}, 2, false},
                          {"--help extra", {"--help", "extra"}, 2, false},
                          {"an empty argument", {""}, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root_ / "c");
        PutListedFolder("F", {"AA"});
        EXPECT_EQ(RunProgram(c.arguments), c.exitStatus);
        const std::string usage = GetFile(c.usageOnStdout ? "stdout.txt" : "stderr.txt");
        EXPECT_NE(usage.find("Usage: flagrank"), std::string::npos) << usage;
        EXPECT_NE(usage.find("Exit status"), std::string::npos) << usage;
        // The stream that does not carry the usage must stay completely empty.
        EXPECT_EQ(GetFile(c.usageOnStdout ? "stderr.txt" : "stdout.txt"), "");
        EXPECT_FALSE(HasFile(Dir("F") + "/vdate.VAL"));
        // A counter still at " 0 " shows that no list entry was chosen.
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 0 \r\n");
    }
}

TEST_F(LaunchProgramTest, UnusableDjiDataEndsWithAFailureStatus) {
    // 30 stocks and a DJI that alternates up and down: no two of its moves
    // agree, so the folder cannot be finished.  A scheduler must see that.
    if (!std::filesystem::exists(BuiltProgram())) GTEST_SKIP() << "flagrank is not built";
    std::vector<std::string> symbols;
    for (int k = 1; k <= 30; ++k) symbols.push_back("Q" + std::to_string(k));
    PutFolder("F", symbols);
    std::string dji;
    // 220 daily records whose last field alternates between 11001 and 11000, so consecutive moves
    // always reverse.
    for (int d = 1; d <= 220; ++d) dji += "1000,1,2,1," + std::to_string(11000 + d % 2) + "\r\n";
    PutFile(Dir("F") + "/dji.txt", dji);
    PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F\r\n");
    PutFile("c/halvoran/folderkt.txt", " 0 \r\n");
    // Status 1, with the counter left at " 0 ", so the next launch picks the same entry again.
    EXPECT_EQ(RunProgram(), 1);
    EXPECT_NE(GetFile("stdout.txt").find("Text1: ERROR: Inadequate or erroneous DJI data.\n"), std::string::npos);
    EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 0 \r\n");
}

}  // namespace
