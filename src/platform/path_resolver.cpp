#include "platform/path_resolver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "platform/file_calls.h"
#include "platform/file_failures.h"

namespace {

// Splits a drive-letter path into the drive folder and its components.
bool SplitDosPath(std::string_view p, std::string& drive, std::vector<std::string>& parts) {
    if (p.size() < 2 || FoldLetter(p[0]) < 'a' || FoldLetter(p[0]) > 'z' || p[1] != ':') return false;
    if (HasControlCharacter(p)) return false;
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

// A drive-letter path's last component as spelled.
std::string_view LastComponent(std::string_view dosPath) {
    const size_t cut = dosPath.find_last_of("\\/");
    return cut == std::string_view::npos ? std::string_view() : dosPath.substr(cut + 1);
}

// A host path's folder and name.
std::pair<std::string, std::string> SplitHostPath(const std::string& hostPath) {
    const size_t slash = hostPath.rfind('/');
    return {hostPath.substr(0, slash), hostPath.substr(slash + 1)};
}

// A drive-letter path's folder as spelled ("C:\A" for "C:\A\b.txt", "C:\"
// for "C:\b.txt").
std::string DosFolderOf(std::string_view dosPath) {
    const size_t cut = dosPath.find_last_of("\\/");
    if (cut == std::string_view::npos || cut <= 2) return std::string(dosPath.substr(0, 2)) + "\\";
    return std::string(dosPath.substr(0, cut));
}

// A host folder in drive-letter form, for a folder no path of the program
// has named yet ("c/a/b" is "C:\a\b").
std::string DosFolderOfHost(const std::string& hostDir) {
    std::string dos;
    dos.reserve(hostDir.size() + 2);
    dos += static_cast<char>(FoldLetter(hostDir.front()) - 'a' + 'A');
    dos += ':';
    for (size_t i = 1; i < hostDir.size(); ++i) dos += hostDir[i] == '/' ? '\\' : hostDir[i];
    if (dos.size() == 2) dos += '\\';
    return dos;
}

// Closes a listing through the file layer's calls; its answer tells
// nothing of the entries read.
struct CloseDir {
    std::string hostDir;
    void operator()(DIR* d) const { file_calls::Closedir(d, hostDir); }
};

// Hands each entry of a folder but "." and ".." to `each`: false when there
// is no such folder ("no such file", or a file that is no folder).  A folder
// that exists and cannot be listed, or whose listing fails partway, is no
// missing or smaller folder: FolderReadFailure, naming it as `spelled`.
template <class Each>
bool ListFolder(const std::string& hostDir, const std::string& spelled, Each each) {
    const std::unique_ptr<DIR, CloseDir> d(file_calls::Opendir(hostDir), CloseDir{hostDir});
    if (!d) {
        const int error = errno;
        if (IsNoSuchFile(error)) return false;
        ThrowIfOutOfResources(error, spelled);
        throw FolderReadFailure(spelled);
    }
    while (const dirent* e = file_calls::Readdir(d.get(), hostDir)) {
        const std::string_view n = e->d_name;
        if (n != "." && n != "..") each(n);
    }
    if (errno != 0) throw FolderReadFailure(spelled);
    return true;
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

long long Nanos(const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

PathResolver::DirStamp PathResolver::Listing::stampNow(const std::string& hostDir) const {
    DirStamp s;
    clock_gettime(CLOCK_REALTIME, &s.listedAt);
    struct stat st;
    if (file_calls::Stat(hostDir, &st) != 0) {
        if (IsNoSuchFile(errno)) return s;
        throw FolderReadFailure(spelled);
    }
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.modified = st.st_mtim;
    s.changed = st.st_ctim;
    return s;
}

bool PathResolver::Listing::add(std::string name) {
    auto& spellings = byFold[FoldCase(name)];
    if (!names.insert(name).second) return false;
    spellings.insert(std::move(name));
    return true;
}

// The stamp is taken before the entries, so a change made while they are
// read shows as a change later.
// A listing that fails leaves the one before it as it was.
void PathResolver::Listing::read(const std::string& hostDir) {
    const DirStamp fresh = stampNow(hostDir);
    std::vector<std::string> entries;
    const bool found = ListFolder(hostDir, spelled, [&](std::string_view n) { entries.emplace_back(n); });
    exists = found;
    names.clear();
    byFold.clear();
    for (std::string& n : entries) add(std::move(n));
    stamp = fresh;
}

void PathResolver::Listing::update(const std::string& hostDir) {
    const DirStamp fresh = stampNow(hostDir);
    if (!exists) return read(hostDir);
    std::vector<std::string> added;
    size_t kept = 0;
    const bool found = ListFolder(hostDir, spelled, [&](std::string_view n) {
        if (names.count(n)) {
            ++kept;
        } else {
            added.emplace_back(n);
        }
    });
    if (!found || kept != names.size()) return read(hostDir);  // gone, or an entry went
    for (std::string& n : added) add(std::move(n));
    stamp = fresh;
}

// A directory stands unchanged since it was listed when it is the same
// directory with the same modification and change times, and those times
// are at least one step of the file system's time stamps older than the
// moment it was listed.  The file system stamps a change with the time of a
// clock of coarse steps, so a change made within the step of an earlier one
// may leave the times as they were: only a step gone by before the listing
// proves that nothing was added or removed after it unseen.  Times with
// parts of a second come from the kernel's clock, whose steps are a few
// milliseconds at most (50 ms are allowed); times in whole seconds may come
// from a clock of whole seconds, or of two (2 s).
bool PathResolver::DirStamp::unchanged(const struct stat& now) const {
    if (now.st_dev != dev || now.st_ino != ino || !SameTime(now.st_mtim, modified) || !SameTime(now.st_ctim, changed))
        return false;
    const bool subSecond = modified.tv_nsec != 0 || changed.tv_nsec != 0;
    return Nanos(listedAt) - Nanos(changed) >= (subSecond ? 50'000'000LL : 2'000'000'000LL);
}

bool PathResolver::Listing::mayHaveChanged(const std::string& hostDir) const {
    struct stat st;
    if (file_calls::Stat(hostDir, &st) != 0) {
        if (IsNoSuchFile(errno)) return exists;
        throw FolderReadFailure(spelled);
    }
    return !stamp.unchanged(st);
}

PathResolver::Listing& PathResolver::dir(const std::string& hostDir, std::string_view spelled) {
    auto it = dirs_.find(hostDir);
    if (it != dirs_.end()) return it->second;
    Listing l;
    l.spelled = spelled.empty() ? DosFolderOfHost(hostDir) : std::string(spelled);
    l.read(hostDir);
    l.id = ++listingIds_;
    changedAll();
    return dirs_.emplace(hostDir, std::move(l)).first->second;
}

void PathResolver::changedAll() {
    allChanged_ = ++generation_;
    nameChanges_.clear();
}

void PathResolver::changed(const Listing& l) {
    changedAll();
    if (l.holdsFolders) ++folderGeneration_;
}

// A name of a listing that a kept folder goes through may move that folder,
// and with it every file in it: that is a change of everything.  The record
// of name changes is kept short: a long one counts as a change of
// everything, so Renew looks through few records at most.
void PathResolver::changedName(const Listing& l, std::string_view name) {
    if (l.holdsFolders || nameChanges_.size() >= 4096) return changed(l);
    nameChanges_.push_back({++generation_, l.id, FoldedHash(name)});
}

bool PathResolver::Renew(Basis& basis) {
    if (basis.generation == generation_) return true;
    if (basis.listing == 0 || basis.generation < allChanged_) return false;
    for (auto c = nameChanges_.rbegin(); c != nameChanges_.rend() && c->generation > basis.generation; ++c)
        if (c->listing == basis.listing && c->fold == basis.fold) return false;
    basis.generation = generation_;
    return true;
}

namespace {

// Resolves a path component by component, each in the listing that
// listingOf(host folder) gives; nothing when the path does not resolve or
// listingOf gives none.
template <class ListingOf>
std::optional<PathResolver::Resolved> WalkListings(std::string_view dosPath, ListingOf listingOf) {
    std::string drive;
    std::vector<std::string> parts;
    if (!SplitDosPath(dosPath, drive, parts)) return std::nullopt;
    PathResolver::Resolved r{drive, false, false};
    std::string spelled(dosPath.substr(0, 2));  // the folder walked through, as spelled
    for (const std::string& part : parts) {
        const auto* l = listingOf(r.host, spelled.size() == 2 ? spelled + "\\" : spelled);
        spelled.append("\\").append(part);
        if (!l) return std::nullopt;
        const std::string name = l->pick(part, r.listed);
        r.exact = name == part;
        r.host += "/" + name;
    }
    return r;
}

}  // namespace

// Resolves a path component by component, listing each folder it meets for
// the first time; `holdsFolders` marks the listings it goes through.
std::optional<PathResolver::Resolved> PathResolver::walk(std::string_view dosPath, bool holdsFolders) {
    return WalkListings(dosPath, [&](const std::string& host, const std::string& spelled) {
        Listing& l = dir(host, spelled);
        l.holdsFolders = l.holdsFolders || holdsFolders;
        return &l;
    });
}

std::optional<PathResolver::Resolved> PathResolver::ResolveByListings(std::string_view dosPath) const {
    return WalkListings(dosPath, [&](const std::string& host, const std::string&) -> const Listing* {
        const auto l = dirs_.find(host);
        return l == dirs_.end() ? nullptr : &l->second;
    });
}

// A folder's resolution and listing; nothing when it does not resolve.
const PathResolver::Folder* PathResolver::folder(std::string_view dosFolder) {
    auto it = folders_.find(dosFolder);
    if (it != folders_.end() && it->second.generation == folderGeneration_) return &it->second;
    auto r = walk(dosFolder, true);
    if (!r) return nullptr;
    Folder f{r->host, &dir(r->host, dosFolder), folderGeneration_};
    if (it != folders_.end()) {
        it->second = std::move(f);
        return &it->second;
    }
    return &folders_.emplace(std::string(dosFolder), std::move(f)).first->second;
}

std::optional<PathResolver::Resolved> PathResolver::Resolve(std::string_view dosPath, Basis* basis) {
    // A plain name in a folder: the folder's kept resolution, then the name.
    size_t cut = dosPath.size();
    while (cut > 0 && dosPath[cut - 1] != '\\' && dosPath[cut - 1] != '/') --cut;
    if (cut < 3 || !IsPlainName(dosPath.substr(cut))) {
        auto r = walk(dosPath, false);
        if (basis) *basis = Basis{generation_, 0, 0};
        return r;
    }
    const Folder* f = folder(dosPath.substr(0, cut - 1));
    if (basis) *basis = Basis{generation_, f ? f->listing->id : 0, FoldedHash(dosPath.substr(cut))};
    if (!f) return std::nullopt;
    Resolved r;
    const std::string name = f->listing->pick(dosPath.substr(cut), r.listed);
    r.exact = name == dosPath.substr(cut);
    r.host.reserve(f->host.size() + 1 + name.size());
    r.host.append(f->host).append(1, '/').append(name);
    return r;
}

std::optional<PathResolver::Resolved> PathResolver::ResolveAfresh(std::string_view dosPath) {
    auto r = Resolve(dosPath);
    if (!r || (r->listed && r->exact)) return r;
    const std::string_view spelled = LastComponent(dosPath);
    if (!IsPlainName(spelled) || r->host.find('/') == std::string::npos) return r;  // not a file's name
    const std::string parent = SplitHostPath(r->host).first;
    Listing& l = dir(parent, DosFolderOf(dosPath));
    if (!l.exists) return folderAfresh(dosPath, std::move(r));
    // A missing name, or one listed in another spelling only, can have been
    // put in place (in any spelling) only when the folder changed since it
    // was listed.  Then the folder is listed again, and what this pass learns
    // is kept, so later misses cost one look while it stays unchanged.
    if (!l.mayHaveChanged(parent)) return r;
    l.update(parent);
    changed(l);
    return Resolve(dosPath);
}

std::optional<PathResolver::Resolved> PathResolver::folderAfresh(std::string_view dosPath,
                                                                 std::optional<Resolved> r) {
    // The folder is looked for afresh as a name of its own folder (in any
    // spelling), and listed when it now exists.
    const size_t cut = dosPath.find_last_of("\\/");
    if (cut == std::string_view::npos) return r;
    ResolveAfresh(dosPath.substr(0, cut));
    r = Resolve(dosPath);
    if (!r) return r;
    const std::string parent = SplitHostPath(r->host).first;
    Listing& l = dir(parent, DosFolderOf(dosPath));
    if (l.exists || !l.mayHaveChanged(parent)) return r;
    l.read(parent);
    changed(l);
    return Resolve(dosPath);
}

void PathResolver::Added(const std::string& hostPath) {
    const auto [parent, name] = SplitHostPath(hostPath);
    Listing& l = dir(parent);
    const bool existed = l.exists;
    l.exists = true;
    if (!existed) {
        l.add(name);
        changed(l);
    } else if (l.add(name)) {
        changedName(l, name);
    }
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
    changedName(l, name);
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
    changedAll();
}
