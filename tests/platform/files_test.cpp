#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "platform/file_calls.h"
#include "shared/fields.h"
#include "shared/textout.h"
#include "test_support.h"

class FilesTest : public DriveTest {};

namespace {
// Every file is one the user may neither delete nor empty, as in a folder
// the user may not write holding files that are not the user's to write.
int RefuseDeleteAndTruncate(FileCall call, const std::string&) {
    return call == FileCall::Delete || call == FileCall::Truncate ? EACCES : 0;
}
}  // namespace

TEST_F(FilesTest, NamesIgnoreCase) {
    PutFile("c/HALVORAN/Folders.TXT", "C:\\ZAREL\\DEMO\r\n");
    FieldReader r("C:\\halvoran\\folders.txt");
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(*r.Next(), "C:\\ZAREL\\DEMO");
    EXPECT_EQ(*ResolvePath("c:\\halvoran\\FOLDERS.txt"), "c/HALVORAN/Folders.TXT");
}

// Names compare under ASCII folding alone: bytes outside A-Z stay as they
// are, whatever the locale, so "\xC4" (a capital letter in Latin-1) and
// "\xE4" are two names.
TEST_F(FilesTest, NamesFoldAsciiLettersOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"AZ@[`{az", "az@[`{az"}, {"KOVIDN.TXT", "kovidn.txt"}, {"\xC4\xD6.txt", "\xC4\xD6.txt"}, {"", ""}};
    for (const auto& [name, folded] : cases) EXPECT_EQ(FoldCase(name), folded) << name;
    PutFile("c/f/\xC4.txt", "upper\r\n");
    PutFile("c/f/\xE4.txt", "lower\r\n");
    EXPECT_EQ(ReadWholeFile("C:\\F\\\xC4.TXT"), std::optional<std::string>("upper\r\n"));
    EXPECT_EQ(ReadWholeFile("c:\\f\\\xE4.TXT"), std::optional<std::string>("lower\r\n"));
    EXPECT_EQ(*ResolvePath("Q:\\x"), "q/x");
    EXPECT_FALSE(ResolvePath("@:\\x").has_value());
    EXPECT_FALSE(ResolvePath("[:\\x").has_value());
}

TEST_F(FilesTest, AppendThenReadUnderAnotherSpelling) {
    MakeDir("c/f");
    TextOut::Append("C:\\f\\kovidn.TXT").TextLine("AAA");
    TextOut::Append("C:\\f\\KOVIDN.txt").TextLine("BBB");
    auto content = ReadWholeFile("C:\\f\\koviDN.txt");
    ASSERT_TRUE(content);
    EXPECT_EQ(*content, "AAA\r\nBBB\r\n");
    EXPECT_TRUE(HasFile("c/f/kovidn.TXT"));  // a new file takes its writer's spelling
    EXPECT_FALSE(HasFile("c/f/KOVIDN.txt"));
}

TEST_F(FilesTest, DeleteRemovesEveryCaseVariant) {
    PutFile("c/f/R21vals.res", "a");
    PutFile("c/f/r21vals.RES", "b");
    PutFile("c/f/other.res", "c");
    EXPECT_EQ(*ResolvePath("C:\\f\\R21VALS.RES"), "c/f/R21vals.res");  // first in byte order
    DeleteFile("C:\\f\\R21VALS.RES");
    EXPECT_FALSE(HasFile("c/f/R21vals.res"));
    EXPECT_FALSE(HasFile("c/f/r21vals.RES"));
    EXPECT_TRUE(HasFile("c/f/other.res"));
    DeleteFile("C:\\f\\R21VALS.RES");  // a missing file is no error
    EXPECT_FALSE(FileExists("C:\\f\\r21vals.res"));
}

