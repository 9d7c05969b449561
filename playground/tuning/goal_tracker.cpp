/*
 * Judges goals frame by frame. Each call folds the position into a running hash, then goes through
 * the open goals in list order; the first miss ends the call, and success needs every goal met.
 * Hash, nearest distances and states carry over between calls, so frames must come in order,
 * stopping at the first true.
 */
#include "goal_tracker.h"

#include <algorithm>
#include <limits>

GoalTracker::GoalTracker(const std::vector<Goal>& goals, int32_t lastFrame)
    : goals_(goals),
      lastFrame_(lastFrame),
      states_(goals.size(), State::Open),
      nearest_(goals.size(), std::numeric_limits<double>::infinity()) {}

bool GoalTracker::observe(int32_t frame, int32_t x, int32_t y) {
  for (const int32_t coordinate : {x, y}) {
    for (int byte = 0; byte < 4; ++byte) {
      path_ = (path_ ^ ((static_cast<uint32_t>(coordinate) >> (8 * byte)) & 0xFFu)) * 0x100000001b3u;
    }
  }
  bool allMet = true;
  for (size_t i = 0; i < goals_.size(); ++i) {
    if (states_[i] == State::Met) continue;
    const Goal& goal = goals_[i];
    const bool inside = goal.region.contains(x, y);
    bool missed = false;
    switch (goal.kind) {
      case GoalKind::Reach:
        nearest_[i] = std::min(nearest_[i], goal.region.distanceFrom(x, y));
        // Being inside on frame `by` itself still meets the goal, because the deadline is tested
        // only when outside.
        if (inside) states_[i] = State::Met;
        else missed = frame >= goal.by;
        break;
      case GoalKind::Avoid:
        missed = inside;
        // Staying clear counts only once the last frame is reached.
        if (!missed && frame >= lastFrame_) states_[i] = State::Met;
        break;
      case GoalKind::StayIn:
        missed = !inside;
        if (!missed && frame >= lastFrame_) states_[i] = State::Met;
        break;
    }
    if (missed) {
      outcome_ = {false, static_cast<int32_t>(i), frame, goal.kind == GoalKind::Reach ? nearest_[i] : 0.0, path_};
      return true;
    }
    allMet = allMet && states_[i] == State::Met;
  }
  if (allMet) outcome_ = {true, -1, frame, 0.0, path_};
  return allMet;
}
