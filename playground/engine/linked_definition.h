#pragma once
// A definition object of a plug-in linked into the engine, with a level's "params" applied through its stored
// block, as the host makes one for an object in its editor.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "level.h"
#include "linked_plugins.h"
#include "mvt.h"

struct DefinitionDisposal {
  void operator()(CMvt* definition) const { definition->Destroy(); }
};
using LinkedDefinition = std::unique_ptr<CMvt, DefinitionDisposal>;

// Throws LevelError naming the plug-in or the parameter at fault ("params.walkSpeed: expected an integer ...").
const LinkedPlugin& linkedPlugin(const std::string& name);
LinkedDefinition linkedDefinition(const std::string& plugin, const std::vector<LevelParameter>& parameters);
LinkedDefinition linkedDefinition(const std::string& plugin, const nlohmann::json& params);

// Keeps std::u16string resource text readable in JSON.
std::string utf8(const std::u16string& text);
