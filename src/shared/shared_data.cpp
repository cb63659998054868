#include "shared/shared_data.h"

#include <memory>

SharedData S;

void ResetSharedData() {
    // Day series are large; rebuild in place rather than through a temporary on the stack.
    S.~SharedData();
    new (&S) SharedData();
}
