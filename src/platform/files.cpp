#include "platform/files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/file_calls.h"
#include "platform/path_resolver.h"
#include "platform/path_table.h"
#include "platform/window.h"
#include "platform/test_hooks.h"

void FailWrite(const std::string& path) { EndAtBox("ERROR - Cannot write file " + path + "."); }

void FailDelete(const std::string& path) { EndAtBox("ERROR - Cannot delete file " + path + "."); }

namespace {

// What a look at a file (stat, lstat, fstat) at `hostPath` tells of it.  A
// test may change it (Hooks.fileVersion).
FileVersion VersionOf(const struct stat& st, const std::string& hostPath) {
    const auto ns = [](const timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; };
    FileVersion v;
    v.exists = true;
    v.device = st.st_dev;
    v.inode = st.st_ino;
    v.size = static_cast<unsigned long long>(st.st_size);
    v.modified = ns(st.st_mtim);
    v.changed = ns(st.st_ctim);
    v.mode = st.st_mode;
    v.owner = st.st_uid;
    v.group = st.st_gid;
    v.links = st.st_nlink;
    if (Hooks.fileVersion) Hooks.fileVersion(hostPath, v);
    return v;
}

// Whether `now` shows the file `left` as the program's own last change left
// it: the same file, of the same size, changed at the same time.  A file
// deleted and made again by another program may have the old inode number
// (once the old one is closed); its size and change time too only where it
// was made within one tick of the file system's clock after the program's
// last write, which is why a file written to is kept open where it can be.
bool AsLeft(const FileVersion& left, const FileVersion& now) {
    return now.SameFile(left) && now.size == left.size && now.changed == left.changed;
}

// Whether `now` (a look at the name that does not follow a link) shows the
// file the program emptied in place as `emptied` (its look when opened for
// that): still a regular file (its mode unchanged) of one name and no byte,
// as writable as it was.  Another program has not appended to it, replaced
// it (by a link, say), given it another name or changed its permissions.
bool StandsEmptied(const FileVersion& emptied, const FileVersion& now) {
    return now.SameFile(emptied) && now.links == 1 && now.size == 0 && now.mode == emptied.mode &&
           now.owner == emptied.owner && now.group == emptied.group;
}

// A descriptor that is closed when it goes out of scope, unless let go of.
class OpenFile {
public:
    OpenFile(int fd, const std::string& hostPath) : fd_(fd), host_(hostPath) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0) file_calls::Close(fd_, host_);
    }
    int get() const { return fd_; }
    // Closes it now: false when the close failed (for a file written, bytes
    // may not have been written).
    bool Close() { return file_calls::Close(std::exchange(fd_, -1), host_) == 0; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
    const std::string& host_;
};

