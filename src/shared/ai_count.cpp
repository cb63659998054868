/*
 * Counts how many of the current stock's newest days have Ip21 above 0.
 */
#include "shared/ai_count.h"

#include "shared/shared_data.h"

Value CountPositiveIp21(int days) {
    const int n = S.DayCount;
    Value count;
    for (int d = n - days + 1; d <= n; ++d)
        if (S.Ip21[d] > 0) count = count + 1;
    return count;
}
