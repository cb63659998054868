// Makes the coverage drive: C:\ZAREL\COVER, a stock folder whose histories are
// shaped so that the flag lists, the signal scans, the rules and the rankings
// all have stocks to write, plus a folder list naming it.
//
// Each history is a window of a longer price path built from stretches of one
// kind (steady rises and falls, climbs, crashes, sideways drift, flat runs of
// one close, exact 4 % and 10 % moves, gaps, volume bursts).  One path gives
// several stocks whose windows end six days apart, so the six most recent days
// that the signal scans report slide along the whole tail of the path.  Some
// paths keep their prices on whole and half dollars, some stay under 2 dollars,
// and a few are quoted in eighths of a dollar, as older histories are.
// Shaped stocks end on a round level or a record move, and the user's order
// files hold orders at, above and under some stocks' last close.  The market
// index drifts sideways.
//
// Every number is an integer (prices in cents, or half cents) drawn from a
// fixed seed with a generator of its own, so the drive is the same bytes on
// every machine.
//
//   gen_coverage_drive DRIVE_ROOT         the drive the test pins
//   gen_coverage_drive DRIVE_ROOT PAGE    a page of the pool of windows, to pick from
//   gen_coverage_drive DRIVE_ROOT PAGE narrow
//                                         the same windows under three-letter symbols
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "drive_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDays = 270;          // the longest history a launch reads
constexpr int kWindowStep = 6;      // today and the five days before it
constexpr int kWindowsPerPath = 8;  // stocks cut from one path
constexpr int kPoolPaths = 120;     // a page of 960 windows: with the shaped stocks, at most 1000
constexpr int kWholePaths = 28;     // paths whose every window is a stock

// Windows of the later paths kept as stocks, as path * kWindowsPerPath +
// window: picked from pages of the pool (page P holds every window of the
// kPoolPaths paths from P * kPoolPaths on) where a list or signal the whole
// paths leave empty has a stock, or where a slip in a condition (an offset
// day, an operator at equality) changes a list the whole paths do not change.
constexpr int kPicked[] = {242, 287, 299, 315, 316, 330, 488, 560, 774, 846, 966, 970, 973, 974, 984, 988, 990, 1001,
                           1008, 1009, 1022, 1029, 1042, 1043, 1060, 1061, 1069, 1080, 1086, 1087, 1092, 1093, 1105,
                           1110, 1111, 1116, 1119, 1125, 1130, 1158, 1160, 1161, 1163, 1185, 1208, 1220, 1229, 1268,
                           1307, 1308, 1321, 1322, 1352, 1454, 1487, 1548, 1740, 1801, 1850, 2157, 2425, 2469, 3012,
                           3032, 3198, 3278, 3434, 3805, 3816, 3836,
                           // Signal scans and rules: windows whose newest six days sit at the edge of a scan's
                           // term or limit (B8: a new closing low with %D within a point of its 30-day low;
                           // B3, B4 and B6: a strength, range or volume term that alone keeps a day out;
                           // 1208 is listed above).
                           2906, 371, 590, 2362, 3158, 3241, 3242,
                           // Signal scans and rules, further: one window for one or more slips of a term
                           // or limit (a scan's, or a rule's through the stock's best rule) that changed
                           // no pinned output before and changes the window's own lines.
                           962, 1034, 1058, 1071, 1072, 1081, 1103, 1109, 1147, 1174, 1209, 1218, 1237, 1269, 1354,
                           1360, 1403, 1441, 1449, 1458, 1480, 1489, 1497, 1510, 1572, 1611, 1646, 1656, 1674, 1694,
                           1703, 1735, 1764, 1788, 1841, 1867, 1885, 1930, 1932, 1934, 1951, 1967, 1994, 2005, 2010,
                           2011, 2099, 2122, 2138, 2171, 2177, 2188, 2194, 2195, 2200, 2209, 2250, 2266, 2302, 2352,
                           2401, 2473, 2498, 2510, 2607, 2654, 2668, 2671, 2869, 2871, 2896, 2913, 2941, 3006, 3016,
                           3018, 3116, 3154, 3243, 3373, 3463, 3505, 3508, 3518, 3519, 3689, 3694, 3771, 3781, 3848,
                           3864, 3896, 4047, 4098, 4136, 4316, 4445, 4507, 4525, 4537, 4592, 4850, 4885, 5208, 5248,
                           5272, 5473, 5490, 5659, 5706, 5810, 6104, 6219, 6270, 6392, 6454, 6653};
