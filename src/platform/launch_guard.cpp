#include "platform/launch_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_calls.h"
#include "platform/file_failures.h"

namespace {

// The working directory as the failure of its open names it.
const char* const kThisDirectory = "this directory";

// A lock that fails because the file system offers none.
bool NoLockOffered(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL; }

}  // namespace

LaunchGuard::Answer LaunchGuard::Take() {
    Release();
    // The lock belongs to this open of the directory: a second open, even in
    // the same process, is another launch.
    const int fd = file_calls::Open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES) return Answer::Taken;  // may not be opened: no lock to take
        ThrowIfOutOfResources(error, kThisDirectory);
        return Answer::Failed;
    }
    int rc;
    do {
        rc = file_calls::Flock(fd, ".", LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        fd_ = fd;
        return Answer::Taken;
    }
    const int error = errno;
    file_calls::Close(fd, ".");
    if (error == EWOULDBLOCK) return Answer::Busy;
    return NoLockOffered(error) ? Answer::Taken : Answer::Failed;
}

void LaunchGuard::Release() {
    if (fd_ < 0) return;
    file_calls::Close(fd_, ".");
    fd_ = -1;
}
