// The program with its real window: it runs the bundled example drive, the
// idle window is photographed (build/window-screenshot.png), and a click on
// Stop ends it with the counter file gone.  Runs only with an X display (the
// test script provides a virtual one).
#ifdef FLAGRANK_HAVE_FLTK

// GoogleTest first: the X headers define macros (None, Bool) that its
// headers use as names.
#include "run_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

extern char** environ;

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
Window FindWindow(Display* d, Window w, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned k = 0; k < n && !found; ++k) found = FindWindow(d, children[k], title);
        if (children) XFree(children);
    }
    return found;
}

// The windows other than the main one that are mapped (the message box).
Window FindOtherMappedWindow(Display* d, Window main) {
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
        for (unsigned k = 0; k < n && !found; ++k) {
            XWindowAttributes at;
            if (children[k] != main && XGetWindowAttributes(d, children[k], &at) && at.map_state == IsViewable &&
                at.c_class == InputOutput && at.width > 50)
                found = children[k];
        }
        if (children) XFree(children);
    }
    return found;
}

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

class WindowProgramTest : public RunTest {};

TEST_F(WindowProgramTest, ExampleDriveWithItsWindowAndStop) {
    const fs::path program = BuiltProgram();
    const fs::path build = program.parent_path();
    const fs::path example = build.parent_path() / "example-drive" / "c";
    if (!DisplayAvailable()) GTEST_SKIP() << "no X display (the test script runs this under Xvfb)";
    if (!fs::exists(program) || !fs::exists(example)) GTEST_SKIP() << "program or example drive not found";
    fs::remove_all(root_ / "c");
    fs::copy(example, root_ / "c", fs::copy_options::recursive);
    ResetFileLayer();

    // Whatever way the test leaves, the program is ended and the display
    // connection and the error handler are as they were.
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(nullptr), XCloseDisplay);
    Display* const d = connection.get();
    ASSERT_NE(d, nullptr);
    // A window can vanish between listing and asking about it (the message
    // box closing, say); such a request simply finds nothing.
    const auto oldHandler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const std::shared_ptr<void> restoreHandler(nullptr, [oldHandler](void*) { XSetErrorHandler(oldHandler); });
    pid_t pid = 0;
    const std::shared_ptr<void> endProgram(nullptr, [&pid](void*) {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    });
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    auto ended = [&] {
        if (waitpid(pid, &status, WNOHANG) != pid) return false;
        pid = 0;
        return true;
    };

    // The folder is finished (its counter stored) and the window stays open.
    Window main = 0;
    EXPECT_TRUE(WaitFor([&] { return (main = FindWindow(d, DefaultRootWindow(d), kTitle)) != 0; }, 20));
    EXPECT_TRUE(WaitFor([&] { return fs::exists(root_ / "c/halvoran/folderkt.txt"); }, 60));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_NE(main, 0u);
    EXPECT_FALSE(ended()) << "the window should stay open after a folder of the list";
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

    // Stop: the counter goes, the message shows; its OK ends the program.
    Click(d, main, 416 + 84, 232 + 12);
    EXPECT_TRUE(WaitFor([&] { return !fs::exists(root_ / "c/halvoran/folderkt.txt"); }, 10));
    Window box = 0;
    EXPECT_TRUE(WaitFor([&] { return (box = FindOtherMappedWindow(d, main)) != 0; }, 10));
    if (box) CloseWindow(d, box);
    if (!WaitFor(ended, 10)) {
        ADD_FAILURE() << "the program did not end after its message";
    } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_FALSE(HasFile("c/halvoran/folderkt.txt"));
    EXPECT_TRUE(HasFile("c/ZAREL/DEMO/flagdate.val"));
}

}  // namespace

#endif  // FLAGRANK_HAVE_FLTK
