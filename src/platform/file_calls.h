// The file layer's calls to the file system, each through one function that
// a test can make fail (Hooks.fileCall) as the file system would: the call
// is not made, errno tells the error, and the result is the call's own
// failure value.  Only the file layer includes this.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/test_hooks.h"

enum class FileCall {
    Open,         // a file opened for reading, or a folder for listing or for a sync (open, opendir)
    OpenToWrite,  // a file opened (or created) for writing
    Look,         // a look at a file or a link: stat, lstat, fstat, readlink
    Read,         // a read of an open file
    Write,        // a write to an open file
    Close,        // the close of an open file or folder listing (close, closedir)
    Truncate,     // a file emptied, or cut back to a size
    Sync,         // bytes or permission bits put on the disk: fsync, syncfs, fchmod
    Rename,       // a file renamed into place
    Delete,       // a file deleted
    List,         // the next entry of a folder's listing
    Lock,         // the launch's lock taken on its working directory (flock)
};

namespace file_calls {

// True when a test makes this call fail; errno then tells how.  A read or
// a write that a test makes take fewer bytes (a negative answer: at most
// that many) has `count` cut down.
inline bool Refused(FileCall call, const std::string& hostPath, size_t* count = nullptr) {
    if (!Hooks.fileCall) return false;
    const int answer = Hooks.fileCall(call, hostPath);
    if (answer == 0) return false;
    if (answer < 0 && count) {
        *count = std::min(*count, static_cast<size_t>(-static_cast<long>(answer)));
        return false;
    }
    errno = answer < 0 ? EINVAL : answer;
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
    return Refused(FileCall::Read, path, &count) ? -1 : ::read(fd, to, count);
}
inline ssize_t Write(int fd, const std::string& path, const void* from, size_t count) {
    return Refused(FileCall::Write, path, &count) ? -1 : ::write(fd, from, count);
}
// The close of an open file: for a file written, a failure may tell of
// bytes not written; the descriptor is let go whatever the answer.
inline int Close(int fd, const std::string& path) {
    if (Refused(FileCall::Close, path)) {
        ::close(fd);
        return -1;
    }
    return ::close(fd);
}
// Cuts an open file to `size` bytes (emptied at 0).
inline int Ftruncate(int fd, const std::string& path, off_t size = 0) {
    return Refused(FileCall::Truncate, path) ? -1 : ::ftruncate(fd, size);
}
inline int Fsync(int fd, const std::string& path) { return Refused(FileCall::Sync, path) ? -1 : ::fsync(fd); }
// Everything written to the file system that holds the open file or folder
// `fd` is put on the disk; a failure tells of a write the disk did not take
// since `fd` was opened.
inline int Syncfs(int fd, const std::string& path) { return Refused(FileCall::Sync, path) ? -1 : ::syncfs(fd); }
inline int Fchmod(int fd, const std::string& path, mode_t mode) {
    return Refused(FileCall::Sync, path) ? -1 : ::fchmod(fd, mode);
}
inline int Rename(const std::string& from, const std::string& to) {
    return Refused(FileCall::Rename, to) ? -1 : ::rename(from.c_str(), to.c_str());
}
inline int Unlink(const std::string& path) { return Refused(FileCall::Delete, path) ? -1 : ::unlink(path.c_str()); }
inline ssize_t Readlink(const std::string& path, char* to, size_t size) {
    return Refused(FileCall::Look, path) ? -1 : ::readlink(path.c_str(), to, size);
}
inline int Flock(int fd, const std::string& path, int operation) {
    return Refused(FileCall::Lock, path) ? -1 : ::flock(fd, operation);
}
inline DIR* Opendir(const std::string& path) { return Refused(FileCall::Open, path) ? nullptr : ::opendir(path.c_str()); }
inline int Closedir(DIR* d, const std::string& path) {
    if (Refused(FileCall::Close, path)) {
        ::closedir(d);
        return -1;
    }
    return ::closedir(d);
}
// The next entry of a listing: nothing at its end, or with errno set when
// the listing failed (errno is 0 at the end).
inline dirent* Readdir(DIR* d, const std::string& path) {
    if (Refused(FileCall::List, path)) return nullptr;
    errno = 0;
    return ::readdir(d);
}

}  // namespace file_calls
