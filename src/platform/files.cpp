#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/window.h"
#include "platform/test_hooks.h"

void FailWrite(const std::string& path) {
    MsgBox("ERROR - Cannot write file " + path + ".");
    EndProgram();
}

void FailDelete(const std::string& path) {
    MsgBox("ERROR - Cannot delete file " + path + ".");
    EndProgram();
}

namespace {

std::string Fold(std::string_view s) {
    std::string f(s);
    for (char& c : f) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return f;
}

// Hashing for string keys looked up by a string_view without a copy.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

// The entries of one host directory, as the program has seen and changed them.
struct Listing {
    bool exists = false;
    bool holdsFolders = false;  // a kept folder resolution went through it
    TextSet names;
    std::map<std::string, std::set<std::string>> byFold;  // folded name -> spellings, byte order

    // The entry a name stands for: the exact name, else the first spelling
    // equal to it under folding, else the name as spelled.  `listed` tells
    // whether it is an entry.
    std::string pick(std::string_view name, bool& listed) const {
        listed = true;
        if (!exists || names.count(name)) {
            listed = exists;
            return std::string(name);
        }
        auto it = byFold.find(Fold(name));
        if (it != byFold.end() && !it->second.empty()) return *it->second.begin();
        listed = false;
        return std::string(name);
    }
};

// A host path and whether its name is an entry of its folder's listing.
struct Resolved {
    std::string host;
    bool listed = false;
};

// Splits a drive-letter path into the drive folder and its components.
bool SplitDosPath(std::string_view p, std::string& drive, std::vector<std::string>& parts) {
    if (p.size() < 2 || !std::isalpha(static_cast<unsigned char>(p[0])) || p[1] != ':') return false;
    for (unsigned char c : p)
        if (c < 32 || c == 127) return false;
    drive = std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(p[0]))));
    std::string cur;
    auto push = [&]() {
        if (cur.empty() || cur == ".") {
        } else if (cur == "..") {
            if (!parts.empty()) parts.pop_back();
        } else {
            parts.push_back(cur);
        }
        cur.clear();
    };
    for (size_t i = 2; i < p.size(); ++i) {
        if (p[i] == '\\' || p[i] == '/') {
            push();
        } else {
            cur += p[i];
        }
    }
    push();
    return true;
}

// A path's last component that is a plain name: not empty, "." or "..", and
// no control character.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 32 || c == 127) return false;
    return true;
}

// Opens a host file for writing, creating it, to append to it or to replace
// its content; -1 when it cannot be opened.
int OpenForWriting(const std::string& hostPath, bool append) {
    return ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
}

// Writes all the bytes to an open file and closes it; false when the file was
// not open or not every byte was written.
bool WriteAndClose(int fd, std::string_view bytes) {
    if (fd < 0) return false;
    bool ok = true;
    while (ok && !bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) bytes.remove_prefix(static_cast<size_t>(n));
    }
    return (::close(fd) == 0) && ok;
}

struct FileLayer {
    // A folder's resolution, kept while no listing it went through changes.
    struct Folder {
        std::string host;
        Listing* listing = nullptr;
        unsigned long generation = 0;
    };

    std::unordered_map<std::string, Listing> dirs;
    TextMap<Folder> folders;               // drive-letter folder path as spelled -> its resolution
    unsigned long folderGeneration = 1;    // changes when a listing a kept folder went through changes
    std::unordered_map<std::string, std::string> pending;  // host path -> bytes not yet written
    std::unordered_map<std::string, std::string> spelling;  // host path -> the program's spelling of it
    size_t pendingBytes = 0;