// A folder's resolution is kept between calls, yet follows the program's own
// changes to the folders it goes through: once the file "DATA" that shadowed
// the folder "data" is deleted, "Data" leads into the folder.
TEST_F(FilesTest, KeptFolderResolutionFollowsTheProgramsDeletes) {
    PutFile("c/DATA", "shadow");
    PutFile("c/data/x.txt", "1\r\n");
    EXPECT_EQ(*ResolvePath("C:\\Data\\x.txt"), "c/DATA/x.txt");  // first in byte order
    EXPECT_FALSE(ReadWholeFile("C:\\Data\\x.txt").has_value());
    DeleteFile("C:\\DATA");  // the file goes, the folder stays
    EXPECT_EQ(*ResolvePath("C:\\Data\\x.txt"), "c/data/x.txt");
    EXPECT_EQ(ReadWholeFile("C:\\Data\\x.txt"), std::optional<std::string>("1\r\n"));
}

// A path written to again and again is resolved once, yet each write goes
// where a fresh resolution would send it: after the program deletes the file
// it went to, or creates one in another spelling.
TEST_F(FilesTest, KeptFileResolutionFollowsEveryChangeOfItsFolder) {
    PutFile("c/f/a.txt", "old\r\n");
    ASSERT_TRUE(AppendToFile("C:\\f\\A.TXT", "1\r\n"));  // the existing file in another case
    EXPECT_EQ(*ResolvePath("C:\\f\\A.TXT"), "c/f/a.txt");
    DeleteFile("C:\\f\\a.txt");
    ASSERT_TRUE(AppendToFile("C:\\f\\A.TXT", "2\r\n"));  // created in the writer's spelling
    EXPECT_EQ(*ResolvePath("C:\\f\\A.TXT"), "c/f/A.TXT");
    EXPECT_EQ(*ResolvePath("C:\\f\\b.txt"), "c/f/b.txt");
    ASSERT_TRUE(AppendToFile("C:\\f\\B.txt", "3\r\n"));
    EXPECT_EQ(*ResolvePath("C:\\f\\b.txt"), "c/f/B.txt");  // the new entry in another case
    ASSERT_TRUE(AppendToFile("C:\\f\\b.txt", "4\r\n"));
    ASSERT_TRUE(FlushAllFiles());
    EXPECT_EQ(GetFile("c/f/A.TXT"), "2\r\n");
    EXPECT_EQ(GetFile("c/f/B.txt"), "3\r\n4\r\n");
    EXPECT_FALSE(HasFile("c/f/a.txt"));
    EXPECT_FALSE(HasFile("c/f/b.txt"));
}

TEST_F(FilesTest, PathsStayUnderTheDriveFolder) {
    EXPECT_EQ(*ResolvePath("C:\\a\\..\\..\\x"), "c/x");
    EXPECT_EQ(*ResolvePath("C:\\..\\x"), "c/x");
    EXPECT_EQ(*ResolvePath("c:/a/./b//c"), "c/a/b/c");
    EXPECT_EQ(*ResolvePath("D:\\data"), "d/data");
    EXPECT_FALSE(ResolvePath("/etc/passwd").has_value());
    EXPECT_FALSE(ResolvePath("relative\\x").has_value());
    EXPECT_FALSE(ReadWholeFile("..\\x").has_value());
    DeleteFile("/tmp/whatever");  // does nothing
}

TEST_F(FilesTest, PendingAppendsAreSeenByEveryOperation) {
    MakeDir("c/f");
    EXPECT_FALSE(FileExists("C:\\f\\l.txt"));
    ASSERT_TRUE(AppendToFile("C:\\f\\l.txt", "x\r\n"));
    EXPECT_TRUE(FileExists("C:\\F\\L.TXT"));
    DeleteFile("C:\\f\\L.txt");
    EXPECT_FALSE(FileExists("C:\\f\\l.txt"));
    ASSERT_TRUE(AppendToFile("C:\\f\\l.txt", "y\r\n"));
    EXPECT_EQ(GetFile("c/f/l.txt"), "y\r\n");
    EXPECT_TRUE(IsDirectory("C:\\F"));
    EXPECT_FALSE(IsDirectory("C:\\f\\l.txt"));
    EXPECT_FALSE(AppendToFile("C:\\nofolder\\l.txt", "z"));
}