// Opens a host file for writing, to append to it (`append`) or to replace
// its content, creating it when `create`: -1 when it cannot be opened, or
// when it is no regular file (a pipe is not waited on).  `version` is set
// to the file opened.  An open that fails for want of descriptors or memory
// says nothing of the file (ThrowIfOutOfResources, naming it as `spelled`).
int OpenForWriting(const std::string& hostPath, const std::string& spelled, bool append, bool create,
                   FileVersion* version = nullptr) {
    OpenFile fd(file_calls::OpenToWrite(hostPath, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                                      (create ? O_CREAT : 0) | (append ? O_APPEND : O_TRUNC),
                                        0666),
                hostPath);
    if (fd.get() < 0) {
        ThrowIfOutOfResources(errno, spelled);
        return -1;
    }
    struct stat st;
    if (file_calls::Fstat(fd.get(), hostPath, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    if (version) *version = VersionOf(st, hostPath);
    return fd.Release();
}

// Writes all the bytes to an open file; false when not every byte was written.
bool WriteAll(int fd, const std::string& hostPath, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = file_calls::Write(fd, hostPath, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Writes `bytes` in place of the content of the regular file at `file`,
// which a look a moment ago found as `old`: into that very file only, never
// through a link or into another file put at its name since.  False when it
// cannot be written.
bool WriteInPlace(const std::string& file, const std::string& spelled, const struct stat& old,
                  std::string_view bytes) {
    if (!S_ISREG(old.st_mode)) return false;
    OpenFile fd(file_calls::OpenToWrite(file, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), file);
    if (fd.get() < 0) {
        ThrowIfOutOfResources(errno, spelled);
        return false;
    }
    struct stat st;
    if (file_calls::Fstat(fd.get(), file, &st) != 0 || !VersionOf(st, file).SameFile(VersionOf(old, file))) return false;
    if (file_calls::Ftruncate(fd.get(), file) != 0) return false;
    const bool written = WriteAll(fd.get(), file, bytes);
    return fd.Close() && written;
}

// The permission bits a file gets when it is created anew: 0666 less the
// umask.  The umask is read from the process status without changing it;
// where that does not tell, it is set and put back at once, which nothing
// can see in between: the program creates its files from one thread.
mode_t NewFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) != 0) continue;
        char* end = nullptr;
        const unsigned long mask = std::strtoul(line.c_str() + 6, &end, 8);
        if (end != line.c_str() + 6) return 0666 & ~static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a host path leads to: itself, or the file its symbolic links lead
// to (which need not exist yet); nothing when the links go round, or when a
// name on the way cannot be looked at (another error than "no such file"):
// whether it is a link is then not known.
std::optional<std::string> LinkedFile(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (file_calls::Lstat(path, &st) != 0) {
            if (IsNoSuchFile(errno)) return path;
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return path;
        char to[PATH_MAX];
        const ssize_t n = file_calls::Readlink(path, to, sizeof to);
        if (n <= 0 || static_cast<size_t>(n) == sizeof to) return std::nullopt;
        path = to[0] == '/' ? std::string(to, static_cast<size_t>(n))
                            : path.substr(0, path.rfind('/') + 1).append(to, static_cast<size_t>(n));
    }
    return std::nullopt;
}

// A file the program has appended to: the bytes held for it, the program's
// spelling of it (for the message when they cannot be written), and the
// file they go into.
struct HeldFile {
    std::string bytes;
    std::string spelling;
    bool held = false;  // created by an append and holding appends not yet written out
    // Emptied in place by the program (StartFileAfresh), and neither written
    // to nor deleted by it since: the file as it was then.
    std::optional<FileVersion> emptied;
    // The file the program's appends go into: the one its first append made
    // or found (through a link that stood at the name then), or the one it
    // emptied in place, until the program itself deletes or replaces it.
    // Every later write goes into this very file, never through something
    // another program has put at the name since.  While `fd` is open it is
    // that file; once closed, `made` is the file as the program's last
    // write left it (AsLeft).
    std::optional<FileVersion> made;
    int fd = -1;  // the file `made`, kept open for the next write-out
    // A write-out failed and the file could not be cut back to its size
    // before it: nothing more is written to it.
    bool broken = false;
};

// What a drive-letter path resolved to, kept while the resolver tells that
// it holds (PathResolver::Renew), so a path written to again and again is
// resolved once, however many other files the program creates meanwhile.
// `file` is the entry of its host path among the appended files, once an
// append has looked it up.
struct KnownPath {
    PathResolver::Basis basis;
    std::optional<PathResolver::Resolved> resolved;
    HeldFile* file = nullptr;
    bool input = false;  // noted among the inputs given a stamp
};

// A file system the program has written to since its last sync: a folder
// of it, opened at the first write there, through which the sync asks for
// it (a sync tells of the writes the disk failed to take since that open).
struct WrittenFileSystem {
    std::string folder;  // host path of the folder opened
    int fd = -1;         // -1 when it could not be opened then: opened at the sync
};

// The descriptors the layer may keep open for writing: half of those the
// process may have beyond a reserve for its reads and the window, so a
// launch never runs out of descriptors for the files it keeps.
size_t KeepableDescriptors() {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    const rlim_t soft = limit.rlim_cur == RLIM_INFINITY ? 8192 : std::min<rlim_t>(limit.rlim_cur, 8192);
    return soft > 128 ? static_cast<size_t>((soft - 128) / 2) : 0;
}

struct FileLayer {
    PathResolver paths;
    // Host path -> its appends; an entry stays (not held) once written out,
    // so KnownPath::file stays valid until a reset forgets both.
    std::unordered_map<std::string, HeldFile> files;
    size_t pendingBytes = 0;
    PathTable<KnownPath> known;  // drive-letter path as spelled
    std::unordered_set<std::string> inputs;  // folded host paths of the inputs given a stamp
    unsigned long inputStamp = 1;
    // Folded host paths of the files the program deleted and has not
    // written since: such a file is made anew when written whole.
    std::unordered_set<std::string> deleted;
    // The file systems written to, by device, and the folders already
    // noted, each with its file system's device.
    // A folder that could not be opened at its first write counts as a
    // file system of its own (device 0), opened at the sync.
    std::map<dev_t, WrittenFileSystem> written;
    std::unordered_map<std::string, dev_t, TextHash, std::equal_to<>> writtenFolders;
    size_t keptFiles = 0;  // HeldFile descriptors open
    size_t keepable = KeepableDescriptors();

    // A path's resolution: the kept one while it holds, else taken afresh
    // and kept.  Where asserts are on, a kept resolution is checked against
    // the one the listings give (a walk that reads and changes nothing).
    KnownPath& know(std::string_view dosPath) {
        KnownPath& k = known[dosPath];
        if (paths.Renew(k.basis)) {
            assert(SameResolution(k.resolved, paths.ResolveByListings(dosPath)) &&
                   "a kept resolution is the one the listings give");
            return k;
        }
        k.resolved = paths.Resolve(dosPath, &k.basis);
        k.file = nullptr;
        k.input = false;
        return k;
    }

    static bool SameResolution(const std::optional<PathResolver::Resolved>& a,
                               const std::optional<PathResolver::Resolved>& b) {
        if (!a || !b) return !a && !b;
        return a->host == b->host && a->listed == b->listed && a->exact == b->exact;
    }

    // The appended-file entry of a resolved path.
    HeldFile& fileOf(KnownPath& k) {
        if (!k.file) k.file = &files[k.resolved->host];
        assert(k.file == &files.find(k.resolved->host)->second);
        return *k.file;
    }

    // A file now stands created for the program's appends (created by the
    // first append, or emptied in place for it): later appends are held.
    void hold(HeldFile& f, std::string_view dosPath) {
        f.held = true;
        f.spelling = dosPath;
    }

    // Whether a file holds appends not yet written out.
    bool holds(const std::string& hostPath) const {
        auto it = files.find(hostPath);
        return it != files.end() && it->second.held;
    }

    // Whether a file is an input given a stamp.
    bool isInput(const std::string& hostPath) const { return !inputs.empty() && inputs.count(FoldCase(hostPath)); }

    // The program writes or deletes a file: an input given a stamp gets a
    // new one, and the file's file system waits for the next sync.
    void touched(const std::string& hostPath) {
        if (isInput(hostPath)) ++inputStamp;
        noteWritten(hostPath);
    }

    // The file system that holds `hostPath`'s folder has been written to.
    // Its folder is opened at the first write there, so the sync through
    // it tells of every write the disk failed to take since.  A folder that
    // cannot be opened now is opened at the sync, which fails if it cannot.
    void noteWritten(const std::string& hostPath) {
        const size_t slash = hostPath.rfind('/');
        const std::string_view folder = std::string_view(hostPath).substr(0, slash == std::string::npos ? 0 : slash);
        if (writtenFolders.find(folder) != writtenFolders.end()) return;
        const std::string dir = folder.empty() ? "." : std::string(folder);
        OpenFile fd(file_calls::Open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC), dir);
        struct stat st;
        const dev_t device = fd.get() >= 0 && file_calls::Fstat(fd.get(), dir, &st) == 0 ? st.st_dev : 0;
        writtenFolders.emplace(folder, device);
        WrittenFileSystem& fsys = written[device];
        if (!fsys.folder.empty()) return;
        fsys.folder = dir;
        if (device != 0) fsys.fd = fd.Release();
    }

    // Lets go of the folders opened for syncs.  What was written since the
    // last sync is still synced by the next one (through folders opened
    // then) unless `synced`: the sync is done, or the layer starts afresh.
    void closeFolders(bool synced) {
        for (auto& [device, fsys] : written)
            if (fsys.fd >= 0) file_calls::Close(std::exchange(fsys.fd, -1), fsys.folder);
        if (!synced) return;
        written.clear();
        writtenFolders.clear();
    }

    // Puts on the disk every file system written to since the last sync:
    // false when one sync failed.  A folder that cannot be opened for it
    // for want of descriptors or memory is named as `dosFolder`.
    bool syncWritten(const std::string& dosFolder) {
        bool ok = true;
        int openError = 0;
        for (auto& [device, fsys] : written) {
            if (fsys.fd < 0) fsys.fd = file_calls::Open(fsys.folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fsys.fd < 0) {
                openError = errno;
                ok = false;
                break;
            }
            ok = file_calls::Syncfs(fsys.fd, fsys.folder) == 0 && ok;
        }
        closeFolders(true);
        if (openError) ThrowIfOutOfResources(openError, dosFolder);
        return ok;
    }

    // The program's spelling of a file it has appended to.
    std::string spelled(const std::string& hostPath) const {
        auto it = files.find(hostPath);
        return it != files.end() && !it->second.spelling.empty() ? it->second.spelling : hostPath;
    }

    // Takes a file's held bytes, leaving it holding none.
    std::string release(HeldFile& f) {
        std::string bytes = std::move(f.bytes);
        f.bytes = std::string();
        f.held = false;
        pendingBytes -= bytes.size();
        return bytes;
    }

    // Keeps `fd`, open on the file `f` names as made, for the write-outs to
    // come, while descriptors allow; else closes it, noting the file as it
    // stands.  False when that close failed.
    bool keep(HeldFile& f, const std::string& hostPath, int fd) {
        f.fd = fd;
        ++keptFiles;
        return keptFiles <= keepable || letGo(f, hostPath);
    }

    // Closes `f`'s kept descriptor, noting the file as the program's last
    // write left it (a file that cannot be looked at any more is no longer
    // known for the program's own).  False when the close failed.
    bool letGo(HeldFile& f, const std::string& hostPath) {
        if (f.fd < 0) return true;
        struct stat st;
        if (f.made) f.made = file_calls::Fstat(f.fd, hostPath, &st) == 0 ? VersionOf(st, hostPath) : FileVersion{};
        --keptFiles;
        return file_calls::Close(std::exchange(f.fd, -1), hostPath) == 0;
    }

    // Forgets a file's pending bytes and the file its appends went into
    // (the program deletes, replaces or empties it).
    void dropPending(const std::string& hostPath) {
        auto it = files.find(hostPath);
        if (it == files.end()) return;
        HeldFile& f = it->second;
        f.emptied.reset();
        letGo(f, hostPath);
        f.made.reset();
        f.broken = false;
        if (f.held) release(f);
    }

    // At `f`'s first append: opens the file at the name, created when
    // missing, notes it as the file the appends go into and keeps it open
    // while descriptors allow.  False when it cannot be opened.
    bool make(HeldFile& f, const std::string& hostPath, const std::string& spelled) {
        FileVersion found;
        const int fd = OpenForWriting(hostPath, spelled, true, true, &found);
        if (fd < 0) return false;
        f.made = found;
        deleted.erase(FoldCase(hostPath));
        return keep(f, hostPath, fd);
    }

    // Appends `bytes` to the file `f`'s appends go into, found again at its
    // name: through the descriptor kept open on it, or opened again and
    // taken only as the program's last write left it.  False when the bytes
    // could not all be written, or when the name no longer leads to that
    // file.
    bool writeOut(HeldFile& f, const std::string& hostPath, std::string_view bytes) {
        if (f.broken || !f.made) return false;
        std::optional<OpenFile> opened;
        if (f.fd < 0) {
            opened.emplace(OpenForWriting(hostPath, spelled(hostPath), true, false), hostPath);
            if (opened->get() < 0) return false;
        }
        const int fd = opened ? opened->get() : f.fd;
        // What the name leads to now, and the file it must be: the open one
        // as it stands, or the one closed as the last write left it.
        struct stat st;
        FileVersion now, ours = *f.made;
        if (opened) {
            if (file_calls::Fstat(fd, hostPath, &st) != 0) return false;
            now = VersionOf(st, hostPath);
        } else {
            if (file_calls::Stat(hostPath, &st) != 0 || !S_ISREG(st.st_mode)) return false;
            now = VersionOf(st, hostPath);
            if (file_calls::Fstat(fd, hostPath, &st) != 0) return false;
            ours = VersionOf(st, hostPath);
        }
        // The open file stands at the name as it is (a deleted file open
        // still has no name: another file at the name differs at least in
        // that); a file closed is taken as its last write left it.
        if (opened ? !AsLeft(ours, now) : !(now == ours)) return false;
        if (!append(f, fd, hostPath, bytes, static_cast<off_t>(now.size))) return false;
        if (!opened) return true;
        if (file_calls::Fstat(fd, hostPath, &st) != 0) return false;
        f.made = VersionOf(st, hostPath);
        return opened->Close();
    }

    // Appends `bytes` to `fd`, open on `f`'s file, which has `before` bytes.
    // A write that fails or is cut short (a full disk) cuts the file back to
    // them, so it never ends inside a line; where even that fails, nothing
    // more is written to it.  False when not every byte was written.
    bool append(HeldFile& f, int fd, const std::string& hostPath, std::string_view bytes, off_t before) {
        noteWritten(hostPath);
        if (WriteAll(fd, hostPath, bytes)) return true;
        if (file_calls::Ftruncate(fd, hostPath, before) != 0) f.broken = true;
        return false;
    }

    // Writes out a file's pending bytes; false when they could not all be written.
    bool flush(const std::string& hostPath) {
        auto it = files.find(hostPath);
        if (it == files.end() || !it->second.held) return true;
        if (Hooks.writeOut) Hooks.writeOut(hostPath);
        it->second.emptied.reset();
        const std::string bytes = release(it->second);
        return writeOut(it->second, hostPath, bytes);
    }

    // Writes out a file's pending bytes, ending the program when they cannot
    // be written.
    void flushOrFail(const std::string& hostPath) {
        if (!flush(hostPath)) FailWrite(spelled(hostPath));
    }

    std::vector<std::string> pendingPaths() const {
        std::vector<std::string> held;
        for (auto& [p, f] : files)
            if (f.held) held.push_back(p);
        std::sort(held.begin(), held.end());
        return held;
    }

    // Writes out every pending file and closes every descriptor kept for
    // writing; false, with the first failed file's name, when one could not
    // be written or closed (the others are still written and closed).
    bool flushAll(std::string* failedOut) {
        std::string failed;
        const auto fail = [&](const std::string& p) {
            if (failed.empty()) failed = spelled(p);
        };
        for (const auto& p : pendingPaths())
            if (!flush(p)) fail(p);
        letGoAll(fail);
        if (failed.empty()) return true;
        if (failedOut) *failedOut = failed;
        return false;
    }

    // Closes every descriptor kept for writing, handing each file whose
    // close failed to `failed`.
    template <class Failed>
    void letGoAll(Failed failed) {
        if (keptFiles == 0) return;
        for (auto& [p, f] : files)
            if (!letGo(f, p)) failed(p);
    }
};

FileLayer& Layer() {
    static FileLayer layer;
    return layer;
}

}  // namespace