    Listing& dir(const std::string& hostDir) {
        auto it = dirs.find(hostDir);
        if (it != dirs.end()) return it->second;
        Listing l;
        if (DIR* d = opendir(hostDir.c_str())) {
            l.exists = true;
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n == "." || n == "..") continue;
                l.byFold[Fold(n)].insert(n);
                l.names.insert(std::move(n));
            }
            closedir(d);
        }
        return dirs.emplace(hostDir, std::move(l)).first->second;
    }

    // A listing's entries changed.
    void changed(const Listing& l) {
        if (l.holdsFolders) ++folderGeneration;
    }

    // Resolves a path component by component; `holdsFolders` marks the
    // listings it goes through.
    std::optional<Resolved> walk(std::string_view dosPath, bool holdsFolders) {
        std::string drive;
        std::vector<std::string> parts;
        if (!SplitDosPath(dosPath, drive, parts)) return std::nullopt;
        Resolved r{drive, false};
        for (const std::string& part : parts) {
            Listing& l = dir(r.host);
            l.holdsFolders = l.holdsFolders || holdsFolders;
            r.host += "/" + l.pick(part, r.listed);
        }
        return r;
    }

    // A folder's resolution and listing; nothing when it does not resolve.
    const Folder* folder(std::string_view dosFolder) {
        auto it = folders.find(dosFolder);
        if (it != folders.end() && it->second.generation == folderGeneration) return &it->second;
        auto r = walk(dosFolder, true);
        if (!r) return nullptr;
        Folder f{r->host, &dir(r->host), folderGeneration};
        if (it != folders.end()) {
            it->second = std::move(f);
            return &it->second;
        }
        return &folders.emplace(std::string(dosFolder), std::move(f)).first->second;
    }

    std::optional<Resolved> resolve(std::string_view dosPath) {
        const size_t cut = dosPath.find_last_of("\\/");
        if (cut == std::string_view::npos || cut < 2 || !IsPlainName(dosPath.substr(cut + 1)))
            return walk(dosPath, false);
        const Folder* f = folder(dosPath.substr(0, cut));
        if (!f) return std::nullopt;
        Resolved r;
        const std::string name = f->listing->pick(dosPath.substr(cut + 1), r.listed);
        r.host.reserve(f->host.size() + 1 + name.size());
        r.host.append(f->host).append(1, '/').append(name);
        return r;
    }

    void added(const std::string& hostPath) {
        const size_t slash = hostPath.rfind('/');
        const std::string parent = hostPath.substr(0, slash);
        const std::string name = hostPath.substr(slash + 1);
        Listing& l = dir(parent);
        l.exists = true;
        if (!l.names.insert(name).second) return;
        l.byFold[Fold(name)].insert(name);
        changed(l);
    }

    // The program's spelling of a file it has appended to.
    std::string spelled(const std::string& hostPath) const {
        auto it = spelling.find(hostPath);
        return it != spelling.end() ? it->second : hostPath;
    }

    // Writes out a file's pending bytes; false when they could not all be written.
    bool flush(const std::string& hostPath) {
        auto it = pending.find(hostPath);
        if (it == pending.end()) return true;
        std::string bytes = std::move(it->second);
        pending.erase(it);
        pendingBytes -= bytes.size();
        return WriteAndClose(OpenForWriting(hostPath, true), bytes);
    }

    // Writes out a file's pending bytes, ending the program when they cannot
    // be written.
    void flushOrFail(const std::string& hostPath) {
        if (!flush(hostPath)) FailWrite(spelled(hostPath));
    }

    std::vector<std::string> pendingPaths() const {
        std::vector<std::string> paths;
        paths.reserve(pending.size());
        for (auto& [p, b] : pending) paths.push_back(p);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // Writes out every pending file; false, with the first failed file's
    // name, when one could not be written (the others are still written).
    bool flushAll(std::string* failedOut) {
        std::string failed;
        for (const auto& p : pendingPaths())
            if (!flush(p) && failed.empty()) failed = spelled(p);
        if (failed.empty()) return true;
        if (failedOut) *failedOut = failed;
        return false;
    }
};

FileLayer& Layer() {
    static FileLayer layer;
    return layer;
}

}  // namespace

std::optional<std::string> ResolvePath(std::string_view dosPath) {
    auto r = Layer().resolve(dosPath);
    if (!r) return std::nullopt;
    return std::move(r->host);
}

