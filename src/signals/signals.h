// Buy/sell signals: the status record and the signal dispatcher.
#pragma once

void WriteStatusRecord();
void RunSignalScans();
