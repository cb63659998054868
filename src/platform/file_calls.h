// The file layer's calls to the file system, each through one function that
// a test can make fail (Hooks.fileCall) as the file system would: the call
// is not made, errno tells the error, and the result is the call's own
// failure value.  Only the file layer includes this.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/test_hooks.h"

enum class FileCall {
    Open,      // a file opened for reading, or a folder for listing
    OpenToWrite,  // a file opened (or created) for writing
    Look,      // a look at a file: stat, lstat, fstat
    Read,      // a read of an open file
    Write,     // a write to an open file
    Close,     // the close of a file written
    Truncate,  // a file emptied
    Sync,      // a file's bytes or permission bits put on the disk
    Rename,    // a file renamed into place
    Delete,    // a file deleted
    List,      // the next entry of a folder's listing
};

namespace file_calls {

// True when a test makes this call fail; errno then tells how.
inline bool Refused(FileCall call, const std::string& hostPath) {
    if (!Hooks.fileCall) return false;
    const int error = Hooks.fileCall(call, hostPath);
    if (error == 0) return false;
    errno = error;
    return true;
}

inline int Open(const std::string& path, int flags, mode_t mode = 0) {
    return Refused(FileCall::Open, path) ? -1 : ::open(path.c_str(), flags, mode);
}
inline int OpenToWrite(const std::string& path, int flags, mode_t mode = 0) {
    return Refused(FileCall::OpenToWrite, path) ? -1 : ::open(path.c_str(), flags, mode);
}
inline int Stat(const std::string& path, struct stat* st) {
    return Refused(FileCall::Look, path) ? -1 : ::stat(path.c_str(), st);
}
inline int Lstat(const std::string& path, struct stat* st) {
    return Refused(FileCall::Look, path) ? -1 : ::lstat(path.c_str(), st);
}
inline int Fstat(int fd, const std::string& path, struct stat* st) {
    return Refused(FileCall::Look, path) ? -1 : ::fstat(fd, st);
}
inline ssize_t Read(int fd, const std::string& path, void* to, size_t count) {
    return Refused(FileCall::Read, path) ? -1 : ::read(fd, to, count);
}
inline ssize_t Write(int fd, const std::string& path, const void* from, size_t count) {
    return Refused(FileCall::Write, path) ? -1 : ::write(fd, from, count);
}
// The close of a file written: a failure may tell of bytes not written.
inline int Close(int fd, const std::string& path) {
    if (Refused(FileCall::Close, path)) {
        ::close(fd);
        return -1;
    }
    return ::close(fd);
}
inline int Ftruncate(int fd, const std::string& path) {
    return Refused(FileCall::Truncate, path) ? -1 : ::ftruncate(fd, 0);
}
inline int Fsync(int fd, const std::string& path) { return Refused(FileCall::Sync, path) ? -1 : ::fsync(fd); }
inline int Fchmod(int fd, const std::string& path, mode_t mode) {
    return Refused(FileCall::Sync, path) ? -1 : ::fchmod(fd, mode);
}
inline int Rename(const std::string& from, const std::string& to) {
    return Refused(FileCall::Rename, to) ? -1 : ::rename(from.c_str(), to.c_str());
}
inline int Unlink(const std::string& path) { return Refused(FileCall::Delete, path) ? -1 : ::unlink(path.c_str()); }
inline DIR* Opendir(const std::string& path) { return Refused(FileCall::Open, path) ? nullptr : ::opendir(path.c_str()); }
// The next entry of a listing: nothing at its end, or with errno set when
// the listing failed (errno is 0 at the end).
inline dirent* Readdir(DIR* d, const std::string& path) {
    if (Refused(FileCall::List, path)) return nullptr;
    errno = 0;
    return ::readdir(d);
}

}  // namespace file_calls
