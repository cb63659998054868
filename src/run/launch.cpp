// The launch: choose the one stock data folder this launch processes (a
// single-folder request, else the next folder of the folder list after the
// counter, else the fallback folder of the settings file), stop with "done"
// when the list is used up, clear the folder's previous results, run it, and
// end or stay idle as the mode requires.  And the Stop button.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/window.h"
#include "run/launch_life.h"
#include "run/run.h"
#include "shared/fields.h"
#include "shared/kept_input.h"
#include "shared/master_list.h"
#include "shared/numtext.h"
#include "shared/shared_data.h"

namespace {

const char* const kRequestFile = "c:\\halvoran\\which.txt";
const char* const kFolderListFile = "C:\\halvoran\\folders.txt";
const char* const kFallbackIniFile = "c:\\windows\\halvcomm.ini";

const char* const kEnded = "RANKING/FLAGGING HAS BEEN ENDED.";
const char* const kDone = "RANKING/FLAGGING DONE.";

// The window's own folder table: the entries of the folder list, or the one
// folder of a request or of the fallback.
std::array<std::string, 101> FolderTable;
int FolderCount = 0;

// The first field of a file, empty when the file is missing or empty.
std::string FirstField(const std::string& path) {
    FieldReader in(path);
    return in.Next().value_or("");
}

void UseOneFolder(const std::string& folder) {
    S.SingleFolder = folder;
    FolderCount = 1;
    FolderTable[1] = folder;
    S.StockFolder = folder;
    SetStatus(3, "This is program will run against stocks only in " + folder);
}

// The folder list: up to 100 entries, each beginning "c:\" or "C:\".
void ReadFolderList() {
    FieldReader in(kFolderListFile);
    FolderCount = 0;
    while (FolderCount < 100 && !in.AtEnd()) {
        const std::string entry = *in.Next();
        FolderTable[++FolderCount] = entry;
        const std::string prefix = entry.substr(0, 3);
        if (prefix != "c:\\" && prefix != "C:\\")
            EndAtBox("ERROR - Please place 'C:\\' ahead of folders' names in file c:\\halvoran\\folders.txt.");
    }
}

// The fallback folder: the settings file's second field less its first 16
// characters.  Its master list must count at least 31 stocks; false when the
// launch stops here and the window stays idle.
bool ChooseFallbackFolder() {
    FieldReader ini(kFallbackIniFile);
    ini.Next();
    const std::string second = ini.Next().value_or("");
    UseOneFolder(second.size() > 16 ? second.substr(16) : "");
    // The launch's one reading of the master list, which the folder's run uses too.
    const std::optional<double> count = MasterListCount();
    if (!count) EndAtBox("ERROR - THE ASSUMED DIRECTORY IS NOT A ZAREL DIRECTORY.");
    S.StockCount = *count;
    S.StockCountCopy = *count;
    if (S.StockCount < 31) {
        // The launch stops here: nobody waiting on the box holds up the next one.
        TheLaunch().LetGo();
        MsgBox("ERROR - your assumed ZAREL directory does not contain the required 31 symbols for ranking and "
               "flagging.");
        return false;
    }
    return true;
}

}  // namespace

namespace Form1 {

void Form_Load() {
    // Every input of the drives is read afresh, once for this launch.
    ForgetKeptInputs();
    SetStatus(1, "");
    SetStatus(2, "");
    S.StockIndex = 0;
    S.OptimizedCount = 0;

    const std::string request = FirstField(kRequestFile);
    const bool singleRequest = request.substr(0, 3) == "C:\\";
    if (singleRequest) {
        TheLaunch().ServeRequest();
        UseOneFolder(request);
        S.FolderIndex = 1;
    } else {
        // The counter holds the position of the folder last finished; a
        // negative or fractional value counts as its whole part, at least 0.
        S.FolderIndex = Int(std::max(LeadingNumber(FirstField(kCounterFile)), 0.0)) + 1;
        ReadFolderList();
        if (FolderCount > 0) {
            S.SingleFolder.clear();
            SetStatus(3, "This is program will be run against " + Str(FolderCount) + " directory entries.");
        } else if (!ChooseFallbackFolder()) {
            return;
        }
    }

    if (S.FolderIndex > FolderCount) {
        DeleteFile(kCounterFile);
        EndAtBox(kDone);
    }

    const std::string folder = FolderTable[static_cast<size_t>(S.FolderIndex)];
    DoEvents();
    SetStatus(4, "Using " + folder);
    S.StockFolder = folder;
    // A folder that is not there is reported before any file is touched, so
    // the counter does not claim it done.
    if (!IsDirectory(S.StockFolder)) EndAtBox("ERROR - Cannot find folder " + folder + ".");
    CheckStockFileNames();

    ClearPreviousResults();
    S.OptimizedCount = 0;
    // The folder's run ends by storing the counter, which finishes a folder
    // of the list (or the fallback folder).
    ClearResultsAndRunFolder();
    if (!singleRequest) return;

    // The request is finished once its file is gone, and that goes last: a
    // failure on the way leaves the request for the next launch to do again,
    // never a counter that would skip a folder of the list.
    DeleteFile(kCounterFile);
    SyncWrittenFiles(S.StockFolder);  // the counter's delete on the disk before the request goes
    DeleteFile(kRequestFile);
    TheLaunch().Made(LastChange::RequestDeleted);
    EndAtBox(kDone);
}

void Command1_Click() {
    // Stop on a window left idle acts as a short launch of its own: it
    // takes the directory (refused while another launch works there), and
    // resets the cycle only if no launch has stored or deleted the counter
    // since this one let the directory go: the counter is still the file
    // version, with the bytes, that this launch left.  A failure to read or
    // delete the counter is its failure, told in an ERROR box, with status 1.
    LaunchLife& launch = TheLaunch();
    if (launch.IsLetGo()) {
        launch.Take();
        if (!launch.CounterAsLeft()) EndAtBox(kEnded);
    }
    DeleteFile(kCounterFile);
    EndAtBox(kEnded);
}

}  // namespace Form1
