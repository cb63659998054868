#include "platform/window.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <utility>

#include "platform/files.h"

namespace {

std::unique_ptr<AppWindow>& Current() {
    static std::unique_ptr<AppWindow> w;
    return w;
}

// From EndProgram until CatchProgramEnd stops the end.
bool gProgramEnding = false;

// The end of the program on its way to CatchProgramEnd; no other layer can
// name it, so none can catch it and leave the end underway.
struct ProgramEnd {};

// Puts the end flag back as it was when the scope began, however it is left.
class EndFlagScope {
public:
    EndFlagScope() : before_(gProgramEnding) {}
    ~EndFlagScope() { gProgramEnding = before_; }
    EndFlagScope(const EndFlagScope&) = delete;
    EndFlagScope& operator=(const EndFlagScope&) = delete;

private:
    bool before_;
};

volatile std::sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) { gInterrupted = 1; }

// Without a display: status lines go to standard output, message boxes to
// standard error (acknowledged at once), Ctrl-C acts as Stop at the next event
// point, and the idle window closes at once.
class ConsoleWindow : public AppWindow {
public:
    ConsoleWindow() : oldInterrupt_(std::signal(SIGINT, OnInterrupt)) {}
    ~ConsoleWindow() override { std::signal(SIGINT, oldInterrupt_); }
    void SetText(int box, const std::string& text) override {
        std::cout << "Text" << box << ": " << text << '\n' << std::flush;
    }
    void ShowMessage(const std::string& text) override { std::cerr << text << '\n' << std::flush; }
    void HandlePendingEvents() override {
        if (gInterrupted) {
            gInterrupted = 0;
            if (onStop) onStop();
        }
    }
    void StayIdle() override { HandlePendingEvents(); }

private:
    void (*oldInterrupt_)(int);
};

}  // namespace

bool ProgramEnding() { return gProgramEnding; }

bool CatchProgramEnd(const std::function<void()>& call) {
    const EndFlagScope scope;
    try {
        call();
    } catch (const ProgramEnd&) {
        return true;
    }
    return false;
}

bool IsErrorBox(std::string_view text) { return text.starts_with("ERROR"); }

AppWindow& MainWindow() {
    if (!Current()) Current() = MakeConsoleWindow();
    return *Current();
}

void InstallWindow(std::unique_ptr<AppWindow> w) {
    if (w) w->lastWasErrorBox = false;
    Current() = std::move(w);
}

std::unique_ptr<AppWindow> MakeConsoleWindow() { return std::make_unique<ConsoleWindow>(); }

#ifndef FLAGRANK_HAVE_FLTK
bool DisplayAvailable() { return false; }
std::unique_ptr<AppWindow> MakeDefaultWindow() { return MakeConsoleWindow(); }
#endif

void MsgBox(const std::string& text) {
    AppWindow& w = MainWindow();
    w.ShowMessage(text);
    w.lastWasErrorBox = IsErrorBox(text);
}

void SetStatus(int box, const std::string& text) {
    AppWindow& w = MainWindow();
    w.lastWasErrorBox = false;
    w.SetText(box, text);
}

void DoEvents() { MainWindow().HandlePendingEvents(); }

void EndProgram() {
    gProgramEnding = true;
    throw ProgramEnd{};
}

namespace {
std::vector<std::string> gEndingBoxes;
bool gEndAtErrorLine = false;
}  // namespace

void EndAtBox(const std::string& text) {
    gEndingBoxes.push_back(text);
    EndProgram();
}

std::vector<std::string> TakeEndingBoxes() { return std::exchange(gEndingBoxes, {}); }

void EndAtErrorLine(int box, const std::string& text) {
    SetStatus(box, text);
    gEndAtErrorLine = true;
    EndProgram();
}

bool TakeEndAtErrorLine() { return std::exchange(gEndAtErrorLine, false); }
