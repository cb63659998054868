// The files and folders below a directory that are opened while a call runs,
// as the kernel reports them (inotify), so a look that goes around the
// program's file layer counts as well as one through it.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Each path opened (relative to `top`; a folder also under its own name with
// a trailing "/"), with the number of opens.
inline std::map<std::string, int> OpensDuring(const std::filesystem::path& top, const std::function<void()>& call) {
    namespace fs = std::filesystem;
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(fd, 0);
    std::map<int, std::string> folders;  // watch -> folder below top ("" for top)
    const auto watch = [&](const fs::path& dir) {
        const int wd = ::inotify_add_watch(fd, dir.c_str(), IN_OPEN);
        EXPECT_GE(wd, 0) << dir;
        const std::string rel = fs::relative(dir, top).string();
        folders[wd] = rel == "." ? "" : rel + "/";
    };
    // The folders are listed before any is watched: the listing opens them.
    std::vector<fs::path> dirs{top};
    for (const auto& entry : fs::recursive_directory_iterator(top))
        if (entry.is_directory()) dirs.push_back(entry.path());
    for (const fs::path& dir : dirs) watch(dir);
    call();
    std::map<std::string, int> opens;
    alignas(inotify_event) char buf[65536];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            EXPECT_FALSE(e->mask & IN_Q_OVERFLOW) << "too many opens to count";
            if (e->mask & IN_OPEN) ++opens[folders[e->wd] + (e->len ? e->name : "")];
            p += sizeof(inotify_event) + e->len;
        }
    }
    ::close(fd);
    return opens;
}
