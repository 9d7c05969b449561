#pragma once
// A viewer's peek at a run object's own state, for the replay. Not part of the host's interface: the host never
// reads these fields. A plug-in the inspector does not know shows no state of its own.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class CRunMvt;
struct HostObject;

// The names of the values stateOf gives for that plug-in's run objects, in order.
std::vector<std::string> stateNames(const std::string& plugin);
nlohmann::json stateOf(const std::string& plugin, const CRunMvt* run, const HostObject& obj);
