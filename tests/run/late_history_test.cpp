// A history that another program puts in place, or renames to another letter
// case, while a launch runs is read when the stock's turn comes, run against
// the built program on a folder of 1000 stocks.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bounded_waits.h"
#include "run_fixture.h"

namespace {

namespace fs = std::filesystem;

class LateHistoryTest : public RunTest {};

TEST_F(LateHistoryTest, HistoryPutInPlaceOrRenamedAfterTheLaunchBeganIsRead) {
    if (!fs::exists(BuiltProgram())) GTEST_SKIP() << "flagrank is not built";
    // 1000 stocks of 200 days; once the launch is processing its tenth stock
    // (past the first stock's looks for files that are not there, which list
    // the folder again), the last one's history is moved into the folder and
    // that of the 997th is renamed to lower case; the 999th history never
    // appears.
    std::vector<std::string> symbols;
    for (int k = 1; k <= 1000; ++k) {
        char name[8];
        std::snprintf(name, sizeof name, "Q%04d", k);
        symbols.push_back(name);
    }
    const int days = 200;
    PutMaster("BIG", symbols);
    PutDates("BIG", days);
    PutDji("BIG", days);
    const std::string history = History(days);
    for (int k = 0; k < 998; ++k) std::ofstream(root_ / Dir("BIG") / (symbols[k] + ".txt"), std::ios::binary) << history;
    std::ofstream(root_ / "c/staged.txt", std::ios::binary) << history;
    PutFile("c/halvoran/which.txt", "C:\\ZAREL\\BIG\r\n");

    // The program's status lines come through a pipe of a page or so (far
    // less than the usual 64 KiB): once the line of the first stock is read,
    // the program can be at most that many lines ahead, far from the 997th
    // stock.
    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    const int pipeSize = ::fcntl(out[0], F_SETPIPE_SZ, 4096);
    ASSERT_GT(pipeSize, 0) << "the pipe cannot be made smaller";
    ASSERT_LE(pipeSize, 16384);
    // The program runs in the console (no DISPLAY).
    ProgramStart start{{BuiltProgram().string()}, "", "", "stderr.txt"};
    start.outFd = out[1];
    const pid_t child = StartProgram(start);
    ::close(out[1]);
    bool moved = false;
    std::string seen;
    try {
        ReadProgramLines(out[0], child, "the launch", [&](const std::string& line) {
            seen += line;
            if (!moved && line.rfind("Text1:   Processing Q0010 ", 0) == 0) {
                fs::rename(root_ / "c/staged.txt", root_ / Dir("BIG") / "Q1000.txt");
                fs::rename(root_ / Dir("BIG") / "Q0997.txt", root_ / Dir("BIG") / "q0997.txt");
                moved = true;
            }
        });
    } catch (const WaitRanOut&) {
        ::close(out[0]);
        throw;
    }
    ::close(out[0]);
    const int status = WaitForProgram(child, "the launch");
    ResetFileLayer();
    ASSERT_TRUE(moved) << seen.substr(0, 2000);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(GetFile("stderr.txt"),
              "WARNING - 1 stock(s) skipped (history missing, unreadable or not 199 to 270 days): Q0999\n"
              "RANKING/FLAGGING DONE.\n");
    // The late and the renamed stocks have their records, the missing one none.
    const std::string power = GetFile(Dir("BIG") + "/keypower.val");
    EXPECT_NE(power.find("Q1000"), std::string::npos);
    EXPECT_NE(power.find("Q0997"), std::string::npos);
    EXPECT_NE(power.find("Q0998"), std::string::npos);
    EXPECT_EQ(power.find("Q0999"), std::string::npos);
}

}  // namespace
