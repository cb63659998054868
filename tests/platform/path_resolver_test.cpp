#include "platform/path_resolver.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/file_calls.h"
#include "platform/file_failures.h"
#include "test_support.h"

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

namespace {

class ResolverTest : public DriveTest {};

bool SameResolution(const std::optional<PathResolver::Resolved>& a, const std::optional<PathResolver::Resolved>& b) {
    if (!a || !b) return !a && !b;
    return a->host == b->host && a->listed == b->listed && a->exact == b->exact;
}

}  // namespace

// A kept resolution of a plain name in a kept folder outlives the program's
// changes to other names and other folders, and yields to any change that
// could move it: a name folding as it does, a change to a folder its folder
// goes through, a listing read again, the resolver forgetting.  Whenever it
// is told to hold, it is what a fresh resolution gives.
TEST_F(ResolverTest, KeptResolutionHoldsWhileNoChangeCanMoveIt) {
    struct Case {
        const char* name;
        const char* path;  // the resolution kept
        std::function<void(PathResolver&)> change;
        bool holds;
    };
    const Case cases[] = {
        {"another name of the folder added", "C:\\f\\A.TXT", [](PathResolver& p) { p.Added("c/f/new.txt"); }, true},
        {"another name of the folder removed", "C:\\f\\A.TXT", [](PathResolver& p) { p.Removed("c/f/b.txt"); },
         true},
        {"the same name in another folder", "C:\\f\\A.TXT", [](PathResolver& p) { p.Added("c/g/A.TXT"); }, true},
        {"a name already listed added again", "C:\\f\\A.TXT", [](PathResolver& p) { p.Added("c/f/a.txt"); }, true},
        {"a name never listed removed", "C:\\f\\A.TXT", [](PathResolver& p) { p.Removed("c/f/none.txt"); }, true},
        {"the exact spelling put beside", "C:\\f\\A.TXT", [](PathResolver& p) { p.Added("c/f/A.TXT"); }, false},
        {"its entry removed", "C:\\f\\A.TXT", [](PathResolver& p) { p.Removed("c/f/a.txt"); }, false},
        {"a missing name created", "C:\\f\\z.txt", [](PathResolver& p) { p.Added("c/f/Z.txt"); }, false},
        {"a name of a folder it goes through", "C:\\f\\A.TXT", [](PathResolver& p) { p.Added("c/x.txt"); }, false},
        {"a folder's listing read again", "C:\\f\\A.TXT",
         [](PathResolver& p) {
             std::ofstream("c/f/later.txt");  // put in place by another program
             p.ResolveAfresh("C:\\f\\later.txt");
         },
         false},
        {"a listing read for the first time", "C:\\f\\A.TXT", [](PathResolver& p) { p.Resolve("C:\\h\\y.txt"); },
         false},
        {"everything forgotten", "C:\\f\\A.TXT", [](PathResolver& p) { p.Forget(); }, false},
        {"a path that is not a plain name of a folder", "C:\\f\\.",
         [](PathResolver& p) { p.Added("c/f/new.txt"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all("c");
        PutFile("c/f/a.txt", "");
        PutFile("c/f/b.txt", "");
        MakeDir("c/g");
        MakeDir("c/h");
        PathResolver paths;
        paths.Resolve("C:\\g\\y.txt");  // every folder listed but "h"
        PathResolver::Basis basis;
        const auto kept = paths.Resolve(c.path, &basis);
        ASSERT_TRUE(paths.Renew(basis));
        c.change(paths);
        const bool holds = paths.Renew(basis);
        EXPECT_EQ(holds, c.holds);
        if (holds) {
            EXPECT_TRUE(SameResolution(kept, paths.ResolveByListings(c.path)));
            EXPECT_TRUE(SameResolution(kept, paths.Resolve(c.path)));
        }
    }
}

// The check of a kept resolution walks the listings as they stand and reads
// and changes nothing: it gives what Resolve gives through listed folders,
// nothing through a folder never listed, and a kept resolution holds after
// it, where a Resolve that lists a folder for the first time moves every
// kept resolution.
TEST_F(ResolverTest, ResolvingByTheListingsChangesNothing) {
    PutFile("c/f/a.txt", "");
    PutFile("c/f/B.txt", "");
    MakeDir("c/h");
    PathResolver paths;
    PathResolver::Basis basis;
    const auto kept = paths.Resolve("C:\\f\\A.TXT", &basis);
    for (const char* path : {"C:\\f\\A.TXT", "C:\\F\\b.txt", "C:\\f\\none.txt", "C:\\f\\.", "nodrive"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(SameResolution(paths.ResolveByListings(path), paths.Resolve(path)));
    }
    ASSERT_TRUE(paths.Renew(basis));
    EXPECT_EQ(paths.ResolveByListings("C:\\h\\y.txt"), std::nullopt);  // "h" never listed
    EXPECT_TRUE(paths.Renew(basis));
    EXPECT_TRUE(SameResolution(kept, paths.ResolveByListings("C:\\f\\A.TXT")));
    paths.Resolve("C:\\h\\y.txt");
    EXPECT_FALSE(paths.Renew(basis));
}

// A folder that cannot be looked at (another error than "no such file") is
// neither gone nor known unchanged: it cannot be read, whether the look is
// the one taken when it is listed or the one taken again for a name its
// listing lacks.  A folder that is not there ("no such file") when it is
// looked at is taken as gone, and its name resolves as a missing file.
TEST_F(ResolverTest, FolderThatCannotBeLookedAtCannotBeRead) {
    struct Case {
        const char* name;
        int look;            // which look at the folder fails: 1 when it is listed, 2 again for the missing name
        int error;
        const char* thrown;  // the failure's text, or nothing
    };
    const Case cases[] = {
        {"an I/O error when it is listed", 1, EIO, "Cannot read folder C:\\f."},
        {"no permission when it is looked at again", 2, EACCES, "Cannot read folder C:\\f."},
        {"an I/O error when it is looked at again", 2, EIO, "Cannot read folder C:\\f."},
        {"gone when it is listed", 1, ENOENT, nullptr},
        {"gone when it is looked at again", 2, ENOENT, nullptr},
        {"a name no file can have when it is looked at again", 2, ENAMETOOLONG, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all("c");
        PutFile("c/f/a.txt", "");
        int looks = 0;
        Hooks.fileCall = [&](FileCall call, const std::string& path) {
            return call == FileCall::Look && path == "c/f" && ++looks == c.look ? c.error : 0;
        };
        PathResolver paths;
        try {
            const auto r = paths.ResolveAfresh("C:\\f\\none.txt");
            EXPECT_EQ(c.thrown, nullptr) << "no failure";
            EXPECT_TRUE(r && !r->listed);
        } catch (const FolderReadFailure& failure) {
            EXPECT_STREQ(failure.what(), c.thrown ? c.thrown : "no failure");
        }
        Hooks.fileCall = nullptr;
        EXPECT_GE(looks, c.look) << "the folder was not looked at so often";
    }
}

// A name longer than any file's (a path component of more than 255 bytes,
// a path of megabytes) is no file: it resolves, unlisted, wherever it
// stands in the path, and no folder on the way counts as unreadable.
TEST_F(ResolverTest, NameNoFileCanHaveIsNoSuchFile) {
    PutFile("c/f/a.txt", "");
    const std::string longName(256, 'A');
    const std::string hugeName(5'000'000, 'A');
    for (const std::string& path : {"C:\\" + longName, "C:\\f\\" + longName + "\\a.txt", "C:\\" + hugeName,
                                    "C:\\" + hugeName + "\\a.txt", "C:\\f\\" + hugeName + "\\x\\a.txt"}) {
        SCOPED_TRACE(path.substr(0, 12) + "... of " + std::to_string(path.size()) + " bytes");
        PathResolver paths;
        std::optional<PathResolver::Resolved> r;
        EXPECT_NO_THROW(r = paths.ResolveAfresh(path));
        EXPECT_TRUE(r && !r->listed);
    }
}
