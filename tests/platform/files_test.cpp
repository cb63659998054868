#include "platform/files.h"

#include "shared/fields.h"
#include "shared/textout.h"
#include "test_support.h"

class FilesTest : public DriveTest {};

TEST_F(FilesTest, NamesIgnoreCase) {
    PutFile("c/HALVORAN/Folders.TXT", "C:\\ZAREL\\DEMO\r\n");
    FieldReader r("C:\\halvoran\\folders.txt");
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(*r.Next(), "C:\\ZAREL\\DEMO");
    EXPECT_EQ(*ResolvePath("c:\\halvoran\\FOLDERS.txt"), "c/HALVORAN/Folders.TXT");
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
    // "full.txt" writes to a full disk.  When the appends held in memory grow
    // large they are written out; the failure is reported there, naming the
    // file as the program spelled it, not after the rest of the run.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    MakeDir("c/f");
    std::filesystem::create_symlink("/dev/full", root_ / "c/f/full.txt");
    ResetFileLayer();
    ASSERT_TRUE(AppendToFile("C:\\f\\a.txt", "kept\r\n"));
    ASSERT_TRUE(AppendToFile("C:\\F\\FULL.txt", "x\r\n"));
    EXPECT_EQ(EndStatus([&] { AppendToFile("C:\\f\\z.txt", std::string(9 << 20, 'y')); }), std::optional<int>(1));
    EXPECT_EQ(window->Messages(), std::vector<std::string>{"ERROR - Cannot write file C:\\F\\FULL.txt."});
    EXPECT_EQ(GetFile("c/f/a.txt"), "kept\r\n");  // written out before it
}
