// The file-system layer: drive-letter paths, names that ignore case, and the
// file operations every part of the program goes through.
//
// "X:\a\b" maps to "x/a/b" under the working directory.  Each component is
// the exact name when it exists, else the entry equal to it under ASCII case
// folding (the first in byte order), else the name as spelled.  A path that
// does not begin with a letter and ":", or that holds a control character
// (a NUL would cut the name short), does not resolve.  A folder's listing
// is read once and then follows the program's own writes and deletes.  A
// file that another program puts in place, or renames, while a launch runs
// is still read: a read looks at the disk again where the listing may be out
// of date.  A name the listing lacks, or lists in another spelling only,
// costs one look at its folder's stamp; when the folder may have changed
// since it was listed, it is listed again (and that listing kept), so a name
// listed in another spelling yields to the exact one put beside it.  A
// listed file found gone is looked for afresh once.  Deletes and existence
// tests go by the listing alone.  What a path resolved to is kept while no
// change could move it (the program's own files created and deleted under
// other names leave it), so a file written to again and again is resolved
// again only after such a change, not after every file the program creates.
//
// Appends are collected in memory and written out before the file is read,
// replaced or deleted, when much is pending, and when the program ends, so a
// record is never lost and the many small appends of a run stay cheap.  A
// write-out that fails ends the program there, naming that file: nothing is
// read back or carried on past a cut-short file.  A write-out that fails or
// is cut short (a full disk) cuts the file back to the size it had before
// it, so no file ends inside a line.  Appends go into the file the first
// append made or found (through a link that stood at the name then), kept
// open from then to the last write-out while descriptors allow: a
// write-out finds that very file again at its name, or fails, writing
// nothing through whatever another program has put there since, even a
// file made at the name with the old one's inode number.  Everything
// written is put on the disk by SyncWrittenFiles before a launch counts as
// done.  No open for writing waits on a pipe.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_failures.h"
#include "platform/file_names.h"

// The host path of a drive-letter path, or nothing when it does not resolve.
std::optional<std::string> ResolvePath(std::string_view dosPath);