TEST_F(FilesTest, WriteOutThatFailsWhenMuchIsPendingEndsTheProgramNamingThatFile) {
    // "full.txt" is on a full disk: its writes fail for want of room.  When
    // the appends held in memory grow large they are written out; the
    // failure is reported there, naming the file as the program spelled it,
    // not after the rest of the run.
    MakeDir("c/f");
    Hooks.fileCall = [](FileCall call, const std::string& path) {
        return call == FileCall::Write && path == "c/f/FULL.txt" ? ENOSPC : 0;
    };
    ASSERT_TRUE(AppendToFile("C:\\f\\a.txt", "kept\r\n"));
    ASSERT_TRUE(AppendToFile("C:\\F\\FULL.txt", "x\r\n"));
    EXPECT_TRUE(CatchProgramEnd([&] { AppendToFile("C:\\f\\z.txt", std::string(9 << 20, 'y')); }));
    EXPECT_EQ(TakeEndingBoxes(), std::vector<std::string>{"ERROR - Cannot write file C:\\F\\FULL.txt."});
    EXPECT_EQ(GetFile("c/f/a.txt"), "kept\r\n");  // written out before it
}

// A file written afresh ends as if deleted in every spelling and created
// again by its writer; the one file spelled as the writer spells it is
// emptied where it stands (the same file stays).
TEST_F(FilesTest, FileStartedAfreshEndsAsIfDeletedAndCreatedAgain) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::vector<std::string> present;  // files of c/f before, each holding "OLD <name>"
        bool pendingAppend;                // the writer's file also has appends not yet written
        bool refused;                      // no file of the folder can be deleted or emptied
        bool sameFile;                     // the file is emptied where it stands
    };
    const Case cases[] = {
        {"the writer's spelling", {"table.txt"}, false, false, true},
        {"the writer's spelling, appends pending", {"table.txt"}, true, false, true},
        {"another spelling", {"TABLE.txt"}, false, false, false},
        {"another spelling, appends pending", {"TABLE.txt"}, true, false, false},
        {"two spellings", {"TABLE.TXT", "table.txt"}, false, false, false},
        {"missing", {}, false, false, false},
        {"refused", {"table.txt"}, false, true, false},
        {"refused in another spelling", {"Table.txt"}, false, true, false},
    };
    const std::string writer = "C:\\f\\table.txt";
    auto entries = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(root_ / "c/f")) names.insert(e.path().filename().string());
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "c/f");
        MakeDir("c/f");
        PutFile("c/f/other.txt", "OTHER\r\n");
        for (const auto& f : c.present) PutFile("c/f/" + f, "OLD " + f + "\r\n");
        if (c.pendingAppend) {
            ASSERT_TRUE(AppendToFile(writer, "PENDING\r\n"));
        }
        // The file as it was, held open so that it keeps its own identity.
        const int held = c.present.empty() ? -1 : ::open(("c/f/" + c.present.front()).c_str(), O_RDONLY);
        struct stat before {};
        ASSERT_TRUE(held < 0 || ::fstat(held, &before) == 0);
        window->events.clear();
        if (c.refused) {
            Hooks.fileCall = RefuseDeleteAndTruncate;
            EXPECT_TRUE(CatchProgramEnd([&] { StartFileAfresh(writer); }));
            Hooks.fileCall = nullptr;
            const std::string variant = c.present.front();
            EXPECT_EQ(TakeEndingBoxes(), std::vector<std::string>{"ERROR - Cannot delete file C:\\f\\table.txt."});
            EXPECT_EQ(GetFile("c/f/" + variant), "OLD " + variant + "\r\n");  // left as it was
            ::close(held);
            continue;
        }
        StartFileAfresh(writer);
        EXPECT_EQ(GetFile("c/f/table.txt"), "");  // gone, or emptied
        for (const auto& f : c.present) {
            if (f != "table.txt") {
                EXPECT_FALSE(HasFile("c/f/" + f)) << f;
            }
        }
        ASSERT_TRUE(AppendToFile(writer, "NEW\r\n"));
        EXPECT_EQ(entries(), (std::set<std::string>{"other.txt", "table.txt"}));
        EXPECT_EQ(GetFile("c/f/table.txt"), "NEW\r\n");
        EXPECT_EQ(GetFile("c/f/other.txt"), "OTHER\r\n");
        EXPECT_EQ(ReadWholeFile("C:\\F\\Table.Txt"), std::optional<std::string>("NEW\r\n"));
        if (held >= 0) {
            struct stat after {};
            ASSERT_EQ(::stat("c/f/table.txt", &after), 0);
            struct stat old {};
            ASSERT_EQ(::fstat(held, &old), 0);
            if (c.sameFile) {
                EXPECT_EQ(after.st_ino, before.st_ino);
                EXPECT_EQ(old.st_nlink, 1u);
            } else {
                EXPECT_NE(after.st_ino, before.st_ino);
                EXPECT_EQ(old.st_nlink, 0u);  // deleted
            }
            ::close(held);
        }
        EXPECT_TRUE(window->Messages().empty());
    }
}

