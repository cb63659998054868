// One launch per working directory at a time: a lock on the working directory
// itself, which the kernel drops when the process ends however it ends, so no
// file is left behind and a killed launch blocks nothing.
#pragma once

class LaunchGuard {
public:
    LaunchGuard() = default;
    LaunchGuard(const LaunchGuard&) = delete;
    LaunchGuard& operator=(const LaunchGuard&) = delete;
    ~LaunchGuard() { Release(); }

    // Takes the lock of the working directory; false when another launch
    // holds it.  Where the file system offers no lock the launch goes on
    // without one (true).
    bool Take();
    // Lets the next launch in: after the launch's work, and on every way out.
    void Release();

private:
    int fd_ = -1;
};