std::optional<std::string> ResolvePath(std::string_view dosPath) {
    const KnownPath& k = Layer().know(dosPath);
    if (!k.resolved) return std::nullopt;
    return k.resolved->host;
}

namespace {
// Opens a regular file for reading after writing out its pending appends;
// -1 when there is no such file.  `size` is its size when opened, `host`
// the host path opened.  The open does not wait on a pipe: a folder or any
// other file that is not a regular file counts as missing and is closed
// unread.  A file that another program put in place, or renamed, after its
// folder was listed is read like any other.  Only "no such file" is a
// missing file: a file that exists and cannot be opened or looked at (no
// permission, an I/O error) throws FileReadFailure, and an open that fails
// for want of descriptors or memory says nothing of the file
// (ThrowIfOutOfResources).
int OpenForReading(std::string_view dosPath, size_t& size, std::string& host) {
    FileLayer& L = Layer();
    int fd = -1;
    // A listed file found gone (renamed, perhaps to another letter case) is
    // looked for afresh, once.
    for (int look = 0; look < 2 && fd < 0; ++look) {
        auto r = L.paths.ResolveAfresh(dosPath);
        if (!r || !r->listed) return -1;  // not on disk
        L.flushOrFail(r->host);
        fd = file_calls::Open(r->host, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            if (!IsNoSuchFile(error)) {
                ThrowIfOutOfResources(error, std::string(dosPath));
                throw FileReadFailure(std::string(dosPath));
            }
            if (error != ENOENT) return -1;
            L.paths.Removed(r->host);
        }
        host = std::move(r->host);
    }
    if (fd < 0) return -1;
    OpenFile file(fd, host);
    struct stat st;
    if (file_calls::Fstat(fd, host, &st) != 0) throw FileReadFailure(std::string(dosPath));
    if (!S_ISREG(st.st_mode)) return -1;
    size = static_cast<size_t>(st.st_size);
    return file.Release();
}

// One read of an open file: the bytes it gave (0 at the end of the file),
// or -1 when it failed; a read broken off by a signal is made again.  It may
// give fewer bytes than asked for, as a network or user-space file system
// hands a file over in pieces.
ssize_t ReadOnce(int fd, const std::string& hostPath, char* to, size_t count) {
    for (;;) {
        const ssize_t n = file_calls::Read(fd, hostPath, to, count);
        if (n >= 0 || errno != EINTR) return n;
    }
}
}  // namespace

