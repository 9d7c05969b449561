#pragma once
// The movements linked into the engine, each loaded once and kept for the engine's life: its plug-in, its
// description and its property grid.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "movement_parameters.h"

// Throws LevelError at "plugin" when no plug-in of that name is linked in.
const MovementParameters& linkedMovement(const std::string& plugin);

// The names of the linked plug-ins, in the order they registered.
std::vector<std::string> linkedMovementNames();

// A definition object of the movement with a level's "params" applied, as the host's editor makes one for an
// object. Throws LevelError naming the parameter at fault ("params.walkSpeed: expected an integer ...").
DefinitionPtr definitionWith(const MovementParameters& movement, const nlohmann::json& params);
