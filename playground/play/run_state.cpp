/*
 * Reads a run object's fields through its movement's description. Both functions walk
 * movement->state in order, so name i belongs to value i, and both give an empty list without a
 * description.
 */
#include "run_state.h"

#include "run_state_field.h"

std::vector<std::string> stateNames(const MovementDescription* movement) {
  std::vector<std::string> names;
  if (movement) {
    for (const StateField& field : movement->state) names.push_back(field.name);
  }
  return names;
}

nlohmann::json stateOf(const MovementDescription* movement, const CRunMvt* run) {
  nlohmann::json values = nlohmann::json::array();
  if (!movement) return values;
  for (const StateField& field : movement->state) {
    const double value = readStateField(run, field);
    // A double holds every int32_t exactly; the cast back makes the JSON show 3 and not 3.0.
    if (field.type == StateType::Int32) values.push_back(static_cast<int32_t>(value));
    else values.push_back(value);
  }
  return values;
}
