// The real window, laid out from the window's design table (client area
// 597 x 453).  Status lines are redrawn as they change; clicks are handled
// only when the program handles pending events or stays idle.
#include <X11/Xlib.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

#include <cstdlib>

#include "platform/window.h"

namespace {

class FltkWindow : public AppWindow {
public:
    FltkWindow() {
        win_ = new Fl_Window(597, 453, "Form1 - ZarelSoft Flagging/Ranking Program for Individual Stocks");
        // Background picture: a plain panel of our own at the top left.
        picture_ = new Fl_Box(FL_FLAT_BOX, 0, 0, 400, 347, "Flagging and ranking\nof individual stocks");
        picture_->color(fl_rgb_color(32, 64, 112));
        picture_->labelcolor(FL_WHITE);
        picture_->labelsize(20);
        label1_ = new Fl_Box(424, 0, 201, 65, "ZarelSoft ");
        label1_->labelfont(FL_TIMES);
        label1_->labelsize(36);
        label1_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
        label2_ = new Fl_Box(416, 56, 169, 25, "flagrank for Linux");
        label2_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
        text_[1] = new Fl_Output(416, 96, 169, 27);
        text_[4] = new Fl_Output(416, 128, 169, 27);
        auto* scope = new Fl_Multiline_Output(416, 168, 169, 57);
        scope->wrap(1);  // the scope of the launch is one long sentence
        text_[3] = scope;
        command1_ = new Fl_Button(416, 232, 169, 25, "Stop Ranking/Flagging");
        text_[2] = new Fl_Output(0, 352, 609, 27);
        text_[1]->value(" ");
        text_[4]->value(" ");
        text_[3]->value("Text3");
        text_[2]->value(" ");
        command1_->callback(
            [](Fl_Widget*, void* self) { static_cast<FltkWindow*>(self)->stopClicked_ = true; }, this);
        win_->callback([](Fl_Widget* w, void*) { w->hide(); });
        win_->end();
        win_->show();
        Fl::flush();
    }
    // The window leaves the screen at once, not at the next request the
    // program happens to send.
    ~FltkWindow() override {
        delete win_;
        Fl::flush();
    }

    void SetText(int box, const std::string& text) override {
        if (box < 1 || box > 4) return;
        text_[box]->value(text.c_str());
        Fl::flush();
    }
    void ShowMessage(const std::string& text) override {
        fl_message_title("flagrank");
        fl_close = "OK";
        fl_message("%s", text.c_str());
    }
    void HandlePendingEvents() override {
        Fl::check();
        if (stopClicked_) {
            stopClicked_ = false;
            if (onStop) onStop();
        }
    }
    void StayIdle() override {
        while (win_->shown()) {
            Fl::wait(0.25);
            if (stopClicked_) {
                stopClicked_ = false;
                if (onStop) onStop();
            }
        }
    }

private:
    Fl_Window* win_;
    Fl_Box* picture_;
    Fl_Box* label1_;
    Fl_Box* label2_;
    Fl_Output* text_[5] = {};
    Fl_Button* command1_;
    bool stopClicked_ = false;
};

}  // namespace

// The display connection found by DisplayAvailable is kept open and handed to
// the window, so the program connects only once: a display that is reset when
// its last client leaves (a virtual server, say) could refuse a second
// connection made just after the first one closed.  Without a display named
// in the environment there is none, whatever connection is kept.
namespace {
Display* gDisplay = nullptr;
}

bool DisplayAvailable() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return false;
    if (gDisplay) return true;
    gDisplay = XOpenDisplay(name);
    return gDisplay != nullptr;
}

std::unique_ptr<AppWindow> MakeDefaultWindow() {
    if (DisplayAvailable()) {
        fl_open_display(gDisplay);
        return std::make_unique<FltkWindow>();
    }
    return MakeConsoleWindow();
}
