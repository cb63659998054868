/*
 * Collects the file names the three signal steps write into one list.
 */
#include "signals/result_files.h"

#include "signals/signals.h"

void AddSignalResultFiles(FileNames& names) {
    AddStatusRecordFiles(names);
    AddSignalRecordFiles(names);
    AddRsiExtremeListFiles(names);
}
