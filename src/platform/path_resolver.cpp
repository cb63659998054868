#include "platform/path_resolver.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

char FoldLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string FoldCase(std::string_view s) {
    std::string f(s);
    for (char& c : f) c = FoldLetter(c);
    return f;
}

namespace {

// Splits a drive-letter path into the drive folder and its components.
bool SplitDosPath(std::string_view p, std::string& drive, std::vector<std::string>& parts) {
    if (p.size() < 2 || FoldLetter(p[0]) < 'a' || FoldLetter(p[0]) > 'z' || p[1] != ':') return false;
    for (unsigned char c : p)
        if (c < 32 || c == 127) return false;
    drive = std::string(1, FoldLetter(p[0]));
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

// A host path's folder and name.
std::pair<std::string, std::string> SplitHostPath(const std::string& hostPath) {
    const size_t slash = hostPath.rfind('/');
    return {hostPath.substr(0, slash), hostPath.substr(slash + 1)};
}

}  // namespace

// The entry a name stands for: the exact name, else the first spelling equal
// to it under folding, else the name as spelled.  `listed` tells whether it
// is an entry.
std::string PathResolver::Listing::pick(std::string_view name, bool& listed) const {
    listed = true;
    if (!exists || names.count(name)) {
        listed = exists;
        return std::string(name);
    }
    auto it = byFold.find(FoldCase(name));
    if (it != byFold.end() && !it->second.empty()) return *it->second.begin();
    listed = false;
    return std::string(name);
}

namespace {

// A change time at least this much older than the moment a listing was read
// cannot hide a later change: a file system stamps changes with a clock of
// coarse steps (some in whole seconds), so a change made in the same step as
// an earlier one can leave the time as it was.
constexpr time_t kTimeStepSeconds = 2;

// Two names equal under folding.
bool SameFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (FoldLetter(a[k]) != FoldLetter(b[k])) return false;
    return true;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

void PathResolver::Listing::read(const std::string& hostDir) {
    exists = false;
    names.clear();
    byFold.clear();
    // The stamp is taken before the entries, so a change made while they are
    // read shows as a change later.
    stamp = DirStamp{};
    clock_gettime(CLOCK_REALTIME, &stamp.listedAt);
    struct stat st;
    if (::stat(hostDir.c_str(), &st) == 0) {
        stamp.dev = st.st_dev;
        stamp.ino = st.st_ino;
        stamp.modified = st.st_mtim;
        stamp.changed = st.st_ctim;
    }
    if (DIR* d = opendir(hostDir.c_str())) {
        exists = true;
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n == "." || n == "..") continue;
            byFold[FoldCase(n)].insert(n);
            names.insert(std::move(n));
        }
        closedir(d);
    }
}

bool PathResolver::Listing::mayHaveChanged(const std::string& hostDir) const {
    struct stat st;
    if (::stat(hostDir.c_str(), &st) != 0) return exists;
    if (st.st_dev != stamp.dev || st.st_ino != stamp.ino || !SameTime(st.st_mtim, stamp.modified) ||
        !SameTime(st.st_ctim, stamp.changed))
        return true;
    // Changed within the clock step before the listing was read: a change
    // made right after it may not have moved the times.
    return stamp.listedAt.tv_sec - stamp.changed.tv_sec < kTimeStepSeconds;
}

PathResolver::Listing& PathResolver::dir(const std::string& hostDir) {
    auto it = dirs_.find(hostDir);
    if (it != dirs_.end()) return it->second;
    Listing l;
    l.read(hostDir);
    return dirs_.emplace(hostDir, std::move(l)).first->second;
}

void PathResolver::changed(const Listing& l) {
    if (l.holdsFolders) ++folderGeneration_;
}

// Resolves a path component by component; `holdsFolders` marks the listings
// it goes through.
std::optional<PathResolver::Resolved> PathResolver::walk(std::string_view dosPath, bool holdsFolders) {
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
const PathResolver::Folder* PathResolver::folder(std::string_view dosFolder) {
    auto it = folders_.find(dosFolder);
    if (it != folders_.end() && it->second.generation == folderGeneration_) return &it->second;
    auto r = walk(dosFolder, true);
    if (!r) return nullptr;
    Folder f{r->host, &dir(r->host), folderGeneration_};
    if (it != folders_.end()) {
        it->second = std::move(f);
        return &it->second;
    }
    return &folders_.emplace(std::string(dosFolder), std::move(f)).first->second;
}

std::optional<PathResolver::Resolved> PathResolver::Resolve(std::string_view dosPath) {
    // A plain name in a folder: the folder's kept resolution, then the name.
    size_t cut = dosPath.size();
    while (cut > 0 && dosPath[cut - 1] != '\\' && dosPath[cut - 1] != '/') --cut;
    if (cut < 3 || !IsPlainName(dosPath.substr(cut))) return walk(dosPath, false);
    const Folder* f = folder(dosPath.substr(0, cut - 1));
    if (!f) return std::nullopt;
    Resolved r;
    const std::string name = f->listing->pick(dosPath.substr(cut), r.listed);
    r.host.reserve(f->host.size() + 1 + name.size());
    r.host.append(f->host).append(1, '/').append(name);
    return r;
}

std::optional<PathResolver::Resolved> PathResolver::ResolveAfresh(std::string_view dosPath) {
    auto r = Resolve(dosPath);
    if (!r || r->listed || r->host.find('/') == std::string::npos) return r;  // listed, or a drive alone
    const auto [parent, name] = SplitHostPath(r->host);
    Listing& l = dir(parent);
    // The exact spelling is the name a fresh resolution would pick first.
    struct stat st;
    if (l.exists && ::lstat(r->host.c_str(), &st) == 0) {
        Added(r->host);
        r->listed = true;
        return r;
    }
    if (!l.mayHaveChanged(parent)) return r;
    if (!l.exists) {
        // The folder itself appeared: its whole listing is read.
        l.read(parent);
        changed(l);
        return Resolve(dosPath);
    }
    // The folder's entries are looked through afresh for the name in another
    // spelling (without rebuilding the listing: a folder of a thousand
    // histories may have many names missing, each looked for in turn).
    bool found = false;
    if (DIR* d = opendir(parent.c_str())) {
        while (dirent* e = readdir(d)) {
            if (!SameFolded(e->d_name, name)) continue;
            Added(parent + "/" + e->d_name);
            found = true;
        }
        closedir(d);
    }
    return found ? Resolve(dosPath) : r;
}

void PathResolver::Added(const std::string& hostPath) {
    const auto [parent, name] = SplitHostPath(hostPath);
    Listing& l = dir(parent);
    l.exists = true;
    if (!l.names.insert(name).second) return;
    l.byFold[FoldCase(name)].insert(name);
    changed(l);
}

void PathResolver::Removed(const std::string& hostPath) {
    const auto [parent, name] = SplitHostPath(hostPath);
    Listing& l = dir(parent);
    if (!l.names.erase(name)) return;
    auto it = l.byFold.find(FoldCase(name));
    if (it != l.byFold.end()) {
        it->second.erase(name);
        if (it->second.empty()) l.byFold.erase(it);
    }
    changed(l);
}

std::vector<std::string> PathResolver::Variants(const std::string& hostPath) {
    const auto [parent, name] = SplitHostPath(hostPath);
    const Listing& l = dir(parent);
    auto it = l.byFold.find(FoldCase(name));
    if (it == l.byFold.end()) return {};
    return {it->second.begin(), it->second.end()};
}

void PathResolver::Forget() {
    folders_.clear();
    dirs_.clear();
}
