#include "platform/disk_mark.h"

#include <unistd.h>

#include <fstream>
#include <functional>

#include "test_support.h"

namespace {

class DiskMarkTest : public DriveTest {};

TEST_F(DiskMarkTest, TellsWhetherTheFileWasTouchedSinceItWasNoted) {
    // What a store that failed part way may have done to the counter, and
    // what leaves it as it was.
    struct Case {
        const char* name;
        bool existsBefore;
        std::function<void()> step;
        bool changed;
    };
    const std::string counter = "C:\\halvoran\\folderkt.txt";
    const auto host = root_ / "c/halvoran/folderkt.txt";
    const Case cases[] = {
        {"nothing done", true, [] {}, false},
        {"read", true, [&] { ReadWholeFile(counter); }, false},
        {"a temporary file beside it", true, [&] { std::ofstream(root_ / "c/halvoran/.folderkt.txt.tmp") << " 2 "; },
         false},
        {"replaced by a rename", true, [&] { ASSERT_TRUE(ReplaceWholeFile(counter, " 1 \r\n")); }, true},
        {"written in place, same length", true, [&] { std::ofstream(host, std::ios::binary) << " 2 \r\n"; }, true},
        {"created", false, [&] { ASSERT_TRUE(ReplaceWholeFile(counter, " 1 \r\n")); }, true},
        {"still missing", false, [] {}, false},
        {"removed", true, [&] { std::filesystem::remove(host); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root_ / "c/halvoran");
        if (c.existsBefore) {
            PutFile("c/halvoran/folderkt.txt", " 0 \r\n");
        } else {
            MakeDir("c/halvoran");
        }
        const DiskMark before(counter);
        // A file system whose times are coarse would show a write in the
        // same tick as no change: the step comes a little later.
        ::usleep(20000);
        c.step();
        EXPECT_EQ(before.Changed(), c.changed);
    }
}

}  // namespace
