#pragma once
// What a game maker tunes a Vaulter by, measured by running the Vaulter's own code: it walks to the right on flat
// ground with the given params and jumps once; the figures are what that jump did.

#include <nlohmann/json.hpp>

// {height (pixels risen), distance (pixels along the ground from take-off to landing), frames (from the frame it
// jumps to the frame it is on the ground again, both counted), wallDistance, holeDistance}. height, distance and
// frames are null when the jump never comes down within the measuring ground. Throws LevelError for bad params.
nlohmann::json jumpFigures(const nlohmann::json& params);
