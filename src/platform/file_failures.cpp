/*
 * Builds the failure messages, each naming the file or folder as the program spells it, and sorts
 * an errno into "no such file" or a lack of descriptors or memory, which is thrown.
 */
#include "platform/file_failures.h"

#include <cerrno>
#include <new>

FileReadFailure::FileReadFailure(const std::string& dosPath)
    : std::runtime_error("Cannot read file " + dosPath + ".") {}

FolderReadFailure::FolderReadFailure(const std::string& dosFolder)
    : std::runtime_error("Cannot read folder " + dosFolder + ".") {}

FolderWriteFailure::FolderWriteFailure(const std::string& dosFolder)
    : std::runtime_error("Cannot write folder " + dosFolder + ".") {}

NoDescriptorLeft::NoDescriptorLeft(const std::string& dosPath)
    : std::runtime_error("No file descriptor left to open " + dosPath + ".") {}

bool IsNoSuchFile(int error) { return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG; }

void ThrowIfOutOfResources(int error, const std::string& dosPath) {
    // EMFILE is the process's own limit and ENFILE the system's; both throw NoDescriptorLeft.
    if (error == EMFILE || error == ENFILE) throw NoDescriptorLeft(dosPath);
    if (error == ENOMEM) throw std::bad_alloc();
}
