// The files the signal steps write in the stock folder, taken from each
// step's own names.  Only the signals area includes this header.
#pragma once

#include "shared/result_files.h"

void AddStatusRecordFiles(FileNames& names);
void AddSignalRecordFiles(FileNames& names);
void AddRsiExtremeListFiles(FileNames& names);
