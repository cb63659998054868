/*
 * Tests the clearing passes that delete earlier result files from a stock folder, either one
 * deletion family at a time through RunClearingFamily or as the two whole passes,
 * ClearPreviousResults and ClearResultsAndRunFolder. The fixture points the shared stock folder at
 * the K folder of the test drive, lays files there by name, and then checks for each name whether
 * it is still present afterwards. Names are matched case-insensitively, so each test lays
 * spellings that differ from the ones the program uses.
 */
#include <filesystem>

#include "clearing_family.h"
#include "run_fixture.h"
#include "shared/shared_data.h"

namespace {

class ClearingTest : public RunTest {
protected:
    // Besides the K stock folder, the drive gets c/halvoran, and the shared data names K in the
    // program's drive-letter spelling.
    void SetUp() override {
        RunTest::SetUp();
        MakeDir("c/halvoran");
        MakeDir(Dir("K"));
        S.StockFolder = "C:\\ZAREL\\K";
    }
    // The content is irrelevant; only whether the file exists is checked.
    void Put(const std::string& name) { PutFile(Dir("K") + "/" + name, "old\r\n"); }
    bool Has(const std::string& name) { return HasFile(Dir("K") + "/" + name); }
    // Buffered writes are flushed first so that files the program has written show up, and the
    // names are sorted so that the comparison does not depend on directory order.
    std::vector<std::string> FolderFiles() {
        FlushAllFiles();
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(root_ / Dir("K")))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The first and last names of each table, with each extension the procedure
// uses, in spellings other than the table's; and neighbours it must keep.
TEST_F(ClearingTest, EachProcedureDeletesItsNamesInAnyCase) {
    // One deletion family, the files it must remove, and nearby names it must leave alone.
    struct Row {
        const char* procedure;
        std::vector<std::string> deleted;
        std::vector<std::string> kept;
    };
    const Row rows[] = {
        {"DeleteSplitAdjustFile", {"splitadj.RES"}, {"SPLITADJ.txt"}},
        {"DeleteEditStockFile", {"EDITSTK.res"}, {"editstk.txt"}},
        {"DeleteMatchReportFile", {"matchrep.res"}, {"matchrep.txt"}},
        {"DeleteRelativeStrengthFiles",
         {"relstr1.res", "RELSTR1.txt", "relstr10.txt", "ST5PUN80.res", "st5pun80.TXT"}, {"relstr11.txt"}},
        {"DeleteBreakoutAndOptimumFiles",
         {"OPTIMUM.BST", "bop1.res", "BOP1.txt", "AIBULG50.txt", "aibulg50.res"}, {"optimum.txt"}},
        {"DeleteABAndASFiles", {"AB10.txt", "ab10.res", "AS29.res", "as29.txt"}, {"AB11.txt"}},
        {"DeleteLimitOrderFiles", {"LIMITBUY.txt", "BKDNSELL.txt", "bkdnsell.res"},
         {"buystop.txt"}},
        {"DeleteTrendFlagFiles",
         {"PBHIGH.res", "pbhigh.txt", "buy-1a.txt", "DOWNGAP.txt", "downgap.res", "clathighs.TXT"},
         {"clathigh.txt"}},
        {"DeletePriceChangeFiles",
         {"R21VALS.RES", "r250vals.RES", "change21.txt", "rank21.txt", "RANK21.res"}, {"rank50.txt"}},
        {"DeletePriceMoveFiles", {"fresh40.res", "FRESH40.txt", "pbf200d.txt", "PBF200D.res"},
         {"fresh60.txt"}},
        {"DeleteSignalFiles",
         {"B1.txt", "b1.res", "B5.txt", "histB5.txt", "HISTS40.TXT", "S40.res", "ALLSIG.RES", "allsig.txt"},
         {"B41.txt", "histB41.txt", "histB5.res", "B05.txt"}},
        {"DeleteNewHighLowFiles",
         {"newhigh.res", "NEWHIGH.txt", "specialb.txt", "IPOV60.res", "ipov60.txt"}, {"specials.txt"}},
        {"DeleteHighVolumeFiles", {"hivol250.txt", "HIVOL250.res", "recdvol.res"},
         {"hivol100.txt"}},
        {"DeleteNewHipFiles", {"newhip.txt", "NCSELL.txt"}, {"newhip.res", "NCSELL.res"}},
        {"DeleteNearHighLowFiles", {"almostnh.txt", "UPPCTB38.txt", "zarel99.res", "ERR.RPT"},
         {"uppcta53.res", "almostnh.res"}},
        {"DeleteAverageAndRankFiles",
         {"bullish.res", "KEYPOWER.val", "power.rnk", "ip21ov25.res", "IP21OV25.txt", "ipov60.res", "newhip.res"},
         {"bullish.rnk", "AI200.rnk"}},
        {"DeleteOpenCloseFiles", {"openup.txt", "clathigh.txt", "clathigh.res"},
         {"openup.res", "opendown.res"}},
    };
    // Rows run in order over one folder, so a file kept by one row may be deleted by a later one
    // (clathigh.txt, newhip.res). Each row's kept files are therefore checked right after its own
    // family runs.
    for (const Row& row : rows) {
        for (const auto& n : row.deleted) Put(n);
        for (const auto& n : row.kept) Put(n);
        RunClearingFamily(row.procedure);
        for (const auto& n : row.deleted) EXPECT_FALSE(Has(n)) << row.procedure << " keeps " << n;
        for (const auto& n : row.kept) EXPECT_TRUE(Has(n)) << row.procedure << " deletes " << n;
    }
}

// On a case-sensitive host these are three distinct files, and the family must delete all of them,
// leaving the folder empty.
TEST_F(ClearingTest, EveryCaseVariantOfANameGoes) {
    for (const char* n : {"relstr1.txt", "RELSTR1.TXT", "Relstr1.Txt"}) Put(n);
    RunClearingFamily("DeleteRelativeStrengthFiles");
    EXPECT_TRUE(FolderFiles().empty());
}

// Which pass deletes what: the first pass runs from the launch, the second
// at the start of the folder run (here over an empty master list).
TEST_F(ClearingTest, FirstAndSecondPassCoverDifferentFiles) {
    // Whether the file should be gone after the first pass and after the second.
    struct Row {
        const char* file;
        bool firstPass;
        bool secondPass;
    };
    const Row rows[] = {
        {"openup.txt", true, false},    {"relstr5.res", true, false},  {"SPLITADJ.res", true, false},
        {"editstk.res", true, false},   {"hivol50.TXT", false, true},  {"AB24.res", false, true},
        {"OPTIMUM.bst", false, true},   {"zarel99.res", true, true},   {"histS17.txt", true, true},
        {"matchrep.res", true, true},   {"uppcta53.res", false, false}, {"specials.txt", false, false},
        {"bothdown.txt", false, false}, {"closeup.res", false, false},
    };
    // An empty master list gives the folder run no stocks to work on, so only its clearing step
    // touches the folder.
    PutMaster("K", {}, 0);
    for (const Row& r : rows) Put(r.file);
    ClearPreviousResults();
    for (const Row& r : rows) EXPECT_EQ(Has(r.file), !r.firstPass) << "first pass, " << r.file;
    // Files are laid again after the first pass, so the second pass is judged on its own.
    for (const Row& r : rows) Put(r.file);
    ClearResultsAndRunFolder();
    for (const Row& r : rows) EXPECT_EQ(Has(r.file), !r.secondPass) << "second pass, " << r.file;
}

TEST_F(ClearingTest, EmptyFolderGetsOnlyTheRunDateFile) {
    ClearPreviousResults();
    // Nothing is deleted here; vdate.VAL is the only file the pass itself writes, and no window
    // event is posted.
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"vdate.VAL"});
    EXPECT_TRUE(window->events.empty());
}

// A folder that does not exist is skipped without being created and without any message.
TEST_F(ClearingTest, MissingFolderIsPassedOver) {
    S.StockFolder = "C:\\ZAREL\\NOPE";
    for (const char* family : {"DeleteSplitAdjustFile", "DeleteEditStockFile", "DeleteMatchReportFile",
                               "DeleteRelativeStrengthFiles", "DeleteBreakoutAndOptimumFiles", "DeleteABAndASFiles",
                               "DeleteLimitOrderFiles", "DeleteTrendFlagFiles", "DeletePriceChangeFiles",
                               "DeletePriceMoveFiles", "DeleteSignalFiles", "DeleteNewHighLowFiles",
                               "DeleteHighVolumeFiles", "DeleteNewHipFiles", "DeleteNearHighLowFiles",
                               "DeleteAverageAndRankFiles", "DeleteOpenCloseFiles"})
        RunClearingFamily(family);
    // Holding the count at 17 keeps the list above in step with every family in ClearingFamilies.
    EXPECT_EQ(ClearingFamilies().size(), 17u);
    EXPECT_FALSE(HasFile(Dir("NOPE")));
    EXPECT_TRUE(window->events.empty());
}

}  // namespace
