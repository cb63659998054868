// What a reader takes from an input file that no step of a launch writes (a
// parameter file, the dates file, the master list), kept so that the file is
// read once a launch rather than once a step or a stock, and every step of
// the launch uses that one version whatever another program does to the file
// meanwhile.  It is read again whenever the file's stamp changes (see
// InputStamp), so a missing file, or one the program itself rewrote, reads
// exactly as a fresh read would; and at the start of each launch.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/files.h"

// The number of the launch the kept readings belong to; a reading kept under
// another number is read afresh.
inline unsigned long KeptInputsLaunch = 0;

// A new launch: every input is read afresh when a step next needs it.
inline void ForgetKeptInputs() { ++KeptInputsLaunch; }

template <class T>
class KeptInput {
public:
    // `read` takes what is used from the file at a drive-letter path.
    explicit KeptInput(T (*read)(const std::string& dosPath)) : read_(read) {}

    const T& Get(const std::string& dosPath) {
        const unsigned long stamp = InputStamp(dosPath);
        auto it = kept_.find(dosPath);
        if (it == kept_.end() || it->second.stamp != stamp || it->second.launch != KeptInputsLaunch)
            it = kept_.insert_or_assign(dosPath, Entry{stamp, KeptInputsLaunch, read_(dosPath)}).first;
        return it->second.value;
    }

private:
    struct Entry {
        unsigned long stamp;
        unsigned long launch;
        T value;
    };
    T (*read_)(const std::string&);
    std::unordered_map<std::string, Entry> kept_;
};