// Windows of the pool kept a second time under a three-letter symbol, as
// path * kWindowsPerPath + window, and written after every other stock: a
// symbol of fewer than four characters gives the signal scans the narrow
// bands (-0.08 and +0.08, where a pool symbol has -0.88 and +0.12), so a
// limit on the lower band (B2, B6, B7, B9) or on the narrow upper band has a
// stock at it.  Picked from pages of the pool written with three-letter
// symbols (the generator's PAGE narrow).
constexpr int kNarrowBandPicked[] = {1090, 1382, 1430, 1609, 2031, 2165, 2393, 2545, 2929, 3331, 3688, 4663};
constexpr std::uint64_t kSeed = 20061103;

// Paths quoted in eighths and the windows of them kept as stocks, as path *
// kWindowsPerPath + window (no page of the pool holds them: list them all here
// to pick from).
constexpr int kEighthPaths = 2;
constexpr int kEighthPicked[] = {2, 5, 7, 8, 9, 10, 12};

// splitmix64: the same sequence from the same seed everywhere.
struct Draw {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number from lo to hi, both included.
    std::int64_t Between(std::int64_t lo, std::int64_t hi) {
        return lo + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool OneIn(std::int64_t n) { return Between(1, n) == 1; }
};

struct Bar {
    std::int64_t volume, open, high, low, close;  // prices in cents (half cents on a path quoted in eighths)
};

enum Kind {
    kRise, kFall, kClimb, kCrash, kSideways, kFlat, kRoundMoves, kGaps,
    kAccumulation,  // rising closes at the day's high on growing volume
    kDistribution,  // falling closes at the day's low
    kGapRun,        // every day opens over yesterday's high
    kKinds
};

// How prices are kept: cents, whole and half dollars, or pennies under 2
// dollars (the pool's paths take these three in turn); or eighths of a dollar,
// as older histories are quoted, kept in half cents.
enum Style { kCents, kCoarse, kPenny, kEighths };
constexpr int kPoolStyles = 3;

// A price unit in tenths of a cent.
std::int64_t MillsPerUnit(Style style) { return style == kEighths ? 5 : 10; }

struct Path {
    Draw draw;
    Style style;
    std::int64_t close, baseVolume;
    std::vector<Bar> bars;

    std::int64_t Grid(std::int64_t cents) const {
        if (style == kCoarse) cents = std::max(std::int64_t{50}, (cents + 25) / 50 * 50);
        if (style == kPenny) cents = std::clamp(cents, std::int64_t{5}, std::int64_t{199});
        if (style == kEighths) cents = std::max(std::int64_t{25}, (cents + 12) / 25 * 25);
        return std::max(std::int64_t{1}, cents);
    }
    // The close after a move of `bp` hundredths of a percent, rounded to the cent.
    static std::int64_t Moved(std::int64_t close, std::int64_t bp) { return (close * (10000 + bp) + 5000) / 10000; }

    void Day(Kind kind) {
        std::int64_t bp = 0, volumePct = draw.Between(50, 150);
        std::int64_t openBp = draw.Between(-40, 40), spread = draw.Between(0, 150);
        switch (kind) {
            case kRise: bp = 35 + draw.Between(-150, 150); break;
            case kFall: bp = -35 + draw.Between(-150, 150); break;
            case kClimb: bp = 120 + draw.Between(-200, 200), volumePct += 60; break;
            case kCrash: bp = -160 + draw.Between(-250, 250), volumePct += 120; break;
            case kSideways: bp = draw.Between(-90, 90); break;
            case kFlat: bp = 0, openBp = 0, spread = draw.OneIn(2) ? 0 : 30, volumePct = 100; break;
            case kRoundMoves: {
                static const std::int64_t kMoves[] = {0, 400, -400, 1000, -1000, 400, -400, 0};
                bp = kMoves[draw.Between(0, 7)], openBp = 0;
                if (bp == 1000 || bp == -1000) volumePct *= 4;
                break;
            }
            case kGaps: {
                const std::int64_t gap = draw.OneIn(2) ? 300 : -300;
                openBp = gap + draw.Between(-50, 50);
                bp = gap + draw.Between(-200, 200);
                volumePct *= 3;
                break;
            }
            case kAccumulation: bp = 80 + draw.Between(-60, 120), openBp = -spread, volumePct += 80; break;
            case kDistribution: bp = -80 + draw.Between(-120, 60), openBp = spread, volumePct += 80; break;
            case kGapRun: openBp = 2 * spread + 20, bp = openBp + draw.Between(0, 100); break;
            default: break;
        }
        if (draw.OneIn(25)) volumePct *= 5;  // a burst of trading on a quiet day
        const std::int64_t prev = close;
        close = Grid(Moved(prev, bp));
        const std::int64_t open = Grid(Moved(prev, openBp));
        const std::int64_t high = Grid(Moved(std::max(open, close), spread));
        std::int64_t low = Grid(Moved(std::min(open, close), -spread));
        if (low > std::min(open, close)) low = std::min(open, close);
        const Bar bar{baseVolume * volumePct / 100, open, std::max(high, std::max(open, close)), low, close};
        bars.push_back(bar);
        if (kind == kAccumulation) bars.back().high = std::max(open, close);
        if (kind == kDistribution) bars.back().low = std::min(open, close);
    }

