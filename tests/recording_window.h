// The window the tests install in place of the real or the console one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window.h"

// A window for tests: records every status line, message and event point, and
// can press Stop at the k-th event point (1-based; 0 = never).
class RecordingWindow : public AppWindow {
public:
    struct Event {
        std::string kind;  // "Text1".."Text4", "MsgBox", "Events", "Idle"
        std::string text;
    };
    void SetText(int box, const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    void HandlePendingEvents() override;
    void StayIdle() override;

    std::vector<Event> events;
    std::string text[5];
    int eventPoints = 0;
    int stopAtEventPoint = 0;
    bool stopWhenIdle = false;
    // Called at each event point with its number, before a Stop pressed there.
    std::function<void(int point)> whenEventPoint;
    // Called when the window goes idle, before a Stop it presses there.
    std::function<void()> whenIdle;
    // Called with each message, when the box shows.
    std::function<void(const std::string&)> whenMessage;
    std::vector<std::string> Messages() const;
};
