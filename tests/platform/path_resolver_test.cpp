#include "platform/path_resolver.h"

#include <gtest/gtest.h>

// A folder's kept listing is known current only when the folder stands as it
// was listed and its times are one step of the file system's time stamps
// older than the listing: 50 ms where times have parts of a second, 2 s
// where they are whole seconds (a change within the step may not move them).
TEST(DirStamp, FolderIsKnownUnchangedOnlyAStampStepAfterItsLastChange) {
    constexpr long long s = 1'000'000'000, ms = 1'000'000;
    enum Since { Nothing, Modified, Changed, OtherInode, OtherDevice };  // what differs now
    struct Case {
        const char* name;
        long long modified, changed, listedAt;  // in nanoseconds
        Since since;
        bool unchanged;
    };
    const long long t = 100 * s + 250 * ms;  // a time with parts of a second
    const long long w = 100 * s;             // a whole second
    const Case cases[] = {
        {"parts of a second, listed 50 ms after the change", t, t, t + 50 * ms, Nothing, true},
        {"parts of a second, listed just short of 50 ms after", t, t, t + 50 * ms - 1, Nothing, false},
        {"parts of a second, listed with the change", t, t, t, Nothing, false},
        {"parts of a second in the modification time only", t, w, w + 50 * ms, Nothing, true},
        {"parts of a second in the change time only", w, t, t + 50 * ms, Nothing, true},
        {"whole seconds, listed 2 s after the change", w, w, w + 2 * s, Nothing, true},
        {"whole seconds, listed just short of 2 s after", w, w, w + 2 * s - 1, Nothing, false},
        {"whole seconds, listed 1 s after (a clock of two)", w, w, w + s, Nothing, false},
        {"parts of a second, modification time moved since", t, t, t + s, Modified, false},
        {"whole seconds, change time moved since", w, w, w + 5 * s, Changed, false},
        {"another folder in its place", t, t, t + s, OtherInode, false},
        {"another file system mounted there", w, w, w + 5 * s, OtherDevice, false},
    };
    auto at = [](long long nanos) { return timespec{time_t(nanos / s), long(nanos % s)}; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathResolver::DirStamp listed;
        listed.dev = 3;
        listed.ino = 42;
        listed.modified = at(c.modified);
        listed.changed = at(c.changed);
        listed.listedAt = at(c.listedAt);
        struct stat now {};
        now.st_dev = c.since == OtherDevice ? 4 : 3;
        now.st_ino = c.since == OtherInode ? 43 : 42;
        now.st_mtim = at(c.modified + (c.since == Modified ? 1 : 0));
        now.st_ctim = at(c.changed + (c.since == Changed ? s : 0));
        EXPECT_EQ(listed.unchanged(now), c.unchanged);
    }
}
