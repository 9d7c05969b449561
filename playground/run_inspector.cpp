#include "run_inspector.h"

#include <cstdint>
#include <cstring>

#include "host_records.h"

// A run object is its vtable pointer followed by its fields in declaration order, at the same offsets in both
// builds: the Vaulter's definition, curGravity (double, 8), vSpeed (double, 16), state (int32, 24); the
// Wallhugger's definition, attached (int32, 8), rotation (int32, 12); the Wanderer's definition, timer (double, 8),
// waiting (int32, 16).

namespace {

template <typename T>
T fieldAt(const CRunMvt* run, size_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(run) + offset, sizeof value);
  return value;
}

const char* vaulterStateName(int32_t state) {
  switch (state) {
    case 0: return "falling";
    case 1: return "on the ground";
    case 2: return "jumping";
  }
  return "?";
}

}  // namespace

std::vector<std::string> stateNames(const std::string& plugin) {
  if (plugin == "Vaulter") return {"state", "vSpeed", "curGravity"};
  if (plugin == "Wallhugger") return {"attached", "rotation"};
  if (plugin == "Wanderer") return {"phase", "waiting", "timer"};
  return {};
}

nlohmann::json stateOf(const std::string& plugin, const CRunMvt* run, const HostObject& obj) {
  if (plugin == "Vaulter") {
    const int32_t state = fieldAt<int32_t>(run, 24);
    return {std::to_string(state) + " " + vaulterStateName(state), fieldAt<double>(run, 16), fieldAt<double>(run, 8)};
  }
  if (plugin == "Wallhugger") return {fieldAt<int32_t>(run, 8), fieldAt<int32_t>(run, 12)};
  if (plugin == "Wanderer") {
    // The movement counts a phase as waiting also while it has no speed.
    const int32_t waiting = fieldAt<int32_t>(run, 16);
    return {waiting != 0 || obj.speed == 0 ? "waiting" : "moving", waiting, fieldAt<double>(run, 8)};
  }
  return nlohmann::json::array();
}
