// The date texts shared by the two key-value files: the newest day's month,
// day and year as two digits each ("04", "21" and "06" for 21 April 2006).
// They name the key-value file and head both files at the folder's first stock.
#pragma once

#include <string>

#include "shared/textout.h"

struct KeyValueDate {
    std::string month, day, year;
};

// The two-digit texts of day N of the current stock.
KeyValueDate NewestKeyValueDate();
// The 3-line date header: month, day and year, each alone on its line.
void WriteKeyValueDateHeader(TextOut& out, const KeyValueDate& date);
