// The points where a test looks into the program or steers it, in the lowest
// layer so that every layer can offer one.  Every hook is empty in the
// program; each place that offers one calls it through Hooks, the one
// instance, so a search for Hooks finds them all.
#pragma once

#include <functional>
#include <string>

struct FileVersion;     // what tells one version of a file from another
enum class FileCall;    // a kind of call the file layer makes to the file system
struct SignalScanCall;  // one call of the signal dispatcher
class TextOut;          // a text writer

struct TestHooks {
    // The name of each step of the per-stock pipeline and of the end of the
    // folder, as the run reaches it.
    std::function<void(const char* step)> runStep;
    // Each call of the signal dispatcher, right before it is made.
    std::function<void(const SignalScanCall& call)> signalScan;
    // The label and day of every hit a signal scan hands over, right before
    // the recorder gets it.
    std::function<void(const std::string& label, int day)> signalHit;
    // A file replaced whole has just been renamed into place, its host path
    // (a failure made to strike while the file layer takes note of it).
    std::function<void(const std::string& hostPath)> replaced;
    // The version of a file the file layer has just looked at, with its
    // host path, which this may change: on a file system of whole-second or
    // 2-second times, a file replaced within one time step may get back the
    // inode of the one it replaced, and so its very version (a change time
    // cannot be set back by other means); a file deleted and made again may
    // get back the old one's inode number.
    std::function<void(const std::string& hostPath, FileVersion& version)> fileVersion;
    // Each call the file layer makes to the file system (opens, looks at a
    // file, reads, writes, closes, truncates, renames, deletes, folder
    // listings, syncs, the lock), with its kind and host path, right before
    // it is made: the one place where a test makes a file call fail or come
    // back short.  An error number (EIO, say) makes the call fail with that
    // error, as the file system would; 0 lets it go; for a read or a write, a
    // negative number -n lets it take at most n bytes (a file handed over in
    // pieces, a disk with n bytes of room left).  Permission bits do not stop
    // the superuser the tests may run as: a file the user may not delete or
    // create (a folder the user may not write) is an EACCES answer here.
    std::function<int(FileCall call, const std::string& hostPath)> fileCall;
    // A text writer destroyed unclosed outside the end of the program (a
    // missing Close, whose failure nobody would have seen), with its path.
    std::function<void(const std::string& path)> unclosedWriter;
    // Each item a text writer is about to add to its record (a failure made
    // to strike inside a record).
    std::function<void(const TextOut& writer)> writerItem;
    // A file's held records, right before they are written out, with its
    // host path (a failure made to strike while records are written out).
    std::function<void(const std::string& hostPath)> writeOut;
};

extern TestHooks Hooks;
