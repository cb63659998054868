// The check that no stock's history file ("<symbol>.txt") is also a file the
// program writes, appends or deletes in the stock folder.  The result names
// come from the tables of the steps that write them.
#include <set>
#include <string>

#include "flags/flags.h"
#include "platform/window.h"
#include "ranking/ranking.h"
#include "rules/rules.h"
#include "platform/files.h"
#include "run/run.h"
#include "shared/master_list.h"
#include "signals/signals.h"

FileNames ResultFileNames() {
    FileNames names;
    for (void (*add)(FileNames&) : {AddClearedFiles, AddReaderFiles, AddDateStampFiles, AddFlagResultFiles,
                                    AddSignalResultFiles, AddBestRuleFiles, AddRuleTableFiles, AddRankingResultFiles})
        add(names);
    return names;
}

void CheckStockFileNames() {
    static MasterSymbols symbols;
    const double count = ReadMasterSymbols(symbols);
    std::set<std::string> results;
    for (const std::string& name : ResultFileNames()) results.insert(FoldCase(name));
    for (int i = 1; i <= count; ++i) {
        const std::string& symbol = symbols[static_cast<size_t>(i)];
        // A symbol that is no plain file name reads no history.
        if (!IsPlainSymbol(symbol)) continue;
        const std::string stockFile = symbol + ".txt";
        if (results.count(FoldCase(stockFile))) {
            EndAtBox("ERROR - Stock file " + stockFile + " has the name of a result file; rename the stock.");
        }
    }
}
