#pragma once
// Jump targets: the launch speed, gravity and speed settings whose jump, measured by the movement's own code on
// flat ground (jump_figures.h, the same figures as the jump drawing), rises exactly `height` pixels, covers exactly
// `distance` pixels along the ground and/or lasts exactly `frames` frames in the air. The parameters are found in
// the movement's description by their units: a speed in tenths of a pixel a frame (the launch), an acceleration in
// hundredths (gravity), a host speed (the walk).

#include <nlohmann/json.hpp>

#include "movement_parameters.h"

constexpr size_t kMaxJumpProposals = 10;
constexpr size_t kMaxJumpMeasures = 300;  // jumps measured for one question, nearest settings first

// targets: {"height", "distance", "frames"}, at least one, each a whole number. Answers {"proposals": [{"params":
// {key: value} of the three, "height", "distance", "frames"}], "measured": n}, nearest to `params` first. Throws
// LevelError for bad params or targets, or a movement without a jump or without those three parameters.
nlohmann::json jumpTargets(const MovementParameters& movement, const nlohmann::json& params,
                           const nlohmann::json& targets);
