#pragma once
// The movements linked into the engine, each loaded once and kept for the engine's life: its plug-in, its
// description and its property grid.

#include <string>
#include <vector>

#include "movement_parameters.h"

// Throws LevelError at "plugin" when no plug-in of that name is linked in.
const MovementParameters& linkedMovement(const std::string& plugin);

// The names of the linked plug-ins, in the order they registered.
std::vector<std::string> linkedMovementNames();
