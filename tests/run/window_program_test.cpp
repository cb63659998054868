// The program with its real window: it runs the bundled example drive, the
// idle window is photographed (build/window-screenshot.png), and a click on
// Stop ends it with the counter file gone.  A box that ends the launch, left
// waiting, holds up no later launch in the directory; Stop on an idle window
// leaves the counter a later launch stored, and is refused while another
// launch works there.  Runs only with an X display (the test script provides
// a virtual one).
#ifdef FLAGRANK_HAVE_FLTK

// GoogleTest first: the X headers define macros (None, Bool) that its
// headers use as names.
#include "run_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bounded_waits.h"
#include "platform/launch_guard.h"

namespace {

namespace fs = std::filesystem;

const char* const kTitle = "Form1 - ZarelSoft Flagging/Ranking Program for Individual Stocks";

// ---- A PNG file without compression (stored deflate blocks) ----------------
uint32_t Crc(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}
void Put32(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xFF);
}
void Chunk(std::string& png, const char* type, const std::string& data) {
    Put32(png, uint32_t(data.size()));
    const std::string body = type + data;
    png += body;
    Put32(png, Crc(body));
}
void WritePng(const fs::path& path, int w, int h, const std::string& rgb) {
    std::string raw;  // one filter byte (0) per row
    for (int y = 0; y < h; ++y) raw += '\0' + rgb.substr(size_t(y) * w * 3, size_t(w) * 3);
    std::string z = "\x78\x01";
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z += char(at + n >= raw.size() ? 1 : 0);
        z += char(n & 0xFF), z += char(n >> 8), z += char(~n & 0xFF), z += char((~n >> 8) & 0xFF);
        z += raw.substr(at, n);
    }
    Put32(z, (b << 16) | a);
    std::string ihdr;
    Put32(ihdr, uint32_t(w));
    Put32(ihdr, uint32_t(h));
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    std::ofstream(path, std::ios::binary) << png;
}

