// Whole launches over a copy of the example drive, each showing that what a
// launch writes is whole, its own and on the disk before the launch counts
// as done: a file another program deletes and makes again at a result name
// is not the launch's, a write-out that the disk cuts short leaves no file
// ending inside a line, everything written is covered by a sync before the
// counter is stored (or a request's file deleted), and a file written whole
// after its delete, or the counter written in place, is never one that
// another program put at the name.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "example_drive_fixture.h"
#include "open_descriptors.h"
#include "platform/file_calls.h"

namespace fs = std::filesystem;

namespace {

class WrittenWholeTest : public ExampleDriveLaunchTest {
protected:
    static dev_t DeviceOf(const fs::path& file) {
        struct stat st;
        return ::stat(file.c_str(), &st) == 0 ? st.st_dev : 0;
    }
    static ino_t InodeOf(const fs::path& file) {
        struct stat st;
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
    }
};

// At its 10th stock another program deletes "ALLSIG.RES" and makes a new
// plain file at its name, with the same bytes and the old one's inode
// number (as a file system may give it back once the old file is closed):
// the records the launch holds are not written into it.  The launch keeps
// its file open from the first append, so the name is seen to lead to
// another file even where the new one also has the old one's change time
// (changes within one tick of the file system's clock); where a lower
// descriptor limit lets it keep no file open, the size and change time its
// own last write left tell the new file from it.
TEST_F(WrittenWholeTest, AFileDeletedAndMadeAgainAtAResultNameIsNotTheLaunchs) {
    struct Case {
        const char* name;
        rlim_t descriptors;  // the process's descriptor limit (0: as it is)
        bool sameChangeTime;
    };
    const Case cases[] = {
        {"files kept open, the new file of the old one's change time", 0, true},
        {"files kept open", 0, false},
        {"no file kept open", 128, false},
    };
    const fs::path file = root_ / kFolder / "ALLSIG.RES";
    const std::string host = kFolder + "ALLSIG.RES";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<DescriptorLimit> limit;
        if (c.descriptors) limit.emplace(c.descriptors);
        LayWithCounter();
        std::string planted;
        struct stat old {};
        ino_t newInode = 0;
        Hooks.runStep = [&](const char* step) {
            if (S.StockIndex != 10 || std::string(step) != "SelectBestRule" || newInode) return;
            planted = HostFileBytes(file);
            ASSERT_EQ(::stat(file.c_str(), &old), 0);
            fs::remove(file);
            std::ofstream(file, std::ios::binary) << planted;
            newInode = InodeOf(file);
        };
        Hooks.fileVersion = [&](const std::string& hostPath, FileVersion& version) {
            if (hostPath != host || !newInode || version.inode != newInode) return;
            version.inode = old.st_ino;
            if (c.sameChangeTime) version.changed = old.st_ctim.tv_sec * 1000000000LL + old.st_ctim.tv_nsec;
        };
        EXPECT_EQ(Launch(), 1);
        Hooks = TestHooks{};
        EXPECT_NE(newInode, 0u);
        EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Cannot write file C:\\ZAREL\\DEMO\\ALLSIG.RES."});
        EXPECT_EQ(HostFileBytes(file), planted);
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), counter_);
    }
}

// A write-out that the disk cuts short (it takes half the bytes, then the
// disk is full) or that fails at once leaves the file as it was before the
// write-out, also a file no clearing pass deletes, which keeps every
// launch's records: the next launch appends after whole lines.  (The disk
// here takes one byte before it is full.)  Where the
// file cannot even be cut back, the launch ends naming it all the same.
TEST_F(WrittenWholeTest, AWriteOutThatFailsLeavesTheFileAsItWasBeforeIt) {
    struct Case {
        const char* name;
        const char* file;
        std::vector<int> writes;  // the answers to the write-out's writes, in turn (-1: one byte taken)
        int cut;                  // the answer to the cut back
        bool asBefore;            // the file holds what it held before the launch
    };
    const Case cases[] = {
        {"half written, then a full disk", "almostnh.res", {-1, ENOSPC}, 0, true},
        {"half written, then a full disk", "uppcta53.res", {-1, ENOSPC}, 0, true},
        {"nothing written: an I/O error", "uppcta53.res", {EIO}, 0, true},
        {"half written, and the cut back fails too", "almostnh.res", {-1, ENOSPC}, EIO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.name);
        LayWithCounter();
        ASSERT_EQ(Launch(), 0);  // the day before: the file holds that launch's records
        const std::string host = kFolder + c.file;
        const std::string before = GetFile(host);
        ASSERT_FALSE(before.empty());
        ResetFileLayer();
        ResetSharedData();
        window->events.clear();
        PutFile("c/halvoran/folderkt.txt", counter_);
        size_t writes = 0;
        size_t taken = 0;
        Hooks.fileCall = [&](FileCall call, const std::string& path) {
            if (path != host) return 0;
            if (call == FileCall::Truncate) return c.cut;
            if (call != FileCall::Write || writes >= c.writes.size()) return 0;
            const int answer = c.writes[writes++];
            if (answer == -1) taken = 1;
            return answer;
        };
        EXPECT_EQ(Launch(), 1);
        Hooks = TestHooks{};
        EXPECT_EQ(writes, c.writes.size());
        EXPECT_EQ(window->Messages(),
                  std::vector<std::string>{"ERROR - Cannot write file C:\\ZAREL\\DEMO\\" + std::string(c.file) + "."});
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), counter_);
        const std::string now = HostFileBytes(root_ / host);
        if (c.asBefore) {
            EXPECT_EQ(now, before);
        } else {
            // The bytes the disk took stay, and nothing is written after them.
            EXPECT_EQ(now.size(), before.size() + taken);
            EXPECT_TRUE(now.starts_with(before));
        }
    }
}

