// The main window as the program drives it: four status lines, message boxes,
// the Stop button (acted on only when pending events are handled), the idle
// window after a folder run, and the end of the program.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Ending the program unwinds to main, so every open file is flushed and closed.
// The program ends only between records, never inside one.  Its end is a
// state of the program, not of the exception that carries it: EndProgram
// marks the end underway and throws an exception of the window layer's own,
// which only CatchProgramEnd catches; once it returns, the end is over.
// While it is underway, ProgramEnding() is true and the writers it unwinds
// keep what they hold; writers unwound by any other failure drop theirs,
// whatever copies of an earlier end are kept.  The end carries no exit
// status: what it was asked at (the boxes EndAtBox leaves, the line of
// EndAtErrorLine) waits here for the program's end, which decides the status
// from it.
bool ProgramEnding();
// Runs `call`: true when it met the end of the program, false when it
// returned.  The one place the end is caught: however `call` is left,
// ProgramEnding() is then again what it was before, so no catcher can leave
// an end underway for the writers unwound afterwards.
bool CatchProgramEnd(const std::function<void()>& call);

// Whether a message box tells of an error (its text begins "ERROR"): it
// makes the end a failure.  "WARNING ERROR - ..." is a warning.
bool IsErrorBox(std::string_view text);

class AppWindow {
public:
    virtual ~AppWindow() = default;
    // Sets Text1..Text4 (box = 1..4).
    virtual void SetText(int box, const std::string& text) = 0;
    // A modal message box with one "OK" button; returns once acknowledged.
    virtual void ShowMessage(const std::string& text) = 0;
    // Lets the window handle pending events; a Stop click calls the Stop handler.
    virtual void HandlePendingEvents() = 0;
    // Leaves the window open and idle until the user closes it (or presses Stop).
    virtual void StayIdle() = 0;

    // The Stop handler (Form1.Command1_Click), installed by the launch.
    std::function<void()> onStop;
    // True when the last thing shown was an error box (IsErrorBox).
    bool lastWasErrorBox = false;
};

// The window of this run (a console window until another is installed).
AppWindow& MainWindow();
// Installs the window the program shows from now on.  It starts with no box
// shown: an error box it showed before (a window made as a copy of another)
// does not make this run's end a failure.
void InstallWindow(std::unique_ptr<AppWindow> w);
// The real window when a display can be opened, else the console one.
std::unique_ptr<AppWindow> MakeDefaultWindow();
std::unique_ptr<AppWindow> MakeConsoleWindow();
// True when an X display can be opened.
bool DisplayAvailable();

// Shows a message box (and notes whether it was an error box).
void MsgBox(const std::string& text);
// Sets one status line.
void SetStatus(int box, const std::string& text);
// Handles pending events (the Stop button).
void DoEvents();
// Ends the program: the end that EndAtBox and EndAtErrorLine ask for, once
// they have noted what it is asked at.
[[noreturn]] void EndProgram();
// Ends the program at a message box that ends the launch (an "ERROR" box, the
// Stop box, the done boxes): the box is left to the program's end, which
// shows it once the launch has written out its records and let the working
// directory go, so nobody waiting on the box holds up the next launch.  An
// error box makes the end a failure.  A box asked for while the end unwinds
// (a record kept on the way out that cannot be written) is shown after the
// first, and an error box among them makes the end a failure too.
[[noreturn]] void EndAtBox(const std::string& text);
// The boxes EndAtBox left to be shown, in the order they came, taken.
std::vector<std::string> TakeEndingBoxes();
// Ends the program at an error shown on status line `box` (the DJI data's
// "ERROR: Inadequate or erroneous DJI data."), which is set at once: the
// end is a failure, so a scheduler sees the folder unfinished.
[[noreturn]] void EndAtErrorLine(int box, const std::string& text);
// Whether the program was ended at an error line since this was last asked.
bool TakeEndAtErrorLine();