// A file started afresh again and again (the rule table, once a stock) holds
// only what was appended since the last start, whatever happened to it in
// between: its bytes written out by a read or by much pending, the file
// written whole, replaced or deleted; and a refused delete is told also when
// the file was emptied before.
TEST_F(FilesTest, FileStartedAfreshAgainHoldsOnlyWhatFollowedTheLastStart) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> between;  // after "FIRST" was appended
    };
    const Case cases[] = {
        {"nothing", [](const std::string&) {}},
        {"read", [](const std::string& p) { ASSERT_EQ(ReadWholeFile(p), std::optional<std::string>("FIRST\r\n")); }},
        {"written out with everything pending", [](const std::string&) { ASSERT_TRUE(FlushAllFiles()); }},
        {"written whole", [](const std::string& p) { ASSERT_TRUE(WriteWholeFile(p, "WHOLE\r\n")); }},
        {"replaced", [](const std::string& p) { ASSERT_TRUE(ReplaceWholeFile(p, "WHOLE\r\n")); }},
        {"deleted and appended to", [](const std::string& p) {
             DeleteFile(p);
             ASSERT_TRUE(AppendToFile(p, "AGAIN\r\n"));
             ASSERT_TRUE(FlushAllFiles());
         }},
    };
    const std::string path = "C:\\f\\table.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile("c/f/table.txt", "OLD\r\n");
        ResetFileLayer();
        StartFileAfresh(path);
        ASSERT_TRUE(AppendToFile(path, "FIRST\r\n"));
        c.between(path);
        StartFileAfresh(path);
        EXPECT_EQ(GetFile("c/f/table.txt"), "");
        ASSERT_TRUE(AppendToFile(path, "SECOND\r\n"));
        ASSERT_TRUE(FlushAllFiles());
        EXPECT_EQ(GetFile("c/f/table.txt"), "SECOND\r\n");
    }
    // Emptied once, then refused.  Written out in between, the file is no
    // longer as the first start left it, so the second start goes to the
    // file system, which refuses it.
    StartFileAfresh(path);
    ASSERT_TRUE(AppendToFile(path, "FIRST\r\n"));
    ASSERT_TRUE(FlushAllFiles());
    Hooks.fileCall = RefuseDeleteAndTruncate;
    EXPECT_TRUE(CatchProgramEnd([&] { StartFileAfresh(path); }));
    Hooks.fileCall = nullptr;
    EXPECT_EQ(TakeEndingBoxes(), std::vector<std::string>{"ERROR - Cannot delete file C:\\f\\table.txt."});
}
// A file whose content has another name too, or that is a link, is deleted
// as before: what the other name shows stays.  So is anything but a plain
// file (a pipe with no reader is not waited on).
TEST_F(FilesTest, FileStartedAfreshLeavesContentSharedWithAnotherName) {
    namespace fs = std::filesystem;
    PutFile("c/f/kept.txt", "KEPT\r\n");
    fs::create_hard_link(root_ / "c/f/kept.txt", root_ / "c/f/hard.txt");
    fs::create_symlink("kept.txt", root_ / "c/f/soft.txt");
    ASSERT_EQ(::mkfifo((root_ / "c/f/pipe.txt").c_str(), 0666), 0);
    ResetFileLayer();
    for (const char* name : {"hard.txt", "soft.txt", "pipe.txt"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("C:\\f\\") + name;
        StartFileAfresh(path);
        EXPECT_FALSE(FileExists(path));
        ASSERT_TRUE(AppendToFile(path, "NEW\r\n"));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root_ / "c/f" / name)));
        EXPECT_EQ(GetFile(std::string("c/f/") + name), "NEW\r\n");
        EXPECT_EQ(GetFile("c/f/kept.txt"), "KEPT\r\n");
    }
}