// Every file the launch wrote, created, emptied or deleted is covered by a
// sync after its last change before the launch counts as done: before the
// counter is stored, and for a request before its file is deleted (the
// counter's own delete included).  The counter's new content is synced on
// its own before its rename.
TEST_F(WrittenWholeTest, EverythingWrittenIsSyncedBeforeTheLaunchCountsAsDone) {
    struct Call {
        FileCall kind;
        std::string path;
    };
    for (const bool request : {false, true}) {
        SCOPED_TRACE(request ? "a request" : "a folder of the list");
        LayWithCounter();
        if (request) PutFile("c/halvoran/which.txt", "C:\\ZAREL\\DEMO\r\n");
        const std::string done = request ? "c/halvoran/which.txt" : "c/halvoran/folderkt.txt";
        const FileCall doneBy = request ? FileCall::Delete : FileCall::Rename;
        std::vector<Call> calls;
        int checked = 0;
        Hooks.fileCall = [&](FileCall call, const std::string& path) {
            if (call == doneBy && path == done) {
                ++checked;
                // Each changed file's last change, and whether a sync of its
                // file system (or of itself) came after it.
                std::map<std::string, bool> covered;
                for (const Call& c : calls) {
                    const bool changes = c.kind == FileCall::Write || c.kind == FileCall::Truncate ||
                                         c.kind == FileCall::Delete || c.kind == FileCall::Rename ||
                                         c.kind == FileCall::OpenToWrite;
                    if (changes) covered[c.path] = false;
                    if (c.kind != FileCall::Sync) continue;
                    if (fs::is_directory(c.path)) {
                        for (auto& [p, synced] : covered)
                            synced = synced || DeviceOf(fs::path(p).parent_path()) == DeviceOf(c.path);
                    } else if (covered.count(c.path)) {
                        covered[c.path] = true;
                    }
                }
                EXPECT_GT(covered.size(), 100u);
                for (const auto& [p, synced] : covered) EXPECT_TRUE(synced) << p << " changed after the last sync";
            }
            calls.push_back({call, path});
            return 0;
        };
        EXPECT_EQ(Launch(), 0);
        Hooks = TestHooks{};
        EXPECT_EQ(checked, 1);
        EXPECT_EQ(window->Messages(), request ? std::vector<std::string>{"RANKING/FLAGGING DONE."}
                                              : std::vector<std::string>{});
    }
}

// A sync that fails (the disk did not take what the launch wrote) ends the
// launch as a failure, naming the stock folder: the counter is not stored,
// a request stays, so the next launch does the folder again.
TEST_F(WrittenWholeTest, ALaunchWhoseSyncFailsStoresNothing) {
    for (const bool request : {false, true}) {
        SCOPED_TRACE(request ? "a request" : "a folder of the list");
        LayWithCounter();
        if (request) PutFile("c/halvoran/which.txt", "C:\\ZAREL\\DEMO\r\n");
        int syncs = 0;
        Hooks.fileCall = [&](FileCall call, const std::string& path) {
            if (call != FileCall::Sync || !fs::is_directory(path)) return 0;
            ++syncs;
            return EIO;
        };
        EXPECT_EQ(Launch(), 1);
        Hooks = TestHooks{};
        EXPECT_EQ(syncs, 1);
        EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Cannot write folder C:\\ZAREL\\DEMO."});
        EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), counter_);
        if (request) {
            EXPECT_EQ(GetFile("c/halvoran/which.txt"), "C:\\ZAREL\\DEMO\r\n");
        }
    }
}

