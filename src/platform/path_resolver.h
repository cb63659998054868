// The resolver behind the file layer: drive-letter paths to host paths,
// with names that ignore case.
//
// Each folder's listing is read once and then follows the program's own
// changes (Added, Removed).  The resolution of a folder path is kept while no
// listing it goes through changes, so resolving a file of a known folder
// costs one look-up in that folder's listing.  A caller that keeps a
// resolution learns from its Basis whether it still holds: a file of a kept
// folder keeps its resolution while the program adds and removes other names
// (the many files a launch creates one by one do not send every written path
// back through its folder's listing).  A reader's resolution
// (ResolveAfresh) also finds a file that another program put in place, or
// renamed, after the folder was listed: a folder that changed since is
// listed again, and the listing keeps what that pass learned (its entries
// and the folder's stamp), so a name missing from an unchanged folder costs
// one look at the folder's stamp.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/file_names.h"

class PathResolver {
public:
    // A host path, whether its name is an entry of its folder's listing, and
    // whether that entry is spelled as the path spells it.
    struct Resolved {
        std::string host;
        bool listed = false;
        bool exact = false;
    };

    // What a resolution rests on: the generation it was taken at and, for a
    // plain name of a kept folder, that folder's listing and the name's
    // folded hash (such a name resolves by the entries of its listing that
    // fold to the same name, and by nothing else).
    struct Basis {
        unsigned long generation = 0;
        unsigned long listing = 0;  // 0: the resolution rests on every listing
        size_t fold = 0;
    };

    // Nothing when the path does not resolve.  `basis`, when given, is set to
    // what the result rests on.
    std::optional<Resolved> Resolve(std::string_view dosPath, Basis* basis = nullptr);
    // Renews `basis` when the resolution taken on it still holds: the
    // generation has not changed, or every change since added or removed a
    // name of another listing, or one that folds otherwise.  Then the basis
    // is brought to the current generation (so the next call looks at the
    // changes after this one only) and the result is true; otherwise the
    // basis is left as it was and the result is false.
    bool Renew(Basis& basis);
    // What the path resolves to by the listings as they stand, walked
    // component by component without the kept folder resolutions: the plain
    // model a kept resolution is checked against.  It reads no folder and
    // changes nothing: nothing when the path does not resolve, or goes
    // through a folder that has not been listed (a resolution that holds
    // went through listed folders only).
    std::optional<Resolved> ResolveByListings(std::string_view dosPath) const;
    // As Resolve, for a file about to be read, with one more look at the
    // disk where the kept listing may be out of date.  A name the listing
    // lacks, or lists in another spelling only, is looked for again when its
    // folder may have changed since it was listed (DirStamp::unchanged): the
    // folder is listed again, which finds a new file in any spelling and the
    // exact spelling put beside another one.  A folder that was missing when listed is
    // looked for in the same way, in any spelling.  A listed name whose file
    // turned out to be gone (Removed first) is thus looked for afresh.
    std::optional<Resolved> ResolveAfresh(std::string_view dosPath);
    // The program created a file (a host path that resolved).
    void Added(const std::string& hostPath);
    // The program deleted a file.
    void Removed(const std::string& hostPath);
    // The entries of a file's folder equal to its name under folding, in byte order.
    std::vector<std::string> Variants(const std::string& hostPath);
    // Forgets every listing and resolution.
    void Forget();

    // What tells whether a directory changed since it was listed: its
    // identity and its times, taken before its entries were read, and the
    // moment they were read.
    struct DirStamp {
        dev_t dev = 0;
        ino_t ino = 0;
        timespec modified{}, changed{}, listedAt{};
        // True when the directory, standing now as `now`, is known unchanged
        // since it was listed (the rule and its reason are at its definition).
        bool unchanged(const struct stat& now) const;
    };

private:
    // The entries of one host directory, as the program has seen and changed them.
    struct Listing {
        unsigned long id = 0;  // never reused, not even after Forget
        std::string spelled;   // the folder as the program first spelled it
        bool exists = false;
        bool holdsFolders = false;  // a kept folder resolution went through it
        std::unordered_set<std::string, TextHash, std::equal_to<>> names;
        std::map<std::string, std::set<std::string>> byFold;  // folded name -> spellings, byte order
        DirStamp stamp;

        std::string pick(std::string_view name, bool& listed) const;
        // Adds an entry; false when it was there.
        bool add(std::string name);
        // Reads the directory's entries and stamp anew.  A directory that
        // exists and cannot be listed, or whose listing fails partway, throws
        // FolderReadFailure (the listing then stays as it was).
        void read(const std::string& hostDir);
        // As read, but keeps the entries still there and adds the new ones
        // (a listing of many entries is not built again for a few).
        void update(const std::string& hostDir);
        // The directory's stamp as it is now.  A directory that exists and
        // cannot be looked at throws FolderReadFailure.
        DirStamp stampNow(const std::string& hostDir) const;
        // True unless the directory is known unchanged since it was listed
        // (a directory gone since counts as changed when it existed).  A
        // directory that exists and cannot be looked at throws
        // FolderReadFailure.
        bool mayHaveChanged(const std::string& hostDir) const;
    };

    // A folder's resolution, kept while no listing it went through changes.
    struct Folder {
        std::string host;
        Listing* listing = nullptr;
        unsigned long generation = 0;
    };

    // A change of one name of a listing, as Renew weighs it.
    struct NameChange {
        unsigned long generation;  // the generation the change began
        unsigned long listing;
        size_t fold;
    };

    // A directory's listing, read when first asked for; `spelled` is the
    // folder as the program spells it, for the failure of its listing (by
    // default the host path in drive-letter form).
    Listing& dir(const std::string& hostDir, std::string_view spelled = {});
    // A change that may move any resolution: of no one listing (changedAll),
    // or of one listing, which may move the folders that go through it.
    void changedAll();
    void changed(const Listing& l);
    // A change that moves only the resolutions of names folding as `name` in `l`.
    void changedName(const Listing& l, std::string_view name);
    std::optional<Resolved> walk(std::string_view dosPath, bool holdsFolders);
    // ResolveAfresh for a path whose folder was missing when it was listed.
    std::optional<Resolved> folderAfresh(std::string_view dosPath, std::optional<Resolved> r);
    const Folder* folder(std::string_view dosFolder);

    std::unordered_map<std::string, Listing> dirs_;
    std::unordered_map<std::string, Folder, TextHash, std::equal_to<>> folders_;  // as spelled -> resolution
    unsigned long folderGeneration_ = 1;  // changes when a listing a kept folder went through changes
    // Changes whenever a resolution may change: a listing is read, changed
    // or forgotten.  A resolution taken at one generation holds while the
    // generation stays (and longer, as Renew tells).
    unsigned long generation_ = 1;
    unsigned long listingIds_ = 0;
    // The name changes since the last change that may move any resolution,
    // which began generation `allChanged_`; a resolution taken before that
    // holds no more.
    std::vector<NameChange> nameChanges_;
    unsigned long allChanged_ = 1;
};
