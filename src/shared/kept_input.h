// What a reader takes from an input file that no step of a launch writes (a
// parameter file, the dates file), kept so that the file is read once a
// launch rather than once a stock.  It is read again whenever the file's
// stamp changes (see InputStamp), so a missing file, or one the program
// itself rewrote, reads exactly as a fresh read would.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/files.h"

template <class T>
class KeptInput {
public:
    // `read` takes what is used from the file at a drive-letter path.
    explicit KeptInput(T (*read)(const std::string& dosPath)) : read_(read) {}

    const T& Get(const std::string& dosPath) {
        const unsigned long stamp = InputStamp(dosPath);
        auto it = kept_.find(dosPath);
        if (it == kept_.end() || it->second.stamp != stamp)
            it = kept_.insert_or_assign(dosPath, Entry{stamp, read_(dosPath)}).first;
        return it->second.value;
    }

private:
    struct Entry {
        unsigned long stamp;
        T value;
    };
    T (*read_)(const std::string&);
    std::unordered_map<std::string, Entry> kept_;
};