FileReading::FileReading(std::string_view dosPath) : dosPath_(dosPath) {
    fd_ = OpenForReading(dosPath, left_, hostPath_);
}

FileReading::~FileReading() {
    if (fd_ >= 0) file_calls::Close(fd_, hostPath_);  // nothing was written: its answer tells nothing
}

size_t FileReading::ReadMore(std::string& into, size_t count) {
    if (fd_ < 0 || ended_) return 0;
    // A small file is read in one piece the size of what it holds (and a
    // little more, in case it grew), not in a piece of `count` bytes; the
    // read after it, which gives no byte, tells its end.
    count = std::min(count, std::max(left_ + 1, size_t{4096}));
    const size_t old = into.size();
    into.resize(old + count);
    const ssize_t n = ReadOnce(fd_, hostPath_, into.data() + old, count);
    if (n < 0) {
        into.resize(old);
        throw FileReadFailure(dosPath_);
    }
    const auto got = static_cast<size_t>(n);
    into.resize(old + got);
    // A read of no byte before the size the file had when opened is looked
    // into once more: a file now shorter than that was cut while it was
    // read, and is no shorter file.
    if (got == 0 && left_ > 0) {
        struct stat st;
        if (file_calls::Fstat(fd_, hostPath_, &st) != 0 || static_cast<size_t>(st.st_size) < offset_ + left_)
            throw FileReadFailure(dosPath_);
    }
    ended_ = got == 0;
    offset_ += got;
    left_ -= std::min(left_, got);
    return got;
}