// ---- Finding and driving the program's windows -----------------------------
void Click(Display* d, Window w, int x, int y) {
    for (int type : {ButtonPress, ButtonRelease}) {
        XEvent e{};
        e.xbutton.type = type;
        e.xbutton.display = d;
        e.xbutton.window = w;
        e.xbutton.root = DefaultRootWindow(d);
        e.xbutton.x = x;
        e.xbutton.y = y;
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &rx, &ry, &child);
        e.xbutton.x_root = rx;
        e.xbutton.y_root = ry;
        e.xbutton.button = Button1;
        e.xbutton.same_screen = True;
        e.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        XSendEvent(d, w, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
        XFlush(d);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void CloseWindow(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

template <class Pred>
bool WaitFor(Pred done, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// The windows of one title, in the order the server lists them.
std::vector<Window> FindWindows(Display* d, const std::string& title) {
    std::vector<Window> found;
    std::vector<Window> todo{DefaultRootWindow(d)};
    while (!todo.empty()) {
        const Window w = todo.back();
        todo.pop_back();
        char* name = nullptr;
        if (XFetchName(d, w, &name) && name) {
            if (title == name) found.push_back(w);
            XFree(name);
        }
        Window root, parent, *children = nullptr;
        unsigned n = 0;
        if (XQueryTree(d, w, &root, &parent, &children, &n)) {
            for (unsigned k = 0; k < n; ++k) todo.push_back(children[k]);
            if (children) XFree(children);
        }
    }
    return found;
}

// A message box of one of the programs that is not among `known`.
Window FindNewBox(Display* d, const std::vector<Window>& known) {
    for (Window w : FindWindows(d, "flagrank")) {
        XWindowAttributes at;
        if (std::find(known.begin(), known.end(), w) == known.end() && XGetWindowAttributes(d, w, &at) &&
            at.map_state == IsViewable)
            return w;
    }
    return 0;
}

// Runs the built program with its window in the working directory and ends
// whatever the test leaves running; the display connection the test drives
// the windows through, with an error handler that lets a request about a
// window that has just vanished (a box closing, say) find nothing.  Every
// wait for a program, a window or a file is bounded, and one that runs out
// fails the test with what it waited for.
class WindowProgramTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        if (!DisplayAvailable()) GTEST_SKIP() << "no X display (the test script runs this under Xvfb)";
        if (!fs::exists(BuiltProgram())) GTEST_SKIP() << "flagrank is not built";
        d_ = XOpenDisplay(nullptr);
        ASSERT_NE(d_, nullptr);
        oldHandler_ = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    void TearDown() override {
        for (pid_t& pid : pids_)
            if (pid > 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        if (d_) {
            XSetErrorHandler(oldHandler_);
            XCloseDisplay(d_);
        }
        RunTest::TearDown();
    }

    // Starts the program with its window; its output goes to NAME-stdout.txt
    // and NAME-stderr.txt.  Gives its number among the programs started.
    size_t Start(const std::string& name) {
        ProgramStart start{{BuiltProgram().string()}, "", name + "-stdout.txt", name + "-stderr.txt"};
        start.display = true;
        pids_.push_back(StartProgram(start));
        names_.push_back(name);
        statuses_.push_back(-1);
        return pids_.size() - 1;
    }
    // Whether a program started still runs.
    bool Running(size_t k) {
        if (pids_[k] > 0 && ProgramEnded(pids_[k], statuses_[k])) pids_[k] = 0;
        return pids_[k] > 0;
    }
    // The exit status of a program started, once it has ended within
    // `seconds` (-1 when a signal ended it).
    int Ended(size_t k, int seconds) {
        if (pids_[k] > 0) statuses_[k] = WaitForProgram(std::exchange(pids_[k], 0), "the launch \"" + names_[k] + "\"", seconds);
        return statuses_[k];
    }
    // One launch without a display in a directory below the working one,
    // run to its end; gives its exit status.
    int ConsoleLaunch(const std::string& name, const std::string& dir = ".") {
        return RunProgramToItsEnd({{BuiltProgram().string()}, dir, name + "-stdout.txt", name + "-stderr.txt"},
                                  "the console launch \"" + name + "\"");
    }
    // Waits at most `seconds` until `done` holds, else fails the test with
    // `what`.
    template <class Pred>
    void Await(Pred done, int seconds, const std::string& what) {
        if (!WaitFor(done, seconds)) throw WaitRanOut(what + " within " + std::to_string(seconds) + " s");
    }
    // The main window that is not among `known`, once it shows.
    Window NewMainWindow(const std::vector<Window>& known) {
        Window found = 0;
        Await(
            [&] {
                for (Window w : FindWindows(d_, kTitle))
                    if (std::find(known.begin(), known.end(), w) == known.end()) found = w;
                return found != 0;
            },
            20, "no new main window showed");
        return found;
    }
    // A message box not among `known`, once it shows.
    Window NewBox(const std::vector<Window>& known, const std::string& what) {
        Window box = 0;
        Await([&] { return (box = FindNewBox(d_, known)) != 0; }, 20, "no box showed (" + what + ")");
        return box;
    }
    // Stop, pressed on a main window.
    void PressStop(Window main) { Click(d_, main, 416 + 84, 232 + 12); }
    std::string Counter() { return HostFileBytes(root_ / "c/halvoran/folderkt.txt"); }
    // Whether a launch could take the working directory now: the lock is
    // tried as a second launch would try it, and let go at once.
    static bool DirectoryFree() {
        LaunchGuard probe;
        return probe.Take() == LaunchGuard::Answer::Taken;
    }
    // The launch in a window has finished its folder (the counter stored),
    // let the directory go and stays idle; it must not end on the way.  The
    // lock is tried only once the counter is stored: from then on the
    // launch does not take it again, so the try cannot refuse it.
    void WaitUntilIdle(size_t k, const char* counter) {
        Await(
            [&] {
                if (!Running(k)) throw WaitRanOut("the launch \"" + names_[k] + "\" ended before its folder was done");
                return Counter() == counter && DirectoryFree();
            },
            kProgramSeconds, "the launch \"" + names_[k] + "\" did not finish its folder and let the directory go");
    }

    Display* d_ = nullptr;
    int (*oldHandler_)(Display*, XErrorEvent*) = nullptr;
    std::vector<pid_t> pids_;
    std::vector<std::string> names_;
    std::vector<int> statuses_;  // of the programs that have ended
};

TEST_F(WindowProgramTest, ExampleDriveWithItsWindowAndStop) {
    const fs::path build = BuiltProgram().parent_path();
    const fs::path example = build.parent_path() / "example-drive" / "c";
    if (!fs::exists(example)) GTEST_SKIP() << "example drive not found";
    fs::remove_all(root_ / "c");
    fs::copy(example, root_ / "c", fs::copy_options::recursive);
    ResetFileLayer();
    Display* const d = d_;
    const size_t program = Start("example");

    // The folder is finished (its counter stored) and the window stays open.
    const Window main = NewMainWindow({});
    WaitUntilIdle(program, " 1 \r\n");
    EXPECT_TRUE(Running(program)) << "the window should stay open after a folder of the list";
    EXPECT_EQ(GetFile("c/halvoran/folderkt.txt"), " 1 \r\n");

    // A picture of the idle window: the background panel and the text boxes.
    XWindowAttributes at;
    ASSERT_TRUE(XGetWindowAttributes(d, main, &at));
    EXPECT_EQ(at.width, 597);
    EXPECT_EQ(at.height, 453);
    XImage* image = XGetImage(d, main, 0, 0, unsigned(at.width), unsigned(at.height), AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    std::string rgb;
    for (int y = 0; y < at.height; ++y)
        for (int x = 0; x < at.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            rgb += char((p & image->red_mask) >> 16);
            rgb += char((p & image->green_mask) >> 8);
            rgb += char(p & image->blue_mask);
        }
    const unsigned long panel = XGetPixel(image, 10, 10);
    XDestroyImage(image);
    WritePng(build / "window-screenshot.png", at.width, at.height, rgb);
    EXPECT_EQ(panel & 0xFFFFFF, 0x204070u);  // the background picture's colour (32, 64, 112)

    // Stop, with no launch since: the counter goes, the message shows; its
    // OK ends the program.
    PressStop(main);
    EXPECT_TRUE(WaitFor([&] { return !fs::exists(root_ / "c/halvoran/folderkt.txt"); }, 10))
        << "Stop did not delete the counter within 10 s";
    CloseWindow(d, NewBox({}, "the Stop box"));
    EXPECT_EQ(Ended(program, 10), 0) << "the program did not end well after its message";
    EXPECT_FALSE(HasFile("c/halvoran/folderkt.txt"));
    EXPECT_TRUE(HasFile("c/ZAREL/DEMO/flagdate.val"));
}

TEST_F(WindowProgramTest, ErrorBoxLeftOpenDoesNotHoldUpTheNextLaunch) {
    // The folder list names a folder that is not there: the window's error
    // box waits.  Meanwhile the list is mended and the scheduler's launch
    // runs the folder in the same directory.
    PutFolder("F", {"AA", "BB", "CC"});
    PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\GONE\r\n");
    const size_t waiting = Start("waiting");
    const Window box = NewBox({}, "the error of the missing folder");
    PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F\r\n");
    EXPECT_EQ(ConsoleLaunch("scheduled"), 0);
    EXPECT_EQ(GetFile("scheduled-stderr.txt"), "");
    EXPECT_EQ(Counter(), " 1 \r\n");
    EXPECT_TRUE(Running(waiting)) << "the box should still wait";
    CloseWindow(d_, box);
    EXPECT_EQ(Ended(waiting, 10), 1);
    EXPECT_EQ(Counter(), " 1 \r\n");
}

TEST_F(WindowProgramTest, StopOnAnIdleWindowLeavesTheCounterOfALaterLaunch) {
    // Folder 1 done in the window, which stays idle; the scheduler then runs
    // folder 2.  Stop on the old window ends it and leaves the counter 2.
    PutFolder("F1", {"AA", "BB", "CC"});
    PutFolder("F2", {"DD", "EE", "FF"});
    PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F1\r\nC:\\ZAREL\\F2\r\n");
    const size_t idle = Start("idle");
    const Window main = NewMainWindow({});
    WaitUntilIdle(idle, " 1 \r\n");
    EXPECT_EQ(ConsoleLaunch("scheduled"), 0);
    EXPECT_EQ(Counter(), " 2 \r\n");
    PressStop(main);
    const Window box = NewBox({}, "the Stop box");
    EXPECT_EQ(Counter(), " 2 \r\n");
    CloseWindow(d_, box);
    EXPECT_EQ(Ended(idle, 10), 0);
    EXPECT_EQ(GetFile("idle-stderr.txt"), "");  // the window showed the box
    EXPECT_EQ(Counter(), " 2 \r\n");
}

TEST_F(WindowProgramTest, StopOnAnIdleWindowWhileAnotherLaunchWorksIsRefused) {
    // Folder 1 done in one window, which stays idle.  A second launch with
    // its window runs folder 2 and waits, holding the directory, at its
    // warning of a stock skipped.  Stop on the idle window is refused with
    // status 1 and the counter untouched; the second launch then finishes
    // as it would alone.
    PutFolder("F1", {"AA", "BB", "CC"});
    PutFolder("F2", {"DD", "EE", "FF"});
    fs::remove(root_ / Dir("F2") / "EE.txt");
    PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\F1\r\nC:\\ZAREL\\F2\r\n");
    const size_t idle = Start("idle");
    const Window first = NewMainWindow({});
    WaitUntilIdle(idle, " 1 \r\n");
    fs::create_directories(root_ / "alone");
    fs::copy(root_ / "c", root_ / "alone/c", fs::copy_options::recursive);

    const size_t working = Start("working");
    const Window second = NewMainWindow({first});
    const Window warning = NewBox({}, "the second launch's warning of a stock skipped");
    PressStop(first);
    const Window refusal = NewBox({warning}, "the refusal of Stop on the idle window");
    CloseWindow(d_, refusal);
    EXPECT_EQ(Ended(idle, 10), 1);
    EXPECT_EQ(Counter(), " 1 \r\n");

    CloseWindow(d_, warning);
    WaitUntilIdle(working, " 2 \r\n");
    CloseWindow(d_, second);
    EXPECT_EQ(Ended(working, 10), 0);
    ASSERT_EQ(ConsoleLaunch("alone", "alone"), 0);
    EXPECT_EQ(GetFile("alone/alone-stderr.txt"),
              "WARNING - 1 stock(s) skipped (history missing, unreadable or not 199 to 270 days): EE\n");
    EXPECT_TRUE(FilesBelow(root_ / "c") == FilesBelow(root_ / "alone/c"))
        << "the drive differs from that of the second launch alone";
}

}  // namespace

#endif  // FLAGRANK_HAVE_FLTK
