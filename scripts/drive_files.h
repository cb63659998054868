// What the drive generators write alike: files created or the generator
// ends, the folder list naming the one stock folder, and the trading dates.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace drive_files {

inline FILE* Create(const std::filesystem::path& p) {
    FILE* f = std::fopen(p.string().c_str(), "wb");
    if (!f) {
        std::perror(p.string().c_str());
        std::exit(1);
    }
    return f;
}

// Makes c\ZAREL\<name> below `root` and a folder list naming it; gives the folder.
inline std::filesystem::path MakeStockFolder(const std::filesystem::path& root, const std::string& name) {
    const std::filesystem::path folder = root / "c" / "ZAREL" / name;
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(root / "c" / "halvoran");
    FILE* list = Create(root / "c" / "halvoran" / "folders.txt");
    std::fprintf(list, "C:\\ZAREL\\%s\r\n", name.c_str());
    std::fclose(list);
    return folder;
}

// "dates.txt": `days` weekdays from the Monday `month`/`day`/`year`, as month,
// day, two-digit year.
inline void WriteWeekdayDates(const std::filesystem::path& folder, int days, int year, int month, int day) {
    static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    FILE* dates = Create(folder / "dates.txt");
    int y = year, m = month, d = day, weekday = 0;  // 0 = Monday
    for (int written = 0; written < days;) {
        if (weekday < 5) {
            std::fprintf(dates, "%d,%d,%02d\r\n", m, d, y % 100);
            ++written;
        }
        weekday = (weekday + 1) % 7;
        const int inMonth = kMonthDays[m - 1] + (m == 2 && y % 4 == 0 ? 1 : 0);
        if (++d > inMonth) {
            d = 1;
            if (++m > 12) m = 1, ++y;
        }
    }
    std::fclose(dates);
}

}  // namespace drive_files
