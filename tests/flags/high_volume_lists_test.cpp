// The high-volume lists on hand-made volumes (N = 220: 219 earlier days, the
// 50-day window is days 170..219).
#include <gtest/gtest.h>

#include "flags/flags.h"
#include "list_step_fixture.h"

class HighVolumeListsTest : public ListStepTest {};

TEST_F(HighVolumeListsTest, VolumeAgainstEarlierAverages) {
    const Files all = {"HIVOL250.TXT", "HIVOL50.TXT", "HIVOL50.res", "RECDVOL.TXT"};
    struct Case {
        const char* what;
        std::function<void()> change;  // volumes of days 1..219 are 1000 before it
        double today;
        Files files;
    } cases[] = {
        // Averages 1000 and 1000, greatest 1000.
        {"exactly three times both averages", [] {}, 3000, {"RECDVOL.TXT"}},
        {"just above three times", [] {}, 3001, all},
        {"equal to the greatest earlier volume", [] {}, 1000, {}},
        // Days 1..169 at 100, days 170..219 at 1000: earlier average
        // (169 x 100 + 50 x 1000) / 219 = 66900 / 219 = 305.48, x 3 = 916.4;
        // 50-day average 1000, x 3 = 3000.
        {"busy recent period: HIVOL250 without HIVOL50",
         [] {
             for (int d = 1; d <= 169; ++d) S.Volume[d] = 100;
         },
         1000, {"HIVOL250.TXT"}},
        // Days 1..169 at 10000, days 170..219 at 100: earlier average
        // (1690000 + 5000) / 219 = 7739.7, x 3 = 23219; 50-day x 3 = 300.
        {"quiet recent period: HIVOL50 without HIVOL250",
         [] {
             for (int d = 1; d <= 219; ++d) S.Volume[d] = d <= 169 ? 10000 : 100;
         },
         500, {"HIVOL50.TXT", "HIVOL50.res"}},
        // Day 170 at 51000: 50-day average (49000 + 51000) / 50 = 2000, x 3 = 6000;
        // earlier average 269000 / 219 = 1228.3, x 3 = 3684.9.
        {"a busy first day of the 50-day window", [] { S.Volume[170] = 51000; }, 5000, {"HIVOL250.TXT"}},
        // Day 169 is outside the window: 50-day average 1000, x 3 = 3000.
        {"a busy day just before the 50-day window", [] { S.Volume[169] = 51000; }, 5000,
         {"HIVOL250.TXT", "HIVOL50.TXT", "HIVOL50.res"}},
    };
    for (const Case& c : cases) {
        Fresh();
        for (int d = 1; d < N; ++d) S.Volume[d] = 1000;
        c.change();
        S.Volume[N] = c.today;
        WriteHighVolumeLists();
        EXPECT_EQ(FolderFiles(), c.files) << c.what;
    }
}

TEST_F(HighVolumeListsTest, ListLinesAndRecordOfTwoStocks) {
    for (int d = 1; d < N; ++d) S.Volume[d] = 1000;
    S.Volume[N] = 3001;
    RecordValues();
    WriteHighVolumeLists();
    S.Symbol = "XY";
    S.Volume[N] = 2999;  // only a record volume
    WriteHighVolumeLists();
    EXPECT_EQ(Folder("HIVOL250.TXT"), "ABC\r\n");
    EXPECT_EQ(Folder("HIVOL50.TXT"), "ABC\r\n");
    EXPECT_EQ(Folder("HIVOL50.res"), kRecord);
    EXPECT_EQ(Folder("RECDVOL.TXT"), "ABC\r\nXY\r\n");
}
