#include "shared/shared_data.h"

#include <memory>

SharedData S;

std::string InStockFolder(std::string_view name) {
    std::string path;
    path.reserve(S.StockFolder.size() + 1 + name.size());
    return path.append(S.StockFolder).append(1, '\\').append(name);
}

void ResetSharedData() {
    // Day series are large; rebuild in place rather than through a temporary on the stack.
    S.~SharedData();
    new (&S) SharedData();
}
