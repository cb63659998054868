// The clearing of a folder's previous results: the list, record and value
// files are only ever appended to, so each run first deletes what the last
// one left, in two passes: one from the launch, one at the start of the
// folder run.  Each deletion family deletes a fixed table of names in the
// stock folder; a file that is missing is passed over, one that cannot be
// deleted ends the program.  Names ignore case, so every spelling of a name
// goes.
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "run/run.h"
#include "shared/shared_data.h"

namespace {

using Names = std::initializer_list<const char*>;

// Where the names of a clearing procedure go: deleted in the stock folder,
// or added to this list while the names of the result files are gathered.
FileNames* gGathered = nullptr;

// One name of a clearing procedure, deleted or gathered (see gGathered).
void ClearOrGather(const std::string& name) {
    // While AddClearedFiles has pointed gGathered at a list, a name is only recorded and no file
    // is touched. Otherwise, with the pointer null, the name is deleted in the stock folder.
    if (gGathered) {
        gGathered->push_back(name);
    } else {
        DeleteFile(InStockFolder(name));
    }
}

// Clears each name with the first extension, then each with the second.
void ClearTable(const Names& names, std::initializer_list<const char*> extensions) {
    // The outer loop runs over extensions, so every name gets the first extension before any gets
    // the second. For example, {"AB10","AS4"} with {".txt",".res"} yields AB10.txt, AS4.txt,
    // AB10.res, AS4.res, and a gathered list keeps that order.
    for (const char* ext : extensions)
        for (const char* name : names) ClearOrGather(std::string(name) + ext);
}

// Each name is taken exactly as written, extension included, unlike ClearTable, which appends one.
void ClearNames(const Names& fileNames) {
    for (const char* name : fileNames) ClearOrGather(name);
}

// The bases carry no extension, and DeleteRelativeStrengthFiles adds ".res" and then ".txt" to
// each. The mixed letter case does not matter, since deletion ignores case.
const Names kRelativeStrength = {
    "relstr1",  "relstr2",  "relstr3",  "relstr4",  "relstr5",  "relstr6",  "relstr7",  "relstr8",
    "relstr9",  "relstr10", "relstrar", "relstrbf", "relstrup", "relstrdn", "ITRSNH",   "ITRSNL",
    "ST20KU15", "ST20KA85", "ABCLUSTR", "BECLUSTR", "OBIPANCB", "OBIPANCS", "ST5KUP",   "ST5KOV20",
    "ST5KOVPD", "ST5PDUP",  "ST5POV20", "ST5KUNPD", "ST5KUN80", "ST5KDOWN", "ST5PDDN",  "ST5PUN80"};

// These bases are cleared together with "optimum.bst", the best-rule file, in one family.
const Names kBreakout = {"bop1",     "bop2",     "bop3",     "bop4",     "bdop1",    "bdop2",    "bdop3",
                         "bdop4",    "st5kup",   "st5kdown", "st5kov20", "st5kun80", "st5kovpd", "st5kunpd",
                         "st5pdup",  "st5pddn",  "st5pov20", "st5pun80", "st5ptuup", "st5ptdow", "bohv",
                         "fb12",     "arop21ma", "bfop21ma", "op21bull", "op21bear", "coiled",   "AIBULG21",
                         "AIBULG50"};

const Names kTrend = {"PBHIGH",   "STRONG",   "BUY-1",    "BUY-1A",   "BUY-2",    "BUY-3",     "BUY-7",
                      "HIGHAI",   "STOCHBUY", "STOCHSL",  "BEARISH8", "BEARISH9", "BEAR1",     "BEAR2",
                      "BEAR3",    "BEAR4",    "BEAR5",    "AMDBEAR",  "UP30",     "DOWN30",    "UP200",
                      "DOWN200",  "PBACK30R", "PBACK30F", "ITRSPOS",  "ITRSNEG",  "ITRSA30",   "ITRSB30",
                      "IP21PNC",  "IP21NNC",  "PTRATEUP", "PTRATEDN", "3MAUP",    "3MADN",     "ATFALL50",
                      "ATRISE50", "CLATLOWS", "CLATHIGHS", "UPGAP",   "DOWNGAP"};

const Names kPriceMove = {"fresh40",  "fresh100", "fresh20", "dropto19", "dropto9", "doubler",
                          "halfer",   "leaper",   "stumbler", "pbr21da", "pbf21da", "pbr50da",
                          "pbf50da",  "pbr30wk",  "pbf30wk",  "pbr200d", "pbf200d"};

const Names kNewHigh = {"newhigh", "newlow",   "nhobvok",  "nlobvok",  "nhconf",   "nlconf",
                        "nhobvnc", "nlobvnc",  "speciala", "specialb", "fallopen", "fallclos",
                        "pbf50da", "pbf21da",  "streakdn", "streakup", "IPov60"};

const Names kAverage = {"ip21ov25", "ip21un25", "ip21ov20", "ip21un20", "koviup",   "kovidn",   "ipovkovi",
                        "ipunkovi", "ipcrabko", "ipcrunko", "twentyup", "twentydn", "ov21dma",  "be21dma",
                        "crab21da", "crun21da", "fiftyup",  "fiftydn",  "ov50dma",  "un50dma",  "crab50da",
                        "crun50da", "thirtyup", "thirtydn", "ov30wkma", "un30wkma", "crab30wk", "crun30wk",
                        "twohunup", "twohundn", "ov200da",  "un200da",  "crab200d", "crun200d", "highstai",
                        "lowestai", "bullish",  "bearish",  "newhip",   "newlip",   "itrsposi", "itrsnega",
                        "ipov60"};

// The signal labels B1..B40 and S1..S40 (no leading zeros).
const std::vector<std::string>& SignalLabels() {
    // A function-local static builds the list once, on first use, with thread-safe initialisation.
    // It holds 80 labels, B1 to B40 followed by S1 to S40.
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> l;
        for (const char* side : {"B", "S"})
            for (int n = 1; n <= 40; ++n) l.push_back(side + std::to_string(n));
        return l;
    }();
    return labels;
}

