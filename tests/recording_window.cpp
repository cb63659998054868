/*
 * Each override appends a kind/text event, then runs the test's optional hook; event points are
 * counted from 1, and Messages filters the log back to message texts.
 */
#include "recording_window.h"

void RecordingWindow::SetText(int box, const std::string& t) {
    // Boxes outside 1..4 are still logged but leave text unchanged.
    if (box >= 1 && box <= 4) text[box] = t;
    events.push_back({"Text" + std::to_string(box), t});
}

void RecordingWindow::ShowMessage(const std::string& t) {
    events.push_back({"MsgBox", t});
    if (whenMessage) whenMessage(t);
}

void RecordingWindow::HandlePendingEvents() {
    ++eventPoints;
    events.push_back({"Events", std::to_string(eventPoints)});
    if (whenEventPoint) whenEventPoint(eventPoints);
    // Since eventPoints is at least 1 here, stopAtEventPoint 0 never presses Stop.
    if (stopAtEventPoint == eventPoints && onStop) onStop();
}

void RecordingWindow::StayIdle() {
    events.push_back({"Idle", ""});
    if (whenIdle) whenIdle();
    if (stopWhenIdle && onStop) onStop();
}

std::vector<std::string> RecordingWindow::Messages() const {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.kind == "MsgBox") out.push_back(e.text);
    return out;
}