    void Build(int days) {
        while (static_cast<int>(bars.size()) < days) {
            const Kind kind = static_cast<Kind>(draw.Between(0, kKinds - 1));
            const std::int64_t length = kind == kFlat ? draw.Between(3, 12) : draw.Between(5, 45);
            for (std::int64_t d = 0; d < length && static_cast<int>(bars.size()) < days; ++d) Day(kind);
        }
    }
};

// A stock that drifts inside a band of closes with narrow days, then closes
// today at a given price (or by a given move, in hundredths of a percent)
// on a wide day: a first close over or under a round level, a record move.
struct Shaped {
    std::int64_t low, high;  // the band, in cents
    std::int64_t lastClose;  // today's close in cents, or 0 for `lastMove`
    std::int64_t lastMove;
    // Steady buying: every day before today opens at its low and closes at its
    // high on a volume that grows day by day, light when the close is down.
    bool closesAtHigh = false;
    std::int64_t yesterday = 0;  // yesterday's close in cents, when not in the band
};

const Shaped kShaped[] = {
    {1500, 1980, 2050, 0},   {1500, 1980, 2000, 0},   // first close over 20, and one at 20
    {3000, 3960, 4100, 0},   {3000, 3960, 4000, 0},   // over 40, and at 40
    {7000, 9900, 10200, 0},  {7000, 9900, 10000, 0},  // over 100, and at 100
    {2050, 2600, 1990, 0},   {2050, 2600, 2000, 0},   // first close under 20, and at 20
    {920, 1200, 900, 0},     {920, 1200, 800, 0},     // down to 9 and to 8
    {920, 1200, 799, 0},     {900, 1200, 900, 0},     // under 8, and 9 after a close at 9
    {2000, 2400, 0, 1000},   {2000, 2400, 0, 500},    // a record day up 10 %, and 5 %
    {2000, 2400, 0, -1000},  {2000, 2400, 0, -1500},  // a record day down 10 %, and 15 %
    {2000, 2400, 0, -500},   {2000, 2400, 0, 400},    // down 5 %, up 4 %
    {2000, 2400, 0, -4000},                           // a fall to a new low of relative strength
    {2000, 2400, 2600, 0, true},                      // a break-out on volume after steady buying
    {2000, 2400, 2600, 0, true, 1900},                // the same from a dip under the 50-day average
    {2000, 2400, 0, -2000, true},                     // a fall while the buying goes on
    {2000, 2400, 2400, 0, true, 2500},                // a close 4 % under the highest high
    {1500, 1980, 2001, 0, false, 1999},               // from a cent under 20 to a cent over
    {3000, 3960, 4001, 0, false, 3999},               // the same at 40
    {7000, 9900, 10001, 0, false, 9999},              // and at 100
};

void BuildShaped(Path& path, const Shaped& shape, int days) {
    path.close = (shape.low + shape.high) / 2 / 20 * 20;
    const std::int64_t top = shape.closesAtHigh ? 0 : 1;  // the high's distance over the close, in spreads
    std::int64_t volume = path.baseVolume;
    for (int d = 1; d < days; ++d) {
        std::int64_t next = Path::Moved(path.close, path.draw.Between(-60, 60));
        if (next < shape.low || next > shape.high) next = (shape.low + shape.high) / 2;
        if (d == days - 1 && shape.yesterday) next = shape.yesterday;
        const std::int64_t before = path.close;
        // A 5 % move of a close on 20 cents is whole cents; yesterday's given close is kept to the cent.
        path.close = d == days - 1 && shape.yesterday ? next : (next + 10) / 20 * 20;
        // A day's range under 1/8 dollar counts no accumulation: the buying days are wider.
        const std::int64_t spread = path.close / (shape.closesAtHigh ? 80 : 200);
        std::int64_t volumePct = path.draw.Between(80, 120);
        if (shape.closesAtHigh) volumePct = volumePct * (50 + d) / 100 / (path.close < before ? 3 : 1);
        volume = path.baseVolume * volumePct / 100;
        const std::int64_t open = shape.closesAtHigh ? path.close - spread : path.close;  // buying opens at the low
        path.bars.push_back({volume, open, path.close + top * spread, path.close - spread, path.close});
    }
    const std::int64_t last = shape.lastClose ? shape.lastClose : Path::Moved(path.close, shape.lastMove);
    const std::int64_t wide = std::max(path.close, last) / 8;
    path.bars.push_back({std::max(path.baseVolume * 3, volume * 4), path.close, std::max(path.close, last) + wide,
                         std::min(path.close, last) - wide, last});
    path.close = last;
}

using drive_files::Create;

// Dollars with two decimals, or three for an eighth ("20.125").
std::string Price(std::int64_t mills) {
    char text[32];
    if (mills % 10 != 0)
        std::snprintf(text, sizeof text, "%" PRId64 ".%03" PRId64, mills / 1000, mills % 1000);
    else
        std::snprintf(text, sizeof text, "%" PRId64 ".%02" PRId64, mills / 1000, mills % 1000 / 10);
    return text;
}

void WriteBars(const fs::path& file, const Path& path, size_t first, size_t count) {
    const std::int64_t mills = MillsPerUnit(path.style);
    FILE* f = Create(file);
    for (size_t d = first; d < first + count; ++d) {
        const Bar& b = path.bars[d];
        std::fprintf(f, "%" PRId64 ",%s,%s,%s,%s\r\n", b.volume, Price(b.open * mills).c_str(),
                     Price(b.high * mills).c_str(), Price(b.low * mills).c_str(), Price(b.close * mills).c_str());
    }
    std::fclose(f);
}

// The symbols, all beginning with "Q" (no file the program writes in a stock
// folder does): a window of the pool, "Q" and three letters from its number;
// a stock of a group ("S" shaped, "E" quoted in eighths, "W" a window kept
// with the narrow bands), "Q", the group's letter and one letter from its
// number in the group.
std::string Symbol(int i) {
    std::string s = "Q";
    for (int k = 0, n = i; k < 3; ++k, n /= 26) s += char('A' + n % 26);
    return s;
}

std::string GroupSymbol(char group, int i) { return std::string("Q") + group + char('A' + i); }

// A window of a pool page written with the narrow bands: "Q" and two digits
// or letters from its place in the page (no group's letter comes first: the
// 960 places give the first of them no further than "Q").
std::string PageNarrowSymbol(int place) {
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return std::string("Q") + kDigits[place / 36] + kDigits[place % 36];
}

}  // namespace