// A file read from its start piece by piece, for readers that use only the
// first part of a file and stop there.  Its pending appends are written out
// when it is opened.  A read may give fewer bytes than asked for (a network
// or user-space file system hands a file over in pieces): that is a piece,
// not the end; only a read that gives no byte is the end of the file.
// Nothing the file system answers passes for a missing or shorter file but
// "no such file" and the end of the file (file_failures.h): a file that
// exists and cannot be opened or read, or that was cut while it was read,
// throws FileReadFailure, from the constructor as from any read.
class FileReading {
public:
    explicit FileReading(std::string_view dosPath);
    FileReading(FileReading&& other) noexcept
        : fd_(other.fd_),
          left_(other.left_),
          offset_(other.offset_),
          ended_(other.ended_),
          dosPath_(std::move(other.dosPath_)),
          hostPath_(std::move(other.hostPath_)) {
        other.fd_ = -1;
    }
    FileReading& operator=(const FileReading&) = delete;
    ~FileReading();
    // False when there is no such file (or it is no regular file).
    bool Ok() const { return fd_ >= 0; }
    // Appends the bytes of one read, at most `count` of them, to `into`: how
    // many, 0 only at the end of the file.  A read that fails throws
    // FileReadFailure.
    size_t ReadMore(std::string& into, size_t count);

private:
    int fd_ = -1;
    size_t left_ = 0;     // the bytes not yet read of the size the file had when opened
    size_t offset_ = 0;   // the bytes read so far
    bool ended_ = false;  // a read gave no byte: the end was reached
    std::string dosPath_;   // the file as the program spells it
    std::string hostPath_;  // and as it was opened
};
// Appends bytes to a file, creating it; false when it cannot be created or
// written, or when it is no regular file.
bool AppendToFile(std::string_view dosPath, std::string_view bytes);
// Replaces a file's content, creating it; false when it cannot be written.
// A file the program deleted since it last wrote it is made anew: whatever
// stands at its name by then (a link, a file, a pipe another program put
// there) is neither written through nor emptied, and the result is false.
bool WriteWholeFile(std::string_view dosPath, std::string_view bytes);
// Replaces a file whole: the content is written beside it under one
// temporary name (".<name>.new", left by a crash at most once and reused by
// the next replacement) and renamed over it, in the spelling the file has,
// so a crash or a full disk leaves the old file or the new one, never an
// empty or cut one.  A symbolic link stays and the file it leads to is
// replaced, in that file's folder.  The new file keeps the old one's
// permission bits.  Where the folder refuses a new file, a file that can be
// written is written in place.  False when it cannot be written, the old
// file then as it was (but for a write in place cut short); once the new
// file is in place nothing makes it fail, not even running out of memory.
bool ReplaceWholeFile(std::string_view dosPath, std::string_view bytes);
// Deletes every case variant of a file; a missing file is no error.  A file
// that stays on disk ends the program with "ERROR - Cannot delete file
// <path>.", so no result is ever appended onto an earlier run's file.
void DeleteFile(std::string_view dosPath);
// Makes way for a file about to be written afresh: the outcome is that of
// DeleteFile followed by the first append creating the file in the writer's
// spelling, errors included.  When the one file of that name is a plain file
// (not a link, no other name for its content) spelled exactly as the writer
// spells it, it is emptied where it stands instead of deleted and created
// again, and its pending appends are dropped.  A file the program so emptied
// and has not written out since is not emptied on the disk again while one
// look at its name finds it as the program left it (another program may
// have appended to it or put a link in its place).  Until the first append
// an empty file may stand where DeleteFile would leave none, so the file's
// writing must follow at once.
void StartFileAfresh(std::string_view dosPath);
// What the file system tells of one file (through a symbolic link, of the
// file it leads to): which file it is, its device and inode, and the state
// it is in.  A file replaced, written or deleted since gives another
// version.  A missing file is one version of its own.
struct FileVersion {
    bool exists = false;
    unsigned long long device = 0, inode = 0, size = 0;
    long long modified = 0, changed = 0;  // in nanoseconds
    unsigned mode = 0;                    // file type and permission bits
    unsigned owner = 0, group = 0;
    unsigned long long links = 0;  // the names it has
    // The same file: no other file has its device and inode while it
    // exists, and none gets them while a descriptor of it is open.  Once
    // it is deleted and closed, a file made later may get its inode back.
    bool SameFile(const FileVersion& other) const {
        return exists && other.exists && device == other.device && inode == other.inode;
    }
    bool operator==(const FileVersion&) const = default;
};
// The version of a file on disk; a file that cannot be looked at (another
// error than "no such file") throws FileReadFailure.
FileVersion VersionOnDisk(std::string_view dosPath);
// For tests: whether the file layer sees a file (held appends included).
bool FileExists(std::string_view dosPath);
// Whether a folder exists; one that cannot be looked at (another error than
// "no such file") throws FolderReadFailure.
bool IsDirectory(std::string_view dosPath);

// True when a master-list symbol names a plain file of the stock folder (not
// empty, no "\\", "/", ":" or control character, not "." or "..").
bool IsPlainSymbol(const std::string& symbol);

// The stamp of an input that no step of a launch writes (a parameter file,
// the dates file): what a reader took from it may be kept while the stamp is
// unchanged, so a launch uses one version of the file, whatever another
// program does to it meanwhile.  The stamp changes when the program itself
// writes or deletes such a file, in whatever spelling (and when a test resets
// the file layer).
unsigned long InputStamp(std::string_view dosPath);

// Writes out every pending append and lets go of the descriptors the
// layer keeps; false when one could not be written (or its descriptor not
// closed), with the path of the first such file as the program spelled it.
// What was written stays to be synced by SyncWrittenFiles.
bool FlushAllFiles(std::string* failedPath = nullptr);
// Puts on the disk everything written since the last sync (the pending
// appends written out first: a file that cannot be written ends the
// program naming it): a sync of each file system written to, through a
// folder opened at its first write, so a write the disk failed to take
// at any time since is told.  A sync that fails throws
// FolderWriteFailure naming `dosFolder`.
void SyncWrittenFiles(const std::string& dosFolder);
// For tests: forgets every kept listing and input stamp, as at program
// start (a test changes the working directory and lays files of its own).
// Pending appends are written first.
void ResetFileLayer();

// Show "ERROR - Cannot write file <path>." or "ERROR - Cannot delete file
// <path>." and end the program.
[[noreturn]] void FailWrite(const std::string& path);
[[noreturn]] void FailDelete(const std::string& path);
