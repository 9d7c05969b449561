#pragma once
// Counts the process's heap allocations and makes chosen ones fail, for tests of the native build. Linking it
// replaces the global allocation functions of the executable and of every library it loads.

#include <cstdint>

namespace allocation_probe {

// Every allocation since the process started.
int64_t allocationCount();

// The next `successes` nothrow allocations succeed and the one after fails; then all succeed again.
void failAfter(int32_t successes);
void disarm();

}  // namespace allocation_probe
