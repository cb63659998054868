// Runs one deletion family of the clearing passes on its own, found by the
// name of its procedure; a name that no family has fails the test.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "run/run.h"

inline void RunClearingFamily(std::string_view name) {
    for (const ClearingFamily& family : ClearingFamilies()) {
        if (name == family.name) return family.run();
    }
    ADD_FAILURE() << "no clearing family " << name;
}
