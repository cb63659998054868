// What stands on the disk under a path at one moment, to tell afterwards
// whether a step that failed part way (out of memory, say) had already
// changed it.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

class DiskMark {
public:
    // Notes what the file is now (nothing when the path does not resolve).
    explicit DiskMark(std::string_view dosPath);
    // True when the file is no longer the one noted: created, replaced,
    // written or removed since.  Allocates nothing.
    bool Changed() const;

private:
    std::string host_;
    bool existed_ = false;
    struct stat noted_ {};
};
