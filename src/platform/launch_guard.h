// One launch per working directory at a time: a lock on the working directory
// itself, which the kernel drops when the process ends however it ends, so no
// file is left behind and a killed launch blocks nothing.
#pragma once

class LaunchGuard {
public:
    // How a try to take the lock came out.
    enum class Answer {
        Taken,   // held, or none offered here: the launch goes on
        Busy,    // another launch holds it
        Failed,  // the directory cannot be opened or locked (an I/O error)
    };

    LaunchGuard() = default;
    LaunchGuard(const LaunchGuard&) = delete;
    LaunchGuard& operator=(const LaunchGuard&) = delete;
    ~LaunchGuard() { Release(); }

    // Takes the lock of the working directory.  The launch goes on without
    // one (Taken) only where none is offered: the directory may not be
    // opened for reading, or its file system has no locks.  An open that
    // fails for want of descriptors or memory throws as the program's other
    // opens do (NoDescriptorLeft naming "this directory", std::bad_alloc).
    Answer Take();
    // Lets the next launch in: after the launch's work, and on every way out.
    void Release();

private:
    int fd_ = -1;
};
