#include "platform/disk_mark.h"

#include "platform/files.h"

DiskMark::DiskMark(std::string_view dosPath) {
    if (auto host = ResolvePath(dosPath)) host_ = std::move(*host);
    existed_ = !host_.empty() && ::stat(host_.c_str(), &noted_) == 0;
}

bool DiskMark::Changed() const {
    if (host_.empty()) return false;
    struct stat now {};
    const bool exists = ::stat(host_.c_str(), &now) == 0;
    if (exists != existed_) return true;
    if (!exists) return false;
    // Another file in its place, or the same one written since (a write or
    // a rename sets the change time).
    return now.st_dev != noted_.st_dev || now.st_ino != noted_.st_ino || now.st_size != noted_.st_size ||
           now.st_ctim.tv_sec != noted_.st_ctim.tv_sec || now.st_ctim.tv_nsec != noted_.st_ctim.tv_nsec;
}