// Families that remove a single fixed file use ClearNames with the full name.
void DeleteSplitAdjustFile() { ClearNames({"SPLITADJ.res"}); }
void DeleteEditStockFile() { ClearNames({"editstk.res"}); }
void DeleteMatchReportFile() { ClearNames({"matchrep.res"}); }

void DeleteRelativeStrengthFiles() { ClearTable(kRelativeStrength, {".res", ".txt"}); }

// "optimum.bst" goes first, then each breakout base with ".res", then each with ".txt".
void DeleteBreakoutAndOptimumFiles() {
    ClearNames({"optimum.bst"});
    ClearTable(kBreakout, {".res", ".txt"});
}

// These tables give ".txt" before ".res", so their gathered names come in the opposite extension
// order to most families.
void DeleteABAndASFiles() { ClearTable({"AB10", "AB12", "AB20", "AB24", "AS4", "AS29"}, {".txt", ".res"}); }

void DeleteLimitOrderFiles() { ClearTable({"limitbuy", "broutbuy", "limitsel", "bkdnsell"}, {".txt", ".res"}); }

void DeleteTrendFlagFiles() { ClearTable(kTrend, {".res", ".txt"}); }

void DeletePriceChangeFiles() {
    ClearTable({"change21", "change50", "change100", "change250", "R21vals", "R50vals", "R100vals", "R250vals",
                 "rank21"},
                {".res", ".txt"});
}

void DeletePriceMoveFiles() { ClearTable(kPriceMove, {".res", ".txt"}); }

// For each extension, the 80 labels and then ALLSIG are cleared, which makes 81 names twice, or
// 162. Then "hist" plus each label with ".txt" only adds 80 more, for 242 names in all.
void DeleteSignalFiles() {
    for (const char* ext : {".txt", ".res"}) {
        for (const std::string& label : SignalLabels()) ClearOrGather(label + ext);
        ClearOrGather(std::string("ALLSIG") + ext);
    }
    for (const std::string& label : SignalLabels()) ClearOrGather("hist" + label + ".txt");
}

void DeleteNewHighLowFiles() { ClearTable(kNewHigh, {".res", ".txt"}); }

void DeleteHighVolumeFiles() { ClearTable({"hivol250", "hivol50", "recdvol"}, {".txt", ".res"}); }

// Only the ".txt" form of these names is cleared. Since kAverage also holds newhip with ".txt", a
// gathered list receives newhip.txt twice.
void DeleteNewHipFiles() { ClearTable({"newhip", "newlip", "itrsposi", "itrsnega", "ncbuy", "ncsell"}, {".txt"}); }

// Mixes a ".txt"-only table with two full names that keep their own extensions.
void DeleteNearHighLowFiles() {
    ClearTable({"almostnh", "almostnl", "obvatnh", "obvatnl", "ipaatnh", "ipaatnl", "uppcta53", "uppctb38"},
                {".txt"});
    ClearNames({"zarel99.res", "err.rpt"});
}

