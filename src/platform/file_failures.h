// What the file system answers that a reader must not take for a missing or
// shorter file: each ends the launch as a failure the program did not
// expect (one "ERROR - " line naming it, status 1, the counter not stored),
// but for a stock's history whose read fails, which then counts as
// unreadable.
#pragma once

#include <stdexcept>
#include <string>

// A file that exists and cannot be read: its open failed for another reason
// than "no such file", a look at it failed, a read failed, or it was cut
// while it was read.  Its text is "Cannot read file <the file as the
// program spells it>.".
class FileReadFailure : public std::runtime_error {
public:
    explicit FileReadFailure(const std::string& dosPath);
};

// A folder that exists and cannot be listed, or whose listing failed
// partway: "Cannot read folder <the folder as the program spells it>.".
class FolderReadFailure : public std::runtime_error {
public:
    explicit FolderReadFailure(const std::string& dosFolder);
};

// An open that failed because the process or the system has no file
// descriptor left: it says nothing of the file it met, a history included.
// "No file descriptor left to open <the file or folder as the program
// spells it>.".
class NoDescriptorLeft : public std::runtime_error {
public:
    explicit NoDescriptorLeft(const std::string& dosPath);
};

// The files a launch wrote could not all be put on the disk (a sync of
// them failed): "Cannot write folder <the stock folder as the program spells
// it>.".
class FolderWriteFailure : public std::runtime_error {
public:
    explicit FolderWriteFailure(const std::string& dosFolder);
};

// Whether a call that failed with `error` met no file at the name ("no such
// file"): no entry there (ENOENT), a file where a folder of the path should be
// (ENOTDIR), or a name no file can have (ENAMETOOLONG).  Any other error is a
// file or folder that is there and cannot be opened, looked at or listed.
bool IsNoSuchFile(int error);

// Throws what an open that failed with `error` tells of the process itself
// rather than of the file (no descriptor or memory left: NoDescriptorLeft,
// std::bad_alloc); returns for any other error.
void ThrowIfOutOfResources(int error, const std::string& dosPath);
