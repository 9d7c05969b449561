#pragma once
// The Wanderer's run object state as readers outside the plug-in find it; run_movement.h asserts each field.

#include <cstdint>

#include "run_state_field.h"

namespace wanderer_state {

constexpr RunStateField<double> kTimer{8};
constexpr RunStateField<int32_t> kWaiting{16};

}  // namespace wanderer_state