// A file that another program puts in place, or renames, after its folder
// was listed is read like any other, in the exact spelling or another, also
// in a folder that appears with it; the exact spelling wins over another put
// beside it; a name that is not on disk still reads as missing.
TEST_F(FilesTest, FileThatAppearsAfterItsFolderWasListedIsRead) {
    namespace fs = std::filesystem;
    enum How { None, Write, RenameIn, RenameListed };
    struct Case {
        const char* name;
        const char* listed;  // the file in c/f when the folder is listed, holding "OLD"; nullptr: none
        How how;             // what the other program does then
        const char* onDisk;  // the name it gives the file it writes, renames into place or renames
        const char* folder;  // the folder's name on disk; nullptr: "f", there from the start
        const char* read;    // what a read of "late.txt" then gives; nullptr: nothing
    };
    const Case cases[] = {
        {"written in the exact spelling", nullptr, Write, "late.txt", nullptr, "LATE\r\n"},
        {"renamed into place", nullptr, RenameIn, "late.txt", nullptr, "LATE\r\n"},
        {"in another spelling", nullptr, Write, "LATE.TXT", nullptr, "LATE\r\n"},
        {"renamed into place in another spelling", nullptr, RenameIn, "Late.Txt", nullptr, "LATE\r\n"},
        {"never appears", nullptr, None, nullptr, nullptr, nullptr},
        {"in a folder that appears with it", nullptr, Write, "LATE.txt", "f", "LATE\r\n"},
        {"in a folder that appears in another spelling", nullptr, Write, "late.txt", "F", "LATE\r\n"},
        {"listed, then renamed to another spelling", "late.txt", RenameListed, "LATE.TXT", nullptr, "OLD\r\n"},
        {"listed, then renamed to lower case", "LATE.TXT", RenameListed, "late.txt", nullptr, "OLD\r\n"},
        {"listed, then renamed away", "late.txt", RenameListed, "gone.txt", nullptr, nullptr},
        {"the exact spelling put beside a listed one", "Late.txt", Write, "late.txt", nullptr, "LATE\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "c/f");
        fs::remove_all(root_ / "c/F");
        if (!c.folder) PutFile("c/f/other.txt", "OTHER\r\n");
        if (c.listed) PutFile(std::string("c/f/") + c.listed, "OLD\r\n");
        ResetFileLayer();
        // The folder is listed, and the name looked for in it, before the other program acts.
        ASSERT_EQ(ReadWholeFile("C:\\f\\other.txt").has_value(), !c.folder);
        ASSERT_EQ(ReadWholeFile("C:\\f\\late.txt").has_value(), c.listed != nullptr);
        const fs::path folder = root_ / "c" / (c.folder ? c.folder : "f");
        fs::create_directories(folder);
        const fs::path target = folder / (c.onDisk ? c.onDisk : "");
        if (c.how == Write) std::ofstream(target, std::ios::binary) << "LATE\r\n";
        if (c.how == RenameIn) {
            std::ofstream(root_ / "c/staged.tmp", std::ios::binary) << "LATE\r\n";
            fs::rename(root_ / "c/staged.tmp", target);
        }
        if (c.how == RenameListed) fs::rename(folder / c.listed, target);
        const auto content = ReadWholeFile("C:\\f\\late.txt");
        EXPECT_EQ(content, c.read ? std::optional<std::string>(c.read) : std::nullopt);
        if (c.read) {
            FieldReader again("C:\\F\\late.txt");  // found from now on, also by another spelling of its folder
            const std::string field = c.read;
            EXPECT_EQ(again.Next(), std::optional<std::string>(field.substr(0, field.find('\r'))));
        }
    }
}

// A file replaced whole is written beside the old one under one temporary
// name and renamed over it in the spelling it has: the old content stays
// whole under any other name it has, the new file keeps the old one's
// permission bits (a new file gets those of the umask), a temporary file
// left by a store cut short is taken over, and when the new content cannot
// be written the old file is untouched.
TEST_F(FilesTest, FileReplacedWholeIsRenamedOverTheOldOne) {
    namespace fs = std::filesystem;
    auto entries = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(root_ / "c/halvoran")) names.insert(e.path().filename().string());
        return names;
    };
    const fs::perms bits = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;  // 0640
    PutFile("c/halvoran/FOLDERKT.TXT", " 2 \r\n");
    fs::permissions(root_ / "c/halvoran/FOLDERKT.TXT", bits);
    fs::create_hard_link(root_ / "c/halvoran/FOLDERKT.TXT", root_ / "c/halvoran/before.txt");
    ResetFileLayer();
    {
        FileSizeLimit full(2);  // room for less than the new counter
        EXPECT_FALSE(ReplaceWholeFile("C:\\halvoran\\folderkt.txt", " 3 \r\n"));
    }
    EXPECT_EQ(GetFile("c/halvoran/FOLDERKT.TXT"), " 2 \r\n");
    EXPECT_EQ(entries(), (std::set<std::string>{"FOLDERKT.TXT", "before.txt"}));

    // What a store cut short between the temporary file and the rename leaves.
    PutFile("c/halvoran/.FOLDERKT.TXT.new", " 9");
    ASSERT_TRUE(ReplaceWholeFile("C:\\halvoran\\folderkt.txt", " 3 \r\n"));
    EXPECT_EQ(GetFile("c/halvoran/FOLDERKT.TXT"), " 3 \r\n");
    EXPECT_EQ(GetFile("c/halvoran/before.txt"), " 2 \r\n");  // a new file took the name
    EXPECT_EQ(entries(), (std::set<std::string>{"FOLDERKT.TXT", "before.txt"}));
    EXPECT_EQ(fs::status(root_ / "c/halvoran/FOLDERKT.TXT").permissions(), bits);
    EXPECT_EQ(ReadWholeFile("C:\\HALVORAN\\FolderKT.txt"), std::optional<std::string>(" 3 \r\n"));

    // A new file takes the writer's spelling, and the bits the umask leaves.
    const mode_t oldMask = ::umask(027);
    const bool stored = ReplaceWholeFile("C:\\halvoran\\New.txt", "N\r\n");
    ::umask(oldMask);
    ASSERT_TRUE(stored);
    EXPECT_EQ(GetFile("c/halvoran/New.txt"), "N\r\n");
    EXPECT_EQ(fs::status(root_ / "c/halvoran/New.txt").permissions(), bits);
    EXPECT_FALSE(ReplaceWholeFile("C:\\nofolder\\x.txt", "x"));
}

