// Whole drives compared with their expected files: every file below a folder
// by its path, and a comparison that names each missing, extra or differing
// file with the first line where it differs.  The launch runs the built
// program without a display.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "bounded_waits.h"
#include "run_fixture.h"

// Result files of a stock folder that no clearing pass deletes: they keep
// the entries of every earlier run of the folder and grow by one run's
// entries each time.
inline const std::set<std::string> kNeverClearedResults = {
    "NCBUY.res",    "NCSELL.res",   "IPunzero.TXT", "specials.txt", "st5pdn80.TXT", "st5pdn80.res",
    // Open/close lists and records that neither pass names.
    "twonh.res",    "threenh.res",  "bothdown.txt", "bothdown.res", "openup.res",   "opendown.res",
    "closeup.txt",  "closeup.res",  "closdown.txt", "closdown.res", "almostnh.res", "almostnl.res",
    "obvatnh.res",  "obvatnl.res",  "ipaatnh.res",  "ipaatnl.res",  "uppcta53.res", "uppctb38.res"};

// The top folder of the sources, where the expected files are kept.
inline std::filesystem::path SourceFolder() { return std::filesystem::path(__FILE__).parent_path() / "../.."; }

using Tree = std::map<std::string, std::string>;  // path below the root -> bytes

// Every file below `root`, by its path relative to it.
inline Tree ReadTree(const std::filesystem::path& root) {
    Tree tree;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file())
            tree[std::filesystem::relative(e.path(), root).generic_string()] = HostFileBytes(e.path());
    return tree;
}

// A line as the failure shows it, with its carriage return visible.
inline std::string Shown(std::string line) {
    if (!line.empty() && line.back() == '\r') line.replace(line.size() - 1, 1, "\\r");
    return "'" + line + "'";
}

// The 1-based number and the text of the first line where a and b differ
// (a missing line shows as "<end of file>").
inline std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream ia(a), ib(b);
    for (int line = 1;; ++line) {
        std::string la, lb;
        const bool hasA = static_cast<bool>(std::getline(ia, la));
        const bool hasB = static_cast<bool>(std::getline(ib, lb));
        if (!hasA && !hasB) return "line endings or last line";
        if (hasA != hasB || la != lb)
            return "line " + std::to_string(line) + ":\n  program:  " + (hasA ? Shown(la) : "<end of file>") +
                   "\n  expected: " + (hasB ? Shown(lb) : "<end of file>");
    }
}

// Names and bytes of the whole tree; each difference names the file.
inline void ExpectSameTree(const Tree& actual, const Tree& expected) {
    for (const auto& [name, bytes] : expected) {
        const auto it = actual.find(name);
        if (it == actual.end()) {
            ADD_FAILURE() << "missing file " << name;
        } else if (it->second != bytes) {
            ADD_FAILURE() << "file " << name << " differs at " << FirstDifference(it->second, bytes);
        }
    }
    for (const auto& [name, bytes] : actual)
        if (!expected.count(name)) ADD_FAILURE() << "extra file " << name;
}

class BuiltProgramTest : public RunTest {
protected:
    // One launch of the built program without a display; gives the exit status.
    int RunProgram() {
        const int status = RunProgramToItsEnd({{BuiltProgram().string()}, "", "stdout.txt", "stderr.txt"},
                                              "the launch of the built program");
        ResetFileLayer();
        return status;
    }
};