bool AppendToFile(std::string_view dosPath, std::string_view bytes) {
    FileLayer& L = Layer();
    KnownPath& k = L.know(dosPath);
    if (!k.resolved) return false;
    HeldFile& f = L.fileOf(k);
    if (!f.held) {
        // At the first append the file is created now, so a file that
        // cannot be written is known at once, and noted as the file the
        // appends go into; each write-out makes sure the name still leads to
        // that file.
        const std::string& host = k.resolved->host;
        if (!f.made && !L.make(f, host, std::string(dosPath))) return false;
        L.paths.Added(host);
        L.touched(host);  // every later append finds this one pending, written out by the next read
        L.hold(f, dosPath);
    }
    f.bytes.append(bytes);
    L.pendingBytes += bytes.size();
    // Much is pending: write it all out, ending at the first file that fails.
    if (L.pendingBytes > (8u << 20))
        for (const auto& p : L.pendingPaths()) L.flushOrFail(p);
    return true;
}

bool WriteWholeFile(std::string_view dosPath, std::string_view bytes) {
    auto host = ResolvePath(dosPath);
    if (!host) return false;
    FileLayer& L = Layer();
    L.dropPending(*host);
    // A file the program deleted is made anew: no link is followed, and a
    // file that stands at the name by now is not the program's to empty.
    const bool anew = L.deleted.erase(FoldCase(*host)) > 0;
    OpenFile fd(anew ? file_calls::OpenToWrite(*host, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK |
                                                          O_NOCTTY | O_CLOEXEC,
                                               0666)
                     : OpenForWriting(*host, std::string(dosPath), false, true),
                *host);
    if (fd.get() < 0) {
        if (anew) ThrowIfOutOfResources(errno, std::string(dosPath));
        return false;
    }
    L.paths.Added(*host);
    L.touched(*host);
    const bool written = WriteAll(fd.get(), *host, bytes);
    return fd.Close() && written;
}