void DeleteAverageAndRankFiles() {
    ClearNames({"bullish.res", "bearish.res", "ai200.res", "lowestai.res", "highstai.res", "revpower.rnk",
                 "power.rnk", "keypower.val"});
    ClearTable(kAverage, {".res", ".txt"});
}

void DeleteOpenCloseFiles() {
    ClearNames({"openup.txt", "opendown.txt", "twonh.txt", "threenh.txt", "riseopen.txt", "riseclos.txt",
                 "bothup.txt", "opennh.txt", "closenh.txt", "tttnh.txt", "ipabzero.txt", "clathigh.txt",
                 "riseopen.res", "riseclos.res", "bothup.res", "opennh.res", "closenh.res", "tttnh.res",
                 "ipabzero.res", "clathigh.res"});
}

// Maps each family's name to its function and holds every Delete function above exactly once. This
// order is the order AddClearedFiles gathers names in; it is independent of the order of the two
// clearing passes.
constexpr ClearingFamily kFamilies[] = {
    {"DeleteSplitAdjustFile", DeleteSplitAdjustFile},
    {"DeleteEditStockFile", DeleteEditStockFile},
    {"DeleteMatchReportFile", DeleteMatchReportFile},
    {"DeleteRelativeStrengthFiles", DeleteRelativeStrengthFiles},
    {"DeleteBreakoutAndOptimumFiles", DeleteBreakoutAndOptimumFiles},
    {"DeleteABAndASFiles", DeleteABAndASFiles},
    {"DeleteLimitOrderFiles", DeleteLimitOrderFiles},
    {"DeleteTrendFlagFiles", DeleteTrendFlagFiles},
    {"DeletePriceChangeFiles", DeletePriceChangeFiles},
    {"DeletePriceMoveFiles", DeletePriceMoveFiles},
    {"DeleteSignalFiles", DeleteSignalFiles},
    {"DeleteNewHighLowFiles", DeleteNewHighLowFiles},
    {"DeleteHighVolumeFiles", DeleteHighVolumeFiles},
    {"DeleteNewHipFiles", DeleteNewHipFiles},
    {"DeleteNearHighLowFiles", DeleteNearHighLowFiles},
    {"DeleteAverageAndRankFiles", DeleteAverageAndRankFiles},
    {"DeleteOpenCloseFiles", DeleteOpenCloseFiles},
};

}  // namespace

// The span views the static array, so it stays valid for the program's life.
std::span<const ClearingFamily> ClearingFamilies() { return kFamilies; }

// The launch pass runs with gGathered null, so each name is deleted. It leaves out the
// breakout-and-optimum, AB/AS and high-volume families, which the folder pass clears.
// WriteRunDateFile runs between the deletions; it is not a family, so AddClearedFiles never calls
// it.
void ClearPreviousResults() {
    DeleteRelativeStrengthFiles();
    DeleteSplitAdjustFile();
    DeleteEditStockFile();
    DeleteTrendFlagFiles();
    DeleteLimitOrderFiles();
    DeleteNearHighLowFiles();
    DeleteRelativeStrengthFiles();
    DeleteSignalFiles();
    DeleteMatchReportFile();
    DeleteNewHighLowFiles();
    DeletePriceChangeFiles();
    DeleteAverageAndRankFiles();
    DeletePriceMoveFiles();
    WriteRunDateFile();
    DeleteNewHipFiles();
    DeleteOpenCloseFiles();
}

// The folder pass leaves out the split-adjust, edit-stock, relative-strength and open/close
// families. StartStockPass is called only after every deletion and WriteRunDateFile have run.
void ClearResultsAndRunFolder() {
    DeleteNewHipFiles();
    DeleteNearHighLowFiles();
    DeleteHighVolumeFiles();
    DeleteBreakoutAndOptimumFiles();
    DeleteABAndASFiles();
    DeleteLimitOrderFiles();
    DeleteTrendFlagFiles();
    DeletePriceChangeFiles();
    DeletePriceMoveFiles();
    DeleteSignalFiles();
    DeleteNewHighLowFiles();
    WriteRunDateFile();
    DeleteMatchReportFile();
    DeleteAverageAndRankFiles();
    StartStockPass();
}

// Pointing gGathered at the list makes every family record its names instead of deleting files,
// and resetting it to null afterwards makes later clearing delete again. Only the families run
// here, so the names handled by WriteRunDateFile and StartStockPass are not gathered. A name
// cleared by two families appears twice.
void AddClearedFiles(FileNames& names) {
    gGathered = &names;
    for (const ClearingFamily& family : ClearingFamilies()) family.run();
    gGathered = nullptr;
}
