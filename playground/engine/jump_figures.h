#pragma once
// What a game maker tunes a jumping walker by, measured by running the movement's own code: it walks to the right
// on flat ground with the given params and jumps once; the figures are what that jump did.

#include <nlohmann/json.hpp>

#include "movement_parameters.h"

// {height (pixels risen), distance (pixels along the ground from take-off to landing), frames (from the frame it
// jumps to the frame it is on the ground again, both counted)}; each null when the jump never comes down within
// the measuring ground. Throws LevelError for bad params, or when the movement's description offers no jump.
nlohmann::json jumpFigures(const MovementParameters& movement, const nlohmann::json& params);