// A file replaced whole that is a symbolic link stays one: the file it leads
// to is replaced in that file's own folder.  Where the folder refuses a new
// file, a file that can be written is written in place.
TEST_F(FilesTest, FileReplacedWholeThroughALinkOrInAFolderThatRefusesNewFiles) {
    namespace fs = std::filesystem;
    PutFile("c/kept/counter.txt", " 4 \r\n");
    MakeDir("c/halvoran");
    fs::create_symlink("../kept/counter.txt", root_ / "c/halvoran/folderkt.txt");
    ResetFileLayer();
    ASSERT_TRUE(ReplaceWholeFile("C:\\halvoran\\folderkt.txt", " 5 \r\n"));
    EXPECT_TRUE(fs::is_symlink(root_ / "c/halvoran/folderkt.txt"));
    EXPECT_EQ(GetFile("c/kept/counter.txt"), " 5 \r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "c/kept"), {}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "c/halvoran"), {}), 1);

    PutFile("c/locked/folderkt.txt", " 6 \r\n");
    struct stat old {};
    ASSERT_EQ(::stat("c/locked/folderkt.txt", &old), 0);
    // The folder refuses the new file beside the old one.
    std::vector<std::string> refused;
    Hooks.fileCall = [&](FileCall call, const std::string& hostPath) {
        if (call != FileCall::OpenToWrite || hostPath.rfind("c/locked/.", 0) != 0) return 0;
        refused.push_back(hostPath);
        return EACCES;
    };
    ASSERT_TRUE(ReplaceWholeFile("C:\\locked\\folderkt.txt", " 7 \r\n"));
    EXPECT_FALSE(ReplaceWholeFile("C:\\locked\\missing.txt", "x"));  // nothing to write in place
    Hooks.fileCall = nullptr;
    EXPECT_EQ(refused, (std::vector<std::string>{"c/locked/.folderkt.txt.new", "c/locked/.missing.txt.new"}));
    struct stat now {};
    ASSERT_EQ(::stat("c/locked/folderkt.txt", &now), 0);
    EXPECT_EQ(now.st_ino, old.st_ino);
    EXPECT_EQ(GetFile("c/locked/folderkt.txt"), " 7 \r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "c/locked"), {}), 1);
}

// Running out of memory while the file layer notes a file it has just
// replaced whole changes nothing a launch sees: the file is in place and
// found when next read, and the stamp of a kept input changes when that
// input was the file replaced, and only then, as when nothing fails.
TEST_F(FilesTest, FileReplacedWholeIsSeenAlikeWhenNotingItRunsOutOfMemory) {
    struct Case {
        const char* replaced;
        bool outOfMemory;
        bool stampChanges;
    };
    const Case cases[] = {
        {"C:\\halvoran\\params.txt", false, true},  {"C:\\halvoran\\params.txt", true, true},
        {"C:\\HALVORAN\\PARAMS.TXT", true, true},   {"C:\\halvoran\\folderkt.txt", false, false},
        {"C:\\halvoran\\folderkt.txt", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.replaced) + (c.outOfMemory ? ", out of memory" : ""));
        std::filesystem::remove_all(root_ / "c/halvoran");
        PutFile("c/halvoran/params.txt", "P\r\n");
        const unsigned long before = InputStamp("C:\\halvoran\\params.txt");
        if (c.outOfMemory) Hooks.replaced = [](const std::string&) { throw std::bad_alloc(); };
        ASSERT_TRUE(ReplaceWholeFile(c.replaced, "NEW\r\n"));
        Hooks.replaced = nullptr;
        EXPECT_EQ(InputStamp("C:\\halvoran\\params.txt") != before, c.stampChanges);
        EXPECT_EQ(ReadWholeFile(c.replaced), std::optional<std::string>("NEW\r\n"));
        EXPECT_TRUE(FileExists(c.replaced));
    }
}

// What was written is synced by the next sync, whatever came between: a
// write-out of everything pending (which lets go of the descriptors) does
// not make the sync forget the file system written to.  A sync syncs only
// what was written since the one before.
TEST_F(FilesTest, EveryWriteIsSyncedByTheNextSyncOnly) {
    MakeDir("c/f");
    std::vector<std::string> syncs;
    Hooks.fileCall = [&](FileCall call, const std::string& path) {
        if (call == FileCall::Sync) syncs.push_back(path);
        return 0;
    };
    ASSERT_TRUE(AppendToFile("C:\\f\\list.txt", "ONE\r\n"));
    ASSERT_TRUE(FlushAllFiles());
    SyncWrittenFiles("C:\\f");
    EXPECT_EQ(syncs, std::vector<std::string>{"c/f"});
    SyncWrittenFiles("C:\\f");
    EXPECT_EQ(syncs, std::vector<std::string>{"c/f"});
    ASSERT_TRUE(AppendToFile("C:\\f\\list.txt", "TWO\r\n"));
    SyncWrittenFiles("C:\\f");
    Hooks = TestHooks{};
    EXPECT_EQ(syncs, (std::vector<std::string>{"c/f", "c/f"}));
    EXPECT_EQ(GetFile("c/f/list.txt"), "ONE\r\nTWO\r\n");
}