int main(int argc, char** argv) {
    const bool narrowPage = argc == 4 && std::string(argv[3]) == "narrow";
    if (argc < 2 || argc > 4 || (argc == 4 && !narrowPage)) {
        std::fprintf(stderr, "usage: %s DRIVE_ROOT [PAGE [narrow]]\n", argv[0]);
        return 2;
    }
    const int page = argc >= 3 ? std::atoi(argv[2]) : -1;
    const fs::path root = argv[1];
    const fs::path folder = drive_files::MakeStockFolder(root, "COVER");
    drive_files::WriteWeekdayDates(folder, kDays, 2005, 10, 3);  // from Monday 3 October 2005

    Draw draw{kSeed};
    Path dji{Draw{draw.Next()}, kCents, 1050000, 200000000, {}};
    // The market drifts sideways: the stocks' own stretches give the relative strength.
    while (static_cast<int>(dji.bars.size()) < kDays) dji.Day(kSideways);
    WriteBars(folder / "dji.txt", dji, 0, kDays);

    std::vector<std::string> symbols;
    std::vector<std::int64_t> lastCloses;  // in tenths of a cent
    // The paths draw from a stream of their own: more of them change no other stock.
    Draw paths{draw.Next()};
    const auto picked = [](const auto& windows, int window) {
        return std::find(std::begin(windows), std::end(windows), window) != std::end(windows);
    };
    const auto kept = [&](int p, int window) {
        if (page >= 0) return p >= page * kPoolPaths;
        return p < kWholePaths || picked(kPicked, window);
    };
    const int lastPicked = std::max(*std::max_element(std::begin(kPicked), std::end(kPicked)),
                                    *std::max_element(std::begin(kNarrowBandPicked), std::end(kNarrowBandPicked)));
    const int pathCount = page >= 0 ? (page + 1) * kPoolPaths : std::max(kWholePaths, lastPicked / kWindowsPerPath + 1);
    std::vector<std::pair<Path, int>> narrowBand;  // the windows kept with the narrow bands: path and window
    for (int p = 0; p < pathCount; ++p) {
        const Style style = static_cast<Style>(p % kPoolStyles);
        const std::int64_t start = style == kPenny ? paths.Between(60, 190) : paths.Between(500, 9000);
        Path path{Draw{paths.Next()}, style, 0, paths.Between(20, 3000) * 1000, {}};
        path.close = path.Grid(start);
        const int length = kDays + kWindowStep * (kWindowsPerPath - 1);
        path.Build(length);
        for (int w = 0; w < kWindowsPerPath; ++w) {
            const int window = p * kWindowsPerPath + w;
            if (page < 0 && picked(kNarrowBandPicked, window)) narrowBand.emplace_back(path, w);
            if (!kept(p, window)) continue;
            const size_t end = static_cast<size_t>(kDays + kWindowStep * w);
            symbols.push_back(narrowPage ? PageNarrowSymbol(window - page * kPoolPaths * kWindowsPerPath) : Symbol(window));
            WriteBars(folder / (symbols.back() + ".txt"), path, end - kDays, kDays);
            lastCloses.push_back(path.bars[end - 1].close * MillsPerUnit(style));
        }
    }

    for (const Shaped& shape : kShaped) {
        Path path{Draw{draw.Next()}, kCents, 0, 500000, {}};
        BuildShaped(path, shape, kDays);
        symbols.push_back(GroupSymbol('S', static_cast<int>(&shape - kShaped)));
        WriteBars(folder / (symbols.back() + ".txt"), path, 0, kDays);
        lastCloses.push_back(path.close * MillsPerUnit(path.style));
    }

    // Paths quoted in eighths, from a stream of their own: a day's range of
    // exactly 1/8 dollar, a gap of exactly 1/8 between a close and the next open.
    Draw eighths{kSeed + 8};
    for (int p = 0; page < 0 && p < kEighthPaths; ++p) {
        Path path{Draw{eighths.Next()}, kEighths, 0, eighths.Between(20, 3000) * 1000, {}};
        path.close = path.Grid(eighths.Between(1000, 6000));
        path.Build(kDays + kWindowStep * (kWindowsPerPath - 1));
        for (int w = 0; w < kWindowsPerPath; ++w) {
            const int window = p * kWindowsPerPath + w;
            if (std::find(std::begin(kEighthPicked), std::end(kEighthPicked), window) == std::end(kEighthPicked)) continue;
            const size_t end = static_cast<size_t>(kDays + kWindowStep * w);
            symbols.push_back(GroupSymbol('E', window));
            WriteBars(folder / (symbols.back() + ".txt"), path, end - kDays, kDays);
            lastCloses.push_back(path.bars[end - 1].close * MillsPerUnit(kEighths));
        }
    }

    // The windows with the narrow bands, in the order of their numbers.
    for (size_t i = 0; i < narrowBand.size(); ++i) {
        const auto& [path, w] = narrowBand[i];
        const size_t end = static_cast<size_t>(kDays + kWindowStep * w);
        symbols.push_back(GroupSymbol('W', static_cast<int>(i)));
        WriteBars(folder / (symbols.back() + ".txt"), path, end - kDays, kDays);
        lastCloses.push_back(path.bars[end - 1].close * MillsPerUnit(path.style));
    }

    // The user's orders: for every tenth stock, one of each kind at today's
    // close, one a cent away on either side.
    static const char* const kOrderFiles[] = {"limitbuy.par", "buystop.par", "limitsel.par", "sellstop.par"};
    for (const char* name : kOrderFiles) {
        FILE* orders = Create(folder / name);
        for (size_t i = 0; i < symbols.size(); i += 10)
            for (const std::int64_t offset : {0, -10, 10})
                std::fprintf(orders, "\"%s\",%s\r\n", symbols[i].c_str(), Price(lastCloses[i] + offset).c_str());
        std::fclose(orders);
    }

    FILE* master = Create(folder / "masterl.txt");
    std::fprintf(master, "%zu\r\n", symbols.size());
    for (const std::string& s : symbols) std::fprintf(master, "\"%s\",\"%s Corp\",\"NYSE\",1,0,0,0,0,0\r\n", s.c_str(), s.c_str());
    std::fclose(master);
    return 0;
}
