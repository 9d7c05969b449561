#pragma once
// The Wallhugger's run object state as readers outside the plug-in find it; run_movement.h asserts each field.

#include <cstdint>

#include "run_state_field.h"

namespace wallhugger_state {

constexpr RunStateField<int32_t> kAttached{8};
constexpr RunStateField<int32_t> kRotation{12};

}  // namespace wallhugger_state
