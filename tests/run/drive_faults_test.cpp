// Whole launches over a copy of the example drive while the file system hands
// files over in pieces, a read fails partway, or another program changes the
// rule table between two stocks: a piece is never the end of a file, a failed
// read never makes a shorter one, and the rule table ends as the last stock
// wrote it, a regular file of the drive.
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "example_drive_fixture.h"
#include "platform/file_calls.h"

namespace fs = std::filesystem;

namespace {

// Ids that no account has: an ordinary user and its group, and another user
// and another group.
constexpr uid_t kUser = 60001;
constexpr gid_t kUsersGroup = 60001;
constexpr uid_t kOtherUser = 60002;
constexpr gid_t kOtherGroup = 60002;

// While it lives, this thread opens, creates and deletes files with the
// rights of the given user and group (its file system ids) rather than those
// it had: root's rights over every file stand aside while the file system
// user is not root, and come back with it.
class FileRights {
public:
    FileRights(uid_t uid, gid_t gid)
        : oldGroup_(static_cast<gid_t>(::setfsgid(gid))), oldUser_(static_cast<uid_t>(::setfsuid(uid))) {}
    ~FileRights() {
        ::setfsuid(oldUser_);
        ::setfsgid(oldGroup_);
    }
    FileRights(const FileRights&) = delete;
    FileRights& operator=(const FileRights&) = delete;

    // This thread's file system user now (asking for an id that cannot be
    // set gives the one in force).
    static uid_t User() { return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))); }

private:
    const gid_t oldGroup_;
    const uid_t oldUser_;
};

// Gives a folder and everything below it to a user and group (links
// themselves, not what they lead to).
void GiveTree(const fs::path& top, uid_t uid, gid_t gid) {
    ASSERT_EQ(::lchown(top.c_str(), uid, gid), 0) << top;
    for (const auto& e : fs::recursive_directory_iterator(top))
        ASSERT_EQ(::lchown(e.path().c_str(), uid, gid), 0) << e.path();
}

// A change another program makes to the rule table "zoptimum.txt" while the
// launch is between two stocks.
struct TableChange {
    const char* name;
    std::function<void(const fs::path& table, const fs::path& outside)> change;
    // Lays the table before the launch, when given.
    std::function<void(const fs::path& table)> before{};
};

class DriveFaultsTest : public ExampleDriveLaunchTest {
protected:
    // Each time the file at `host` is opened and read, it gives its bytes up
    // to byte `failAt`, one a read, and then fails as a failing disk does;
    // every other file reads as it is.  Before the failure each read gives
    // exactly one byte (the file is longer than `failAt`), so the reads count
    // the bytes given since the open.
    static void FailReadOf(const std::string& host, size_t failAt) {
        Hooks.fileCall = [host, failAt, given = size_t{0}](FileCall call, const std::string& path) mutable {
            if (path != host) return 0;
            if (call == FileCall::Open) given = 0;
            if (call != FileCall::Read) return 0;
            if (given >= failAt) return EIO;
            ++given;
            return -1;
        };
    }

    // A launch over the example drive in which `c` changes the rule table at
    // the 10th stock, before its rules start the table afresh, with the
    // rights of root, which the other program may have: the final table is
    // still the one the last stock wrote, a regular file of the drive, and a
    // file outside the drive that the table's name was made to lead to is
    // left as it was.  `asUser`: the launch runs with the rights of an
    // ordinary user, whose drive and working directory they are.
    void ExpectLaunchUndisturbed(const TableChange& c, bool asUser) {
        const fs::path table = root_ / kFolder / "zoptimum.txt";
        const fs::path outside = root_ / "outside.txt";
        LayExampleDrive();
        std::ofstream(outside, std::ios::binary | std::ios::trunc) << "";
        if (asUser) GiveTree(root_, kUser, kUsersGroup);
        if (c.before) c.before(table);
        bool changed = false;
        Hooks.runStep = [&](const char* step) {
            if (S.StockIndex != 10 || std::string(step) != "SelectBestRule" || changed) return;
            const FileRights root(0, 0);
            ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(table)));
            c.change(table, outside);
            changed = true;
        };
        {
            std::optional<FileRights> user;
            if (asUser) {
                user.emplace(kUser, kUsersGroup);
                ASSERT_EQ(FileRights::User(), kUser) << "the launch cannot take an ordinary user's rights";
            }
            // The table the launch makes is rw-r--r--, whatever umask the tests run under.
            const mode_t umaskBefore = ::umask(022);
            EXPECT_EQ(Launch(), 0);
            ::umask(umaskBefore);
        }
        Hooks.runStep = nullptr;
        EXPECT_TRUE(changed);
        EXPECT_EQ(window->Messages(), std::vector<std::string>{});
        EXPECT_EQ(HostFileBytes(outside), "");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(table)));
        ExpectSameTree(DriveNow(), ExpectedAfterOneRun());
    }
};

