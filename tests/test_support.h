// Test fixtures: a fresh drive folder in a temporary working directory, fresh
// shared state, and a recording window.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/window.h"
#include "recording_window.h"
#include "run/run.h"
#include "shared/shared_data.h"
#include "platform/test_hooks.h"

// A file's bytes as they stand on disk, nothing held in memory written out
// first ("" when it is missing).
inline std::string HostFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldCwd_ = std::filesystem::current_path();
        char tmpl[] = "/tmp/flagrank-test-XXXXXX";
        root_ = mkdtemp(tmpl);
        std::filesystem::create_directories(root_ / "c");
        std::filesystem::current_path(root_);
        ResetFileLayer();
        ResetSharedData();
        ForgetSkippedStocks();
        auto w = std::make_unique<RecordingWindow>();
        window = w.get();
        InstallWindow(std::move(w));
    }
    void TearDown() override {
        Hooks = TestHooks{};  // no hook outlives the test that set it
        EXPECT_FALSE(ProgramEnding()) << "an end of the program was left underway";
        // Nor a box a step left waiting for the end that the test did not look at.
        EXPECT_EQ(TakeEndingBoxes(), std::vector<std::string>{}) << "a box was left waiting for the end";
        EXPECT_FALSE(TakeEndAtErrorLine()) << "an end at an error line was left for the end";
        ResetFileLayer();
        std::filesystem::current_path(oldCwd_);
        std::filesystem::remove_all(root_);
        InstallWindow(nullptr);
    }

    // Writes a file below the working directory (path like "c/ZAREL/x.txt"),
    // creating its folders, behind the program's back.
    void PutFile(const std::string& rel, const std::string& bytes) {
        std::filesystem::path p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        ResetFileLayer();
    }
    void MakeDir(const std::string& rel) {
        std::filesystem::create_directories(root_ / rel);
        ResetFileLayer();
    }
    // The bytes of a file below the working directory ("" when missing).
    std::string GetFile(const std::string& rel) {
        FlushAllFiles();
        return HostFileBytes(root_ / rel);
    }
    bool HasFile(const std::string& rel) {
        FlushAllFiles();
        return std::filesystem::exists(root_ / rel);
    }

    std::filesystem::path root_;
    std::filesystem::path oldCwd_;
    RecordingWindow* window = nullptr;
};

// The built program, which sits beside the test program in the build folder.
inline std::filesystem::path BuiltProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "flagrank";
}

// The whole content of a file as the program reads it (held appends written
// out first), or nothing when it cannot be opened.
inline std::optional<std::string> ReadWholeFile(std::string_view dosPath) {
    FileReading in(dosPath);
    if (!in.Ok()) return std::nullopt;
    std::string out;
    while (in.ReadMore(out, 65536) > 0) {
    }
    return out;
}

// The bytes this process has read from files so far ("rchar" of
// /proc/self/io), or nothing where the system does not tell.  Tests use it to
// see that a reader stops reading once it has what it uses.
inline std::optional<long long> BytesReadByProcess() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return std::nullopt;
}

// Every file below a folder, by its path relative to the folder, with its
// bytes as they are on disk.
inline std::map<std::string, std::string> FilesBelow(const std::filesystem::path& top) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
        if (!entry.is_regular_file()) continue;
        files[std::filesystem::relative(entry.path(), top).string()] = HostFileBytes(entry.path());
    }
    return files;
}

// Sets (or, with nothing, removes) an environment variable for the scope,
// then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        if (value) ::setenv(name_.c_str(), value->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Lowers the number of descriptors this process may open (the soft limit),
// as a user's lower limit would: the file layer keeps fewer files open for
// writing once reset under it (and none below 129).
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t count) {
        ::getrlimit(RLIMIT_NOFILE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = count;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &old_); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit old_{};
};

// Limits the size of the files this process writes, as a full disk would:
// a write past the limit fails instead of raising a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};
