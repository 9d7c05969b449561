#pragma once
// Plays one candidate of a search: the whole level, every object in it, with the tuned object's params replaced,
// from the state a new process starts in (the C library's generator at its start, unless the level seeds it), and
// only until the outcome is known. One player per thread: each keeps its own copy of the level.

#include <cstdint>

#include "goal_tracker.h"
#include "level.h"
#include "tuning_search.h"

class TryPlayer {
 public:
  explicit TryPlayer(const TuningSearch& search);

  TryOutcome play(uint64_t index);

 private:
  const TuningSearch& search_;
  Level level_;
};