bool ReplaceWholeFile(std::string_view dosPath, std::string_view bytes) {
    auto host = ResolvePath(dosPath);
    if (!host) return false;
    FileLayer& L = Layer();
    L.dropPending(*host);
    // Told now, while a failure still leaves the old file in place.
    const bool input = L.isInput(*host);
    // A symbolic link stays: the file it leads to is replaced, in its own folder.
    const auto file = LinkedFile(*host);
    if (!file) return false;
    const size_t slash = file->rfind('/');
    // The old file's permission bits, or those of a new file where there is
    // none; a file that cannot be looked at is not replaced.
    struct stat old;
    const bool found = file_calls::Stat(*file, &old) == 0;
    if (!found && !IsNoSuchFile(errno)) return false;
    const mode_t mode = found && S_ISREG(old.st_mode) ? old.st_mode & 07777 : NewFileMode();
    // The new content goes into a file of its own beside the old one, on the
    // disk before the rename puts it in the old one's place.  Its name is
    // always the same, so a store cut short leaves at most one such file,
    // which the next store takes over.
    const std::string fresh = file->substr(0, slash + 1) + "." + file->substr(slash + 1) + ".new";
    file_calls::Unlink(fresh);
    const int fd = file_calls::OpenToWrite(fresh, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        ThrowIfOutOfResources(errno, std::string(dosPath));
        // A folder that refuses a new file may still let the file itself be
        // written in place.
        if (errno != EACCES && errno != EPERM) return false;
        if (!found || !WriteInPlace(*file, std::string(dosPath), old, bytes)) return false;
    } else {
        const std::string folder = slash == 0 ? "/" : file->substr(0, slash);
        bool ok = file_calls::Fchmod(fd, fresh, mode) == 0 && WriteAll(fd, fresh, bytes) &&
                  file_calls::Fsync(fd, fresh) == 0;
        ok = (file_calls::Close(fd, fresh) == 0) && ok;
        ok = ok && file_calls::Rename(fresh, *file) == 0;
        if (!ok) {
            file_calls::Unlink(fresh);
            return false;
        }
        // The rename itself on the disk too.
        if (const int dir = file_calls::Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
            file_calls::Fsync(dir, folder);
            file_calls::Close(dir, folder);
        }
    }
    // The file is replaced: nothing from here on may fail the replacement.
    // Should noting it in its folder's listing fail (no memory left), the
    // layer forgets the listings it keeps and reads them again when next
    // asked.
    if (input) ++L.inputStamp;
    try {
        if (Hooks.replaced) Hooks.replaced(*host);
        L.paths.Added(*host);
    } catch (...) {
        L.paths.Forget();
    }
    return true;
}