// A result file the launch deletes and then writes whole is made anew:
// something another program puts at the name between the delete and the
// write (a link to a file outside the drive, a file, a pipe) is neither
// written through nor emptied, and the launch ends naming the file.
TEST_F(WrittenWholeTest, AFileWrittenWholeAfterItsDeleteIsMadeAnew) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file, const fs::path& outside)> plant;
        const char* left;  // what the name holds after the launch (nothing: a pipe)
    };
    const Case cases[] = {
        {"a link to a file outside the drive",
         [](const fs::path& file, const fs::path& outside) { fs::create_symlink(outside, file); }, "outside\r\n"},
        {"a file", [](const fs::path& file, const fs::path&) { std::ofstream(file, std::ios::binary) << "planted\r\n"; },
         "planted\r\n"},
        {"a pipe", [](const fs::path& file, const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0); },
         nullptr},
    };
    const fs::path outside = root_ / "outside.txt";
    for (const char* name : {"power.rnk", "predict.res"}) {
        const fs::path file = root_ / kFolder / name;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.name);
            LayWithCounter();
            std::ofstream(outside, std::ios::binary | std::ios::trunc) << "outside\r\n";
            bool planted = false;
            Hooks.fileCall = [&](FileCall call, const std::string& path) {
                if (call == FileCall::OpenToWrite && path == kFolder + name && !planted) {
                    planted = true;
                    c.plant(file, outside);
                }
                return 0;
            };
            EXPECT_EQ(Launch(), 1);
            Hooks = TestHooks{};
            EXPECT_TRUE(planted);
            EXPECT_EQ(window->Messages(),
                      std::vector<std::string>{"ERROR - Cannot write file C:\\ZAREL\\DEMO\\" + std::string(name) + "."});
            EXPECT_EQ(HostFileBytes(outside), "outside\r\n");
            if (c.left) {
                EXPECT_EQ(HostFileBytes(file), c.left);
            }
            EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), counter_);
            fs::remove(file);
        }
    }
}

// Memory that runs out while a file is written whole (the power ranking)
// ends the launch on that failure, and the file's descriptor is let go with
// every other: the process holds the descriptors it held before the launch.
TEST_F(WrittenWholeTest, AFailureWhileAFileIsWrittenWholeLetsGoOfItsDescriptor) {
    LayWithCounter();
    const auto before = OpenDescriptors();
    bool struck = false;
    Hooks.fileCall = [&](FileCall call, const std::string& path) -> int {
        if (call != FileCall::Write || path != kFolder + "power.rnk" || struck) return 0;
        struck = true;
        throw std::bad_alloc();
    };
    EXPECT_EQ(Launch(), 1);
    Hooks = TestHooks{};
    EXPECT_TRUE(struck);
    EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Out of memory."});
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), counter_);
}

// Where the counter's folder refuses a new file, the counter is written in
// place: only into the counter the store found.  A file another program put
// at its name meanwhile keeps its bytes, and the store fails, naming it.
TEST_F(WrittenWholeTest, TheCounterWrittenInPlaceIsTheOneTheStoreFound) {
    LayWithCounter();
    const fs::path counter = root_ / "c/halvoran/folderkt.txt";
    bool replaced = false;
    Hooks.fileCall = [&](FileCall call, const std::string& path) {
        if (call != FileCall::OpenToWrite) return 0;
        if (path == "c/halvoran/.folderkt.txt.new") return EACCES;
        if (path == "c/halvoran/folderkt.txt" && !replaced) {
            const fs::path beside = counter.parent_path() / "other.txt";
            std::ofstream(beside, std::ios::binary) << " 7 \r\n";
            fs::rename(beside, counter);
            replaced = true;
        }
        return 0;
    };
    EXPECT_EQ(Launch(), 1);
    Hooks = TestHooks{};
    EXPECT_TRUE(replaced);
    EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Cannot write file C:\\halvoran\\folderkt.txt."});
    EXPECT_EQ(HostFileBytes(counter), " 7 \r\n");

    // Undisturbed, the counter is written in place.
    LayWithCounter();
    Hooks.fileCall = [](FileCall call, const std::string& path) {
        return call == FileCall::OpenToWrite && path == "c/halvoran/.folderkt.txt.new" ? EACCES : 0;
    };
    EXPECT_EQ(Launch(), 0);
    Hooks = TestHooks{};
    EXPECT_EQ(HostFileBytes(counter), " 1 \r\n");
}

}  // namespace
