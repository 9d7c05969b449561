#pragma once
// Jump targets: the launch speed, gravity and speed settings of one object of a level whose jump, in the level's
// conditions (its timer coefficient, its box, its switches), rises `rise` pixels on flat ground, lasts `airtime`
// frames in the air and/or gets it over a gap `gap` pixels wide, the widest it gets over walking at one: each
// measured by the measures its figures give (jumper_measures.h). The parameters are found in the movement's
// description by their units: a speed in tenths of a pixel a frame (the launch), an acceleration in hundredths
// (gravity), a host speed (the walk); the speed is changed only for a gap. Shared by the engine and the command
// line.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "level.h"
#include "movement_parameters.h"

constexpr size_t kMaxJumpProposals = 5;
constexpr int32_t kMaxJumpTarget = 100000;
constexpr int32_t kMaxJumpGap = 1023;  // below the widest gap measured, which may stand for a wider one
// For one question at most: the jumps on flat ground measured, chosen by an estimate calibrated on the object's own
// jump, and of those the widest gaps, which take a walk at each width tried, chosen by what their jumps promise.
constexpr size_t kMaxFlatJumps = 200;
constexpr size_t kMaxGapMeasures = 24;
constexpr size_t kPromisingGaps = 15;  // jumps promising the gap asked for, enough to go on to measure gaps

// targets: {"rise", "gap", "airtime"}, at least one, each a whole number from 1 to kMaxJumpTarget (a gap to
// kMaxJumpGap). Answers
// {"targets": the ones asked, "proposals": [{"params": {key: value} of the three, "rise", "airtime", "gap" (when
// asked), "off": {target: measured less asked}}], "exact": how many proposals give every target exactly,
// "measured": {"jumps", "gaps"}}. The exact ones, nearest to the object's own settings first; when there are none,
// the nearest measured, the smallest sum of the differences first. Object `index` of the level plays `movement`,
// whose plug-in the measuring plays load from `pluginDir`. Throws LevelError for an object not in the level, bad
// targets, or a movement without a jump or without those three parameters.
nlohmann::json jumpTargets(const Level& level, size_t index, const MovementParameters& movement,
                           const std::string& pluginDir, const nlohmann::json& targets);
