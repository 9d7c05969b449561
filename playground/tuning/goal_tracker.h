#pragma once
// Follows one try of an object frame by frame against its goals, and says as soon as the outcome is known: every
// goal met, or one of them missed (a region to avoid entered, a stay-in region left, a reach goal's `by` passed).

#include <cstdint>
#include <vector>

#include "goals.h"

struct TryOutcome {
  bool met = false;
  int32_t goal = -1;      // the goal missed (the first in the list when several fail in one frame)
  int32_t frame = 0;      // the frame at which the outcome was known
  double distance = 0.0;  // a missed reach goal: how near the hot spot came to its region, in pixels
  uint64_t path = 0;      // the hot spot's places up to that frame, hashed: tries that did the same share it
};

class GoalTracker {
 public:
  GoalTracker(const std::vector<Goal>& goals, int32_t lastFrame);

  // The hot spot's place in `frame` (0, 1, 2, ...); true once the outcome is known. At the level's last frame the
  // outcome is always known.
  bool observe(int32_t frame, int32_t x, int32_t y);
  const TryOutcome& outcome() const { return outcome_; }

 private:
  enum class State { Open, Met };
  const std::vector<Goal>& goals_;
  int32_t lastFrame_;
  std::vector<State> states_;
  std::vector<double> nearest_;
  uint64_t path_ = 0xcbf29ce484222325u;  // FNV-1a
  TryOutcome outcome_;
};
