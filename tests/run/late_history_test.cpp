// A history that another program puts in place while a launch runs is read
// when the stock's turn comes, run against the built program on a folder of
// 1000 stocks.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "run_fixture.h"

namespace {

namespace fs = std::filesystem;

class LateHistoryTest : public RunTest {};

TEST_F(LateHistoryTest, HistoryPutInPlaceAfterTheLaunchBeganIsRead) {
    if (!fs::exists(BuiltProgram())) GTEST_SKIP() << "flagrank is not built";
    // 1000 stocks of 200 days; the last one's history is moved into the
    // folder only once the launch is processing its first stock, and the
    // history of the one before it never appears.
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

    // The program's status lines come through a pipe of one page: once the
    // line of the first stock is read, the program can be at most a page of
    // lines ahead, far from the last stock.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    ::fcntl(out[0], F_SETPIPE_SZ, 4096);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], 1);
        const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ::dup2(err, 2);
        const int in = ::open("/dev/null", O_RDONLY);
        ::dup2(in, 0);
        ::close(out[0]);
        ::unsetenv("DISPLAY");
        ::execl(BuiltProgram().c_str(), "flagrank", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    FILE* lines = ::fdopen(out[0], "r");
    ASSERT_NE(lines, nullptr);
    char line[512];
    bool moved = false;
    std::string seen;
    while (std::fgets(line, sizeof line, lines)) {
        seen += line;
        if (!moved && std::string(line) == "Text1:   Processing Q0001  1 of  1000\n") {
            fs::rename(root_ / "c/staged.txt", root_ / Dir("BIG") / "Q1000.txt");
            moved = true;
        }
    }
    std::fclose(lines);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ResetFileLayer();
    ASSERT_TRUE(moved) << seen.substr(0, 2000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(GetFile("stderr.txt"),
              "WARNING - 1 stock(s) skipped (history missing, unreadable or not 199 to 270 days): Q0999\n"
              "RANKING/FLAGGING DONE.\n");
    // The late stock has its records, the missing one none.
    const std::string power = GetFile(Dir("BIG") + "/keypower.val");
    EXPECT_NE(power.find("Q1000"), std::string::npos);
    EXPECT_NE(power.find("Q0998"), std::string::npos);
    EXPECT_EQ(power.find("Q0999"), std::string::npos);
}

}  // namespace