TEST_F(DriveFaultsTest, ReadsThatComeBackInPiecesGiveTheNormalOutputs) {
    for (const size_t piece : {size_t{1}, size_t{7}, size_t{4093}}) {
        SCOPED_TRACE("reads of at most " + std::to_string(piece) + " bytes");
        LayExampleDrive();
        size_t reads = 0;
        Hooks.fileCall = [piece, &reads](FileCall call, const std::string&) {
            if (call != FileCall::Read) return 0;
            ++reads;
            return -static_cast<int>(piece);
        };
        EXPECT_EQ(Launch(), 0);
        Hooks.fileCall = nullptr;
        EXPECT_GT(reads, 45u);
        EXPECT_EQ(window->Messages(), std::vector<std::string>{});
        ExpectSameTree(DriveNow(), ExpectedAfterOneRun());
    }
}

// A history whose read fails is skipped and named, and every other file is
// as after a launch without that history: also when the read fails only
// after the records of every trading date were read, whose closes the DJI
// lead/follow step would otherwise take.
TEST_F(DriveFaultsTest, HistoryWhoseReadFailsIsSkippedAsIfItWereMissing) {
    const std::string history = kFolder + "X105.txt";
    LayExampleDrive();
    fs::remove(root_ / history);
    ResetFileLayer();
    ASSERT_EQ(Launch(), 0);
    const std::vector<std::string> warning = {
        "WARNING - 1 stock(s) skipped (history missing, unreadable or not 199 to 270 days): X105"};
    ASSERT_EQ(window->Messages(), warning);
    const Tree withoutIt = DriveNow();
    ASSERT_NE(withoutIt, ExpectedAfterOneRun());

    struct Case {
        const char* name;
        int extraDays;    // records added after the history's last, a copy of it
        long failAfter;   // the read fails this many bytes after the history's original end
    };
    const Case cases[] = {
        {"300 bytes before its end", 0, -300},
        {"within a record after those of the trading dates", 3, 10},
    };
    const std::string original = HostFileBytes(kExampleDrive / "ZAREL/DEMO/X105.txt");
    const std::string lastRecord = original.substr(original.rfind('\n', original.size() - 2) + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayExampleDrive();
        std::string longer = original;
        for (int k = 0; k < c.extraDays; ++k) longer += lastRecord;
        PutFile(history, longer);
        FailReadOf(history, static_cast<size_t>(static_cast<long>(original.size()) + c.failAfter));
        EXPECT_EQ(Launch(), 0);
        Hooks.fileCall = nullptr;
        EXPECT_EQ(window->Messages(), warning);
        Tree now = DriveNow();
        EXPECT_EQ(now.erase("ZAREL/DEMO/X105.txt"), 1u);
        ExpectSameTree(now, withoutIt);
    }
}

