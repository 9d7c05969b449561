#pragma once
// The Vaulter's run object state as readers outside the plug-in find it; run_movement.h asserts each field.

#include <cstdint>

#include "run_state_field.h"

namespace vaulter_state {

constexpr RunStateField<double> kCurGravity{8};
constexpr RunStateField<double> kVSpeed{16};
constexpr RunStateField<int32_t> kState{24};  // the StateFlag bits: 0 falling, 1 on the ground, 2 jumping

}  // namespace vaulter_state
