#pragma once
// A jumper's jump on flat ground and the widest gap it gets over, each measured by letting it walk in scratch
// levels in the level's conditions (its timer coefficient, its box, its switches): the measures its figures give,
// which the settings for a jump asked for are found by too.

#include <cstdint>

#include "figure_kinds.h"

constexpr int32_t kMostObstacle = 1024;  // the widest gap and the highest wall tried

struct FlatJump {
  double walk = 0.0;  // pixels a frame
  int32_t placements = 1;  // of an edge, a pixel apart, that it meets at different points of its steps
  bool landed = false;
  int64_t height = 0, distance = 0;
  int32_t frames = 0;
};

// A jump started on flat ground, walking right.
FlatJump flatJumpOf(const MeasuredObject& measured, const FigureDescription& jump);

// The widest gap it gets over walking right at one beyond its look-ahead, wherever the gap begins within its steps
// (at every place a pixel apart that they tell apart, 32 at most), up to kMostObstacle; 0 when it does not walk the
// way it faces. `flat` is its flatJumpOf.
int32_t widestGapOf(const MeasuredObject& measured, const FigureDescription& jump, const FlatJump& flat);
