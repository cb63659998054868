// A drive with stock data folders for the run-control tests: master lists,
// dates, DJI and stock histories made up on the spot, and a launch that
// reports how the program ended.
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bounded_waits.h"
#include "run/launch_life.h"
#include "run/run.h"
#include "test_support.h"

// The window each RunProgram of a test makes, and the one it made last.
inline RecordingWindow* gMade = nullptr;
inline std::unique_ptr<AppWindow> MakeRecordingWindow() {
    auto w = std::make_unique<RecordingWindow>();
    gMade = w.get();
    return w;
}

class RunTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        TheLaunch().Begin();
        window->onStop = [] { Form1::Command1_Click(); };
    }
    void TearDown() override {
        Hooks.runStep = nullptr;
        DriveTest::TearDown();
    }

    // "c/ZAREL/<name>" below the working directory.
    static std::string Dir(const std::string& folder) { return "c/ZAREL/" + folder; }

    // A master list of the given symbols (8 ignored fields after each).
    void PutMaster(const std::string& folder, const std::vector<std::string>& symbols, double count = -1) {
        std::string text = (count < 0 ? std::to_string(symbols.size()) : Num(count)) + "\r\n";
        for (const auto& s : symbols) text += "\"" + s + "\",\"Name of " + s + "\",1,2,3,4,5,6,7\r\n";
        PutFile(Dir(folder) + "/masterl.txt", text);
    }
    // Trading dates: `days` records ending on the given month, day and two-digit year.
    void PutDates(const std::string& folder, int days, int lastMonth = 4, int lastDay = 21, int lastYear = 6) {
        std::string text;
        for (int d = 1; d <= days; ++d) {
            if (d == days) {
                text += std::to_string(lastMonth) + "," + std::to_string(lastDay) + "," + TwoDigits(lastYear);
            } else {
                text += std::to_string(1 + (d / 21) % 12) + "," + std::to_string(1 + d % 21) + ",05";
            }
            text += "\r\n";
        }
        PutFile(Dir(folder) + "/dates.txt", text);
    }
    // A price history of `days` records: a gentle wave around `base`, with a
    // range of about 2% and a varying volume.
    static std::string History(int days, double base = 20.0) {
        std::string text;
        for (int d = 1; d <= days; ++d) {
            const double close = base + base * 0.1 * std::sin(d / 9.0) + d * 0.01;
            const double high = close * 1.01, low = close * 0.99, open = (high + low) / 2;
            text += Num(10000 + 37 * (d % 11)) + "," + Num(open) + "," + Num(high) + "," + Num(low) + "," +
                    Num(close) + "\r\n";
        }
        return text;
    }
    void PutHistory(const std::string& folder, const std::string& symbol, int days, double base = 20.0) {
        PutFile(Dir(folder) + "/" + symbol + ".txt", History(days, base));
    }
    void PutDji(const std::string& folder, int days) {
        PutFile(Dir(folder) + "/dji.txt", History(days, 11000.0));
    }
    // A whole folder: dates and DJI of `days` days, and every symbol's history.
    void PutFolder(const std::string& folder, const std::vector<std::string>& symbols, int days = 220) {
        PutMaster(folder, symbols);
        PutDates(folder, days);
        PutDji(folder, days);
        for (const auto& s : symbols) PutHistory(folder, s, days);
    }

    // A folder of `symbols` as the one entry of the folder list, the counter
    // at 0: the next launch takes it.
    void PutListedFolder(const std::string& folder, const std::vector<std::string>& symbols) {
        PutFolder(folder, symbols);
        PutFile("c/halvoran/folders.txt", "C:\\ZAREL\\" + folder + "\r\n");
        PutFile("c/halvoran/folderkt.txt", " 0 \r\n");
    }

    // Runs one launch as main does, RunProgram and all, in a recording
    // window made like the test's (its settings, and what it recorded so
    // far, carry over), which then becomes the test's window.  Gives the
    // program's exit status.  A launch that has not returned within its bound
    // (a reader that no longer moves on, say) ends the test program, named.
    int Launch() {
        const InProcessDeadline deadline(kProgramSeconds, "a launch in this process");
        launching_ = this;
        return RunProgram([] {
            auto w = std::make_unique<RecordingWindow>(*launching_->window);
            launching_->window = gMade = w.get();
            return std::unique_ptr<AppWindow>(std::move(w));
        });
    }

    // The texts shown in one status line, in order.
    std::vector<std::string> Texts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& e : window->events)
            if (e.kind == kind) out.push_back(e.text);
        return out;
    }
    bool ShowedMessage(const std::string& text) const {
        for (const auto& m : window->Messages())
            if (m == text) return true;
        return false;
    }

    static std::string Num(double x) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.10g", x);
        return buf;
    }
    static std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

private:
    static inline RunTest* launching_ = nullptr;
};