void DeleteFile(std::string_view dosPath) {
    auto host = ResolvePath(dosPath);
    if (!host) return;
    FileLayer& L = Layer();
    const std::string parent = host->substr(0, host->rfind('/'));
    bool refused = false;
    L.deleted.insert(FoldCase(*host));  // written whole from here on, the file is made anew
    for (const std::string& name : L.paths.Variants(*host)) {
        const std::string victim = parent + "/" + name;
        L.dropPending(victim);
        struct stat st;
        if (file_calls::Stat(victim, &st) == 0 && S_ISDIR(st.st_mode)) continue;  // a folder stays
        const bool deleted = file_calls::Unlink(victim) == 0 || IsNoSuchFile(errno);
        if (deleted) {
            L.paths.Removed(victim);
            L.touched(victim);
        } else {
            refused = true;  // still on disk: kept in view
        }
    }
    if (refused) FailDelete(std::string(dosPath));
}

void StartFileAfresh(std::string_view dosPath) {
    auto host = ResolvePath(dosPath);
    if (!host) return;
    FileLayer& L = Layer();
    const size_t slash = host->rfind('/');
    const std::string_view name = std::string_view(*host).substr(slash + 1);
    const size_t cut = dosPath.find_last_of("\\/");
    const std::string_view spelled = cut == std::string_view::npos ? dosPath : dosPath.substr(cut + 1);
    // Emptied where it stands only when that is all a delete and a new file
    // would change: the one entry of that name, spelled as the writer spells
    // it, a plain file whose content has no other name (a link or another
    // name would keep the old content in view).
    const std::vector<std::string> variants = L.paths.Variants(*host);
    if (variants.size() != 1 || variants.front() != name || name != spelled) return DeleteFile(dosPath);
    // A file this program emptied in place and has not written out since is
    // emptied again by forgetting what is pending, while one look at its
    // name finds it as the program left it (EmptiedFile::StandsIn).  Another
    // program may have changed it meanwhile: then it takes the full way
    // below.  A file emptied for every stock is so emptied on the disk once a
    // launch, not once a stock.
    if (auto it = L.files.find(*host); it != L.files.end() && it->second.emptied) {
        HeldFile& f = it->second;
        struct stat st;
        if (file_calls::Lstat(*host, &st) == 0 && StandsEmptied(*f.emptied, VersionOf(st, *host))) {
            // The file on the disk is empty still: what is pending goes.
            if (f.held) L.release(f);
            L.touched(*host);
            L.hold(f, dosPath);
            return;
        }
    }
    // What is emptied is what was checked: the file is opened without
    // truncating it (not through a link, not waiting on a pipe), the open
    // file is checked, and only then emptied.  A file that cannot be opened
    // for writing may still be deletable.
    OpenFile fd(file_calls::OpenToWrite(*host, O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC),
                *host);
    if (fd.get() < 0) return DeleteFile(dosPath);
    struct stat st;
    if (file_calls::Fstat(fd.get(), *host, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1)
        return DeleteFile(dosPath);
    // As a delete: the pending appends go first, also when the file stays.
    L.dropPending(*host);
    if (file_calls::Ftruncate(fd.get(), *host) != 0) return DeleteFile(dosPath);
    L.touched(*host);
    L.deleted.erase(FoldCase(*host));
    // The file stands, open to the program's writing, as the first append
    // would create it: that append need not open it again, and the
    // write-outs go through this descriptor while it is kept.
    HeldFile& f = L.files[*host];
    L.hold(f, dosPath);
    f.emptied = VersionOf(st, *host);
    f.made = f.emptied;
    L.keep(f, *host, fd.Release());
}

FileVersion VersionOnDisk(std::string_view dosPath) {
    const auto host = ResolvePath(dosPath);
    struct stat st;
    if (!host) return {};
    if (file_calls::Stat(*host, &st) != 0) {
        if (IsNoSuchFile(errno)) return {};
        throw FileReadFailure(std::string(dosPath));
    }
    return VersionOf(st, *host);
}

bool FileExists(std::string_view dosPath) {
    auto r = Layer().paths.Resolve(dosPath);
    if (!r || !r->listed) return false;
    if (Layer().holds(r->host)) return true;
    struct stat st;
    return file_calls::Stat(r->host, &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(std::string_view dosPath) {
    auto host = ResolvePath(dosPath);
    if (!host) return false;
    struct stat st;
    if (file_calls::Stat(*host, &st) == 0) return S_ISDIR(st.st_mode);
    if (IsNoSuchFile(errno)) return false;
    throw FolderReadFailure(std::string(dosPath));
}

bool IsPlainSymbol(const std::string& symbol) {
    return IsPlainName(symbol) && symbol.find_first_of("\\/:") == std::string::npos;
}

unsigned long InputStamp(std::string_view dosPath) {
    FileLayer& L = Layer();
    KnownPath& k = L.know(dosPath);
    if (k.resolved && !k.input) {
        L.inputs.insert(FoldCase(k.resolved->host));
        k.input = true;
    }
    return L.inputStamp;
}

bool FlushAllFiles(std::string* failedPath) {
    FileLayer& L = Layer();
    const bool ok = L.flushAll(failedPath);
    L.closeFolders(false);
    return ok;
}

void SyncWrittenFiles(const std::string& dosFolder) {
    FileLayer& L = Layer();
    std::string failed;
    if (!L.flushAll(&failed)) FailWrite(failed);
    if (!L.syncWritten(dosFolder)) throw FolderWriteFailure(dosFolder);
}

void ResetFileLayer() {
    FileLayer& L = Layer();
    L.flushAll(nullptr);
    L.closeFolders(true);
    L.known.clear();
    L.files.clear();
    L.paths.Forget();
    L.inputs.clear();
    L.deleted.clear();
    L.keepable = KeepableDescriptors();
    ++L.inputStamp;
}
