// Buy scans that test single conditions on the newest days.
#include "signals/scans.h"

void ScanB12StrongItrsIp21() {}
void ScanB20Ma50Acceleration() {}
void ScanB3Ma50CrossUp() {}
void ScanB4Ma50Pullback() {}
void ScanB6ReversalOnVolume() {}
void ScanB7AccumulationRising() {}
void ScanB9DeepPullback() {}
void ScanB13S13Ma21Turn(int /*side*/) {}
void ScanB17Ip21Jump() {}
void ScanB15RisingMa30WkTest() {}
void ScanB16Ma21CrossesUpMa30Wk() {}
void ScanB14Ma30WkReclaim() {}
void ScanB18GapUpStrongClose() {}
void ScanB19AboveMa21Streak() {}
void ScanB21PullbackInUptrend() {}
void ScanB25HighIp21() {}
void ScanB26ItrsCrossUp() {}
void ScanB29Ma50Reclaim() {}