// Any other file whose read fails partway ends the launch as a failure,
// naming the file as the program spells it: the counter is not stored and a
// request stays, so the next launch does the folder again.
TEST_F(DriveFaultsTest, FailedReadOfAnyOtherFileEndsTheLaunchNamingIt) {
    struct Case {
        const char* host;     // the file whose read fails
        size_t failAt;        // at this byte
        const char* spelled;  // the file as the program spells it
        bool request;         // the folder is a one-off request ("which.txt")
    };
    const Case cases[] = {
        {"c/halvoran/folders.txt", 4, "C:\\halvoran\\folders.txt", false},
        {"c/halvoran/folderkt.txt", 2, "c:\\halvoran\\folderkt.txt", false},
        {"c/halvoran/which.txt", 4, "c:\\halvoran\\which.txt", true},
        {"c/ZAREL/DEMO/masterl.txt", 200, "C:\\ZAREL\\DEMO\\masterl.txt", false},
        {"c/ZAREL/DEMO/dates.txt", 500, "C:\\ZAREL\\DEMO\\dates.txt", true},
        {"c/ZAREL/DEMO/dji.txt", 5000, "C:\\ZAREL\\DEMO\\dji.txt", false},
        {"c/ZAREL/DEMO/limitbuy.par", 9, "C:\\ZAREL\\DEMO\\limitbuy.par", false},
        {"c/stocks/macdparm.par", 6, "c:\\stocks\\macdparm.par", false},
        {"c/ZAREL/DEMO/keypower.val", 100, "C:\\ZAREL\\DEMO\\keypower.val", true},
    };
    const std::string counter = " 0 \r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        LayExampleDrive();
        PutFile("c/halvoran/folderkt.txt", counter);
        PutFile(kFolder + "limitbuy.par", "NOSUCH,12.5\r\nNOSUCH2,3\r\n");
        PutFile("c/stocks/macdparm.par", ".15,.075,.15,.075,9,9\r\n");
        if (c.request) PutFile("c/halvoran/which.txt", "C:\\ZAREL\\DEMO\r\n");
        FailReadOf(c.host, c.failAt);
        EXPECT_EQ(Launch(), 1);
        Hooks.fileCall = nullptr;
        EXPECT_EQ(window->Messages(), std::vector<std::string>{std::string("ERROR - Cannot read file ") + c.spelled + "."});
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), counter);
        if (c.request) {
            EXPECT_EQ(GetFile("c/halvoran/which.txt"), "C:\\ZAREL\\DEMO\r\n");
        }
    }
}

// Another program changes the rule table while the launch is between two
// stocks: the launch ends undisturbed.
TEST_F(DriveFaultsTest, RuleTableChangedByAnotherProgramBetweenStocksEndsUndisturbed) {
    const TableChange cases[] = {
        {"a line appended",
         [](const fs::path& table, const fs::path&) {
             std::ofstream(table, std::ios::binary | std::ios::app) << "ANOTHER PROGRAM\r\n";
         }},
        {"replaced by a symbolic link to a file outside the drive",
         [](const fs::path& table, const fs::path& outside) {
             fs::remove(table);
             fs::create_symlink(outside, table);
         }},
        {"replaced by a socket, a file of no bytes that is no regular file",
         [](const fs::path& table, const fs::path&) {
             fs::remove(table);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(table.string().size(), sizeof address.sun_path);
             table.string().copy(address.sun_path, sizeof address.sun_path - 1);
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(s);
         }},
        {"given a second name outside the drive",
         [](const fs::path& table, const fs::path& outside) {
             fs::remove(outside);
             fs::create_hard_link(table, outside);
         }},
    };
    for (const TableChange& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLaunchUndisturbed(c, false);
    }
}

// A table whose permissions, owner or group were changed so that the user
// may no longer write it is replaced by one the user may write.  These
// changes take away only the user's right to write the table, which root
// keeps: the launch runs with the rights of an ordinary user.
TEST_F(DriveFaultsTest, RuleTableTheUserMayNoLongerWriteIsReplaced) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "taking an ordinary user's file rights, and giving the drive to that user, needs root";
    }
    const TableChange cases[] = {
        // The user's own table, as the launch made it (rw-r--r--).
        {"made read-only",
         [](const fs::path& table, const fs::path&) {
             fs::permissions(table, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
         }},
        {"given to another owner",
         [](const fs::path& table, const fs::path&) {
             ASSERT_EQ(::chown(table.c_str(), kOtherUser, static_cast<gid_t>(-1)), 0);
         }},
        // A table of another owner that the user writes as one of its group
        // (rw-rw-r--), from before the launch.
        {"given to another group",
         [](const fs::path& table, const fs::path&) {
             ASSERT_EQ(::chown(table.c_str(), static_cast<uid_t>(-1), kOtherGroup), 0);
         },
         [](const fs::path& table) {
             std::ofstream(table, std::ios::binary) << "AN EARLIER TABLE\r\n";
             ASSERT_EQ(::chown(table.c_str(), kOtherUser, kUsersGroup), 0);
             fs::permissions(table, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                        fs::perms::group_write | fs::perms::others_read);
         }},
    };
    for (const TableChange& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLaunchUndisturbed(c, true);
    }
}

}  // namespace
