#include "platform/window.h"

#include <cstdlib>
#include <memory>

#include "test_support.h"

class WindowTest : public DriveTest {};

TEST_F(WindowTest, RecordingWindowPressesStopAtTheChosenEventPoint) {
    int stops = 0;
    window->onStop = [&] { ++stops; };
    window->stopAtEventPoint = 2;
    DoEvents();
    EXPECT_EQ(stops, 0);
    DoEvents();
    EXPECT_EQ(stops, 1);
    SetStatus(1, "abc");
    EXPECT_EQ(window->text[1], "abc");
}

TEST_F(WindowTest, BoxThatEndsTheProgramWaitsForTheEnd) {
    // The boxes wait, in order, for the end to show them (and to read the
    // status from them).
    for (const char* box : {"ERROR - something", "RANKING/FLAGGING DONE."}) {
        EXPECT_TRUE(CatchProgramEnd([text = box] { EndAtBox(text); })) << box;
    }
    EXPECT_TRUE(window->Messages().empty());
    EXPECT_EQ(TakeEndingBoxes(), (std::vector<std::string>{"ERROR - something", "RANKING/FLAGGING DONE."}));
}

TEST_F(WindowTest, ErrorBoxesAreThoseBeginningError) {
    // The one reading of a box as an error: for the boxes the program ends
    // at (read by its end), and for the last box shown before it.
    struct Case {
        const char* text;
        bool error;
    };
    const Case cases[] = {
        {"ERROR - Cannot write file C:\\ZAREL\\F\\power.rnk.", true},
        {"ERROR: Inadequate or erroneous DJI data.", true},
        {"ERROR", true},
        {"WARNING ERROR - DJI CLOSE=0. This should be corrected. Rel Strength calculations depend upon it.", false},
        {"WARNING - 1 stock(s) skipped (history missing, unreadable or not 199 to 270 days): BB", false},
        {"RANKING/FLAGGING HAS BEEN ENDED.", false},
        {" ERROR - indented", false},
        {"Error - in other letters", false},
        {"ERRO", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsErrorBox(c.text), c.error);
        MsgBox(c.text);
        EXPECT_EQ(window->lastWasErrorBox, c.error);
        EXPECT_TRUE(CatchProgramEnd([&] { EndAtBox(c.text); }));
        EXPECT_EQ(TakeEndingBoxes(), std::vector<std::string>{c.text});
    }
}

TEST_F(WindowTest, AWindowInstalledStartsWithNoErrorBoxShown) {
    // The program's start installs its window: an error box that a window
    // it was copied from showed (a test's launch after an earlier one) does
    // not make this run's end a failure.
    MsgBox("ERROR - shown before");
    ASSERT_TRUE(window->lastWasErrorBox);
    InstallWindow(std::make_unique<RecordingWindow>(*window));
    window = nullptr;
    EXPECT_FALSE(MainWindow().lastWasErrorBox);
}

TEST(DefaultWindow, ConsoleWithoutADisplay) {
    const ScopedEnv noDisplay("DISPLAY", std::nullopt);
    EXPECT_FALSE(DisplayAvailable());
    auto w = MakeDefaultWindow();
    ASSERT_TRUE(w);
    testing::internal::CaptureStdout();
    w->SetText(1, "hello");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Text1: hello\n");
}

#ifdef FLAGRANK_HAVE_FLTK
TEST(DefaultWindow, RealWindowOpensWhenADisplayIsAvailable) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no X display (the CI runs this test under Xvfb)";
    auto w = MakeDefaultWindow();
    ASSERT_TRUE(w);
    w->SetText(1, "  Processing ABC  1 of  2");
    w->HandlePendingEvents();
    SUCCEED();
}
#endif
