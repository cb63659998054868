#include "platform/window.h"

#include <cstdlib>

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

TEST_F(WindowTest, BoxThatEndsTheProgramGivesTheStatusAndWaitsForTheEnd) {
    // The status follows the box; the boxes wait, in order, for the end to show them.
    for (const auto& [box, status] : {std::pair{"ERROR - something", 1}, std::pair{"RANKING/FLAGGING DONE.", 0}}) {
        try {
            EndAtBox(box);
        } catch (const ProgramEnd& e) {
            ProgramEndCaught();
            EXPECT_EQ(e.exitCode, status) << box;
        }
    }
    EXPECT_TRUE(window->Messages().empty());
    EXPECT_EQ(TakeEndingBoxes(), (std::vector<std::string>{"ERROR - something", "RANKING/FLAGGING DONE."}));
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
