#include "platform/launch_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

bool LaunchGuard::Take() {
    Release();
    // The lock belongs to this open of the directory: a second open, even in
    // the same process, is another launch.
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;  // nothing to lock; the launch meets the trouble itself
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        fd_ = fd;
        return true;
    }
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return !busy;
}

void LaunchGuard::Release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}
