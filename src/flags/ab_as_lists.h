// The AB and AS lists: four bullish (AB) and two bearish (AS) members that
// look at the newest days for the first day on which a bundle of trend,
// accumulation and relative-strength tests holds, and then list the stock
// once.  All six run one scan; they differ only in their settings.  Only the
// flags area uses this header.
#pragma once

#include <array>

// The fixed settings of one member.
struct AbAsSettings {
    const char* list;    // list file
    const char* record;  // record file
    int scanDays;        // the scan covers days N - scanDays .. N
    bool bullish;        // the sense of every comparison: at least (AB) or at most (AS)
    bool (*entry)(int d);  // the member's own entry test; nullptr for none
    bool useVolumeTest;    // Volume[d] at least 3 times the 50-day average volume of day d-1
    bool useIp21MaTest;    // IP21 against the Kovi line, and the Kovi line against the day before
    // Limits of AI/50 and AI/200 (0 switches a test off).  Bullish members need
    // counts above them; bearish members below them, or at most them when
    // `countsMayEqual`.
    double ai50Limit, ai200Limit;
    bool countsMayEqual;
    bool useMa30WkTest, useMa50Test;  // close against the average, the average against the day before
    double ip21Limit, itrsLimit;      // floors (bullish) or ceilings (bearish)
    bool useObvExtremeTest;           // OBV beyond every OBV of the 149 days before
    bool usePriceExtremeTest;         // close above every earlier high (bullish only)
};

// AB10, AB12, AB20, AB24, AS4, AS29, in the order they run; each row is
// marked with the name of its list procedure (WriteAB10List ... WriteAS29List).
extern const std::array<AbAsSettings, 6> kAbAsMembers;

// Whether day d passes every test the member's settings switch on.
bool AbAsDayQualifies(const AbAsSettings& m, int d);

// Scans the member's days in ascending order and lists the stock on the first
// day that qualifies (the record prints the newest day's values).
void WriteAbAsList(const AbAsSettings& m);
