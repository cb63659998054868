// Makes a drive folder for the benchmark: C:\ZAREL\BENCH with a master list of
// STOCKS symbols, DAYS trading days (weekdays only), a DJI history and one
// history per stock, all as random walks that look like daily market data,
// plus a folder list naming the folder.  The same seed gives the same bytes.
//
//   gen_bench_drive DRIVE_ROOT [STOCKS [DAYS [SEED]]]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "drive_files.h"

namespace fs = std::filesystem;

namespace {

using drive_files::Create;

// One day's bar from yesterday's close: a lognormal move, an open near the
// old close, high and low around both, and a volume that grows with the move.
struct Walk {
    std::mt19937_64 rng;
    double close, drift, vol, baseVolume;

    void WriteDays(FILE* f, int days) {
        std::normal_distribution<double> z(0.0, 1.0);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int d = 0; d < days; ++d) {
            const double move = drift + vol * z(rng);
            const double open = close * std::exp(0.3 * vol * z(rng));
            const double next = close * std::exp(move);
            const double high = std::max(open, next) * (1.0 + vol * 0.6 * u(rng));
            const double low = std::min(open, next) * (1.0 - vol * 0.6 * u(rng));
            const double volume = std::round(baseVolume * std::exp(0.4 * z(rng)) * (1.0 + 8.0 * std::fabs(move)));
            std::fprintf(f, "%.0f,%.2f,%.2f,%.2f,%.2f\r\n", volume, open, high, low, next);
            close = next;
        }
    }
};

// A symbol of 2 to 5 letters that begins with "Q": no file the program writes
// in a stock folder begins with "Q", so no history shares a result file's name.
std::string Symbol(std::mt19937_64& rng, std::set<std::string>& used) {
    std::uniform_int_distribution<int> letter(0, 25), length(2, 5);
    for (;;) {
        std::string s = "Q";
        const int n = length(rng);
        for (int k = 1; k < n; ++k) s += char('A' + letter(rng));
        if (used.insert(s).second) return s;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DRIVE_ROOT [STOCKS [DAYS [SEED]]]\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const int stocks = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int days = argc > 3 ? std::atoi(argv[3]) : 270;
    const unsigned long seed = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 20060421;
    const fs::path folder = drive_files::MakeStockFolder(root, "BENCH");
    drive_files::WriteWeekdayDates(folder, days, 2005, 8, 1);  // from Monday 1 August 2005

    std::mt19937_64 rng(seed);
    FILE* dji = Create(folder / "dji.txt");
    Walk{std::mt19937_64(rng()), 10500.0, 0.0003, 0.008, 2.0e8}.WriteDays(dji, days);
    std::fclose(dji);

    std::set<std::string> used;
    std::uniform_real_distribution<double> price(3.0, 120.0), drift(-0.001, 0.0015), vol(0.01, 0.04);
    std::uniform_real_distribution<double> volume(2.0e4, 3.0e6);
    FILE* master = Create(folder / "masterl.txt");
    std::fprintf(master, "%d\r\n", stocks);
    for (int i = 0; i < stocks; ++i) {
        const std::string symbol = Symbol(rng, used);
        std::fprintf(master, "\"%s\",\"%s Corp\",\"NYSE\",1,0,0,0,0,0\r\n", symbol.c_str(), symbol.c_str());
        FILE* history = Create(folder / (symbol + ".txt"));
        Walk{std::mt19937_64(rng()), price(rng), drift(rng), vol(rng), volume(rng)}.WriteDays(history, days);
        std::fclose(history);
    }
    std::fclose(master);
    return 0;
}