namespace {
// Opens a regular file for reading after writing out its pending appends;
// -1 when it cannot be opened.  `size` is its size when opened.  The open
// does not wait on a pipe: anything but a regular file is closed unread.
int OpenForReading(std::string_view dosPath, size_t& size) {
    auto r = Layer().resolve(dosPath);
    if (!r || !r->listed) return -1;  // no such entry in the folder's listing
    Layer().flushOrFail(r->host);
    const int fd = ::open(r->host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = static_cast<size_t>(st.st_size);
    return fd;
}
}  // namespace

std::optional<std::string> ReadWholeFile(std::string_view dosPath) {
    FileReading in(dosPath);
    if (!in.Ok()) return std::nullopt;
    std::string out;
    while (in.ReadMore(out, 65536) > 0) {
    }
    return out;
}

FileReading::FileReading(std::string_view dosPath) { fd_ = OpenForReading(dosPath, left_); }

FileReading::~FileReading() {
    if (fd_ >= 0) ::close(fd_);
}

size_t FileReading::ReadMore(std::string& into, size_t count) {
    if (fd_ < 0) return 0;
    // A small file is read in one piece the size of what it holds (and a
    // little more, in case it grew), not in a piece of `count` bytes.
    count = std::min(count, std::max(left_ + 1, size_t{4096}));
    const size_t old = into.size();
    into.resize(old + count);
    ssize_t n;
    do {
        n = ::read(fd_, into.data() + old, count);
    } while (n < 0 && errno == EINTR);
    const size_t got = n > 0 ? static_cast<size_t>(n) : 0;
    into.resize(old + got);
    left_ -= std::min(left_, got);
    return got;
}

bool AppendToFile(std::string_view dosPath, std::string_view bytes) {
    auto host = ResolvePath(dosPath);
    if (!host) return false;
    FileLayer& L = Layer();
    auto it = L.pending.find(*host);
    if (it == L.pending.end()) {
        // Create the file now, so a file that cannot be written is known at once.
        const int fd = OpenForWriting(*host, true);
        if (fd < 0) return false;
        ::close(fd);
        L.added(*host);
        it = L.pending.emplace(*host, std::string()).first;
        L.spelling[*host] = std::string(dosPath);
    }
    it->second.append(bytes);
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
    if (auto it = L.pending.find(*host); it != L.pending.end()) {
        L.pendingBytes -= it->second.size();
        L.pending.erase(it);
    }
    const int fd = OpenForWriting(*host, false);
    if (fd < 0) return false;
    L.added(*host);
    return WriteAndClose(fd, bytes);
}

void DeleteFile(std::string_view dosPath) {
    auto host = ResolvePath(dosPath);
    if (!host) return;
    FileLayer& L = Layer();
    const size_t slash = host->rfind('/');
    const std::string parent = host->substr(0, slash);
    const std::string folded = Fold(host->substr(slash + 1));
    Listing& l = L.dir(parent);
    auto it = l.byFold.find(folded);
    if (it == l.byFold.end()) return;
    std::set<std::string> kept;  // names that stay: folders, and files that could not be deleted
    bool refused = false;
    for (const std::string& name : it->second) {
        const std::string victim = parent + "/" + name;
        if (auto p = L.pending.find(victim); p != L.pending.end()) {
            L.pendingBytes -= p->second.size();
            L.pending.erase(p);
        }
        struct stat st;
        if (::stat(victim.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            kept.insert(name);
            continue;
        }
        const bool deleted = !(Hooks.refuseDelete && Hooks.refuseDelete(victim)) &&
                             (::unlink(victim.c_str()) == 0 || errno == ENOENT);
        if (!deleted) {
            kept.insert(name);  // still on disk: keep it in view
            refused = true;
            continue;
        }
        l.names.erase(name);
        L.changed(l);
    }
    if (kept.empty()) {
        l.byFold.erase(it);
    } else {
        it->second = std::move(kept);
    }
    if (refused) FailDelete(std::string(dosPath));
}

bool FileExists(std::string_view dosPath) {
    auto r = Layer().resolve(dosPath);
    if (!r || !r->listed) return false;
    if (Layer().pending.count(r->host)) return true;
    struct stat st;
    return ::stat(r->host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(std::string_view dosPath) {
    auto host = ResolvePath(dosPath);
    if (!host) return false;
    struct stat st;
    return ::stat(host->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsPlainSymbol(const std::string& symbol) {
    if (symbol.empty() || symbol == "." || symbol == "..") return false;
    for (unsigned char c : symbol)
        if (c == '\\' || c == '/' || c == ':' || c < 32 || c == 127) return false;
    return true;
}

bool FlushAllFiles(std::string* failedPath) { return Layer().flushAll(failedPath); }

void ResetFileLayer() {
    FileLayer& L = Layer();
    L.flushAll(nullptr);
    L.folders.clear();
    L.dirs.clear();
}
