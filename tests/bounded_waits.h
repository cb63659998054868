// Waits a test makes, each bounded, so that what hangs fails its test, named,
// rather than holding up the suite.  Programs a test runs (the built program,
// the drive generator): one that has not ended, or not written its output,
// within its bound is killed, and the test fails with a message that names
// what it waited for (an exception, which the test reports as its failure).
// A call in this process that may wait for what another holds (the
// directory's lock): nothing can stop a wait in the test's own thread, so
// the test program says what it waited for and ends with a failure.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

// How long a test waits for a program it started to end: two thirds of the
// limit of a test's whole run, which the build sets (a minute, three under
// the sanitizers): 40 s, or two minutes, far longer than any launch of the
// tests takes in that build.
inline constexpr int kProgramSeconds = FLAGRANK_TEST_SECONDS * 2 / 3;

// A wait for a program that ran out: what it waited for, and that the
// program was killed.
struct WaitRanOut : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How a program is started: its arguments (the program first), the
// directory it runs in (empty: this one), where its standard output and
// error go (files named relative to that directory, or descriptors of this
// process), and whether it keeps the X display of the environment.
struct ProgramStart {
    std::vector<std::string> args{};
    std::string dir{};
    std::string out = "/dev/null", err = "/dev/null";
    int outFd = -1;  // when not -1, standard output goes here instead
    bool display = false;
};

// Starts a program; its process id.
inline pid_t StartProgram(const ProgramStart& p) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (p.display || std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
    std::vector<char*> envp, argv;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = p.args;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!p.dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, p.dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (p.outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, p.outFd, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, p.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawn_file_actions_addopen(&actions, 2, p.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot start " + p.args[0] + ": " + std::strerror(failed));
    return pid;
}

namespace bounded_waits_detail {
inline std::chrono::steady_clock::time_point After(int seconds) {
    return std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
}
// Kills a program that ran past its bound and fails the wait.
[[noreturn]] inline void RanOut(pid_t pid, int seconds, const std::string& what, const char* waitedFor) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    throw WaitRanOut(what + " " + waitedFor + " within " + std::to_string(seconds) + " s, and was killed");
}
}  // namespace bounded_waits_detail

// Whether a started program has ended (and then its exit status, -1 when a
// signal ended it, in `status`), without waiting.
inline bool ProgramEnded(pid_t pid, int& status) {
    int raw = 0;
    if (::waitpid(pid, &raw, WNOHANG) != pid) return false;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return true;
}

// Waits at most `seconds` for a started program to end; its exit status, -1
// when a signal ended it.
inline int WaitForProgram(pid_t pid, const std::string& what, int seconds = kProgramSeconds) {
    const auto until = bounded_waits_detail::After(seconds);
    for (int status = 0;; std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
        if (ProgramEnded(pid, status)) return status;
        if (std::chrono::steady_clock::now() >= until)
            bounded_waits_detail::RanOut(pid, seconds, what, "did not end");
    }
}

// Runs a program to its end, at most `seconds`; its exit status.
inline int RunProgramToItsEnd(const ProgramStart& p, const std::string& what, int seconds = kProgramSeconds) {
    return WaitForProgram(StartProgram(p), what, seconds);
}

// Reads what a started program writes into a pipe (`fd`, whose writing end
// this process has closed) up to the pipe's end, line by line: each line
// with its "\n" (the last one perhaps without) goes to `line`.  The program
// must close the pipe (end) within `seconds`.
inline void ReadProgramLines(int fd, pid_t pid, const std::string& what, const std::function<void(const std::string&)>& line,
                             int seconds = kProgramSeconds) {
    const auto until = bounded_waits_detail::After(seconds);
    std::string pending;
    char buf[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) bounded_waits_detail::RanOut(pid, seconds, what, "did not write its output to the end");
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buf, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            line(pending.substr(0, end + 1));
    }
    if (!pending.empty()) line(pending);
}

// Bounds the waits of the calls made in this process while it lives: when it
// has not been destroyed within `seconds`, the test program writes what was
// waited for to standard error and ends with status 1.
class InProcessDeadline {
public:
    InProcessDeadline(int seconds, std::string what)
        : what_(std::move(what)), seconds_(seconds), watch_([this] {
              std::unique_lock<std::mutex> lock(m_);
              if (cv_.wait_for(lock, std::chrono::seconds(seconds_), [this] { return done_; })) return;
              std::fprintf(stderr, "%s did not return within %d s\n", what_.c_str(), seconds_);
              std::fflush(stderr);
              std::_Exit(1);
          }) {}
    ~InProcessDeadline() {
        {
            std::lock_guard<std::mutex> lock(m_);
            done_ = true;
        }
        cv_.notify_one();
        watch_.join();
    }
    InProcessDeadline(const InProcessDeadline&) = delete;
    InProcessDeadline& operator=(const InProcessDeadline&) = delete;

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    const std::string what_;
    const int seconds_;
    std::thread watch_;  // last: it starts once the rest is in place
};
