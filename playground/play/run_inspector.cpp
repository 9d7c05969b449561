#include "run_inspector.h"

#include <cstdint>

#include "host_records.h"
#include "vaulter/run_state.h"
#include "wallhugger/run_state.h"
#include "wanderer/run_state.h"

// Each movement's fields where its run_state.h says, the same in every build of the plug-ins.

namespace {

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
    const int32_t state = readRunState(run, vaulter_state::kState);
    return {std::to_string(state) + " " + vaulterStateName(state), readRunState(run, vaulter_state::kVSpeed),
            readRunState(run, vaulter_state::kCurGravity)};
  }
  if (plugin == "Wallhugger") {
    return {readRunState(run, wallhugger_state::kAttached), readRunState(run, wallhugger_state::kRotation)};
  }
  if (plugin == "Wanderer") {
    // The movement counts a phase as waiting also while it has no speed.
    const int32_t waiting = readRunState(run, wanderer_state::kWaiting);
    return {waiting != 0 || obj.speed == 0 ? "waiting" : "moving", waiting, readRunState(run, wanderer_state::kTimer)};
  }
  return nlohmann::json::array();
}
