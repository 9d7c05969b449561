#pragma once
// A run object's own state, read where its movement's description says it lies, for the --data file and the
// inspector. Not part of the host's interface: the host never reads these fields. A plug-in without a description
// shows no state of its own.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "movement_description.h"

class CRunMvt;

// The names of the values stateOf gives, in order; none when `movement` is null.
std::vector<std::string> stateNames(const MovementDescription* movement);
// Each field's value: an int32_t field as an integer, a double as a number.
nlohmann::json stateOf(const MovementDescription* movement, const CRunMvt* run);
