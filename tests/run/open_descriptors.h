// The descriptors this process holds, to check that a launch run in the
// test's process lets go of every one it opened, however it ended.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

// Each descriptor with the file it leads to (the listing's own descriptor
// among them, the same each time).  One that is closed between the listing
// and the look at it leads nowhere.
inline std::map<int, std::string> OpenDescriptors() {
    namespace fs = std::filesystem;
    std::map<int, std::string> open;
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
        std::error_code closed;
        open[std::stoi(e.path().filename().string())] = fs::read_symlink(e.path(), closed).string();
    }
    return open;
}
