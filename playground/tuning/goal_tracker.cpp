/*
 * Judges one object's run frame by frame. observe first brings the running counts (ground,
 * standing still) up to date, then tests solid scenery, then passes each open goal to check, which
 * updates that goal's state and reports a miss. The first miss found ends the run and is kept for
 * miss(). Frames must come in order from 0 without gaps, since the counts span frames.
 */
#include "goal_tracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool Watch::needsGround() const {
  return std::any_of(goals.begin(), goals.end(), [](const Goal& goal) { return goal.kind == GoalKind::OnGround; });
}

GoalTracker::GoalTracker(const Watch& watch, int32_t lastFrame, const Region& level, bool measuring)
    : watch_(watch), lastFrame_(lastFrame), level_(level), measuring_(measuring) {
  for (const Goal& goal : watch.goals) {
    GoalState state;
    state.nearest = std::numeric_limits<double>::infinity();
    // Reach keeps the greatest depth seen, so it starts at 0; the other goals keep a least value
    // and start at the top.
    state.room = goal.kind == GoalKind::Reach ? 0 : std::numeric_limits<int32_t>::max();
    states_.push_back(state);
  }
}

bool GoalTracker::check(GoalState& state, const Goal& goal, const Sight& sight) {
  const int32_t frame = sight.frame;
  switch (goal.kind) {
    case GoalKind::Reach:
      if (frame >= goal.from && frame <= goal.until) {
        state.nearest = std::min(state.nearest, goal.region.distanceFrom(sight.x, sight.y));
        if (goal.region.contains(sight.x, sight.y)) {
          state.met = true;
          state.room = std::max(state.room, goal.region.depthOf(sight.x, sight.y));
        }
      }
      // Unmet, the goal stays open until its last frame: with until = 40, the miss is reported at
      // frame 40.
      return state.met || frame < goal.until;
    case GoalKind::Avoid:
      if (goal.region.contains(sight.x, sight.y)) return false;
      if (measuring_) {
        // Capped before the cast, because converting a double beyond the int32_t range is
        // undefined.
        state.room = std::min(state.room, static_cast<int32_t>(std::min(goal.region.distanceFrom(sight.x, sight.y), 1e9)));
      }
      break;
    case GoalKind::StayIn:
    case GoalKind::StayInLevel: {
      const Region& region = goal.kind == GoalKind::StayIn ? goal.region : level_;
      if (!region.contains(sight.x, sight.y)) return false;
      if (measuring_) state.room = std::min(state.room, region.depthOf(sight.x, sight.y));
      break;
    }
    case GoalKind::OnGround:
      // groundRun_ already counts this frame, hence the - 1: on the ground since frame 8 with from
      // = 10, the run is 3 and groundBefore 2.
      if (frame == goal.from) state.groundBefore = groundRun_ - 1;
      if (frame >= goal.from && frame <= goal.until) {
        if (!sight.onGround) return false;
        if (frame == goal.until) state.met = true;
      } else if (frame > goal.until && !state.groundLeft) {
        if (sight.onGround) ++state.groundAfter;
        else state.groundLeft = true;
      }
      state.room = std::min(state.groundBefore, state.groundAfter);
      return true;
    case GoalKind::KeepMoving:
      if (stillRun_ > goal.mostStill) return false;
      state.room = goal.mostStill - longestStill_;
      break;
  }
  // Avoiding, staying in and keeping moving can fail at any frame, so they count as met only at
  // the last one. OnGround returns earlier because its own last frame decides it.
  if (frame >= lastFrame_) state.met = true;
  return true;
}

bool GoalTracker::observe(const Sight& sight) {
  // Frame 0 has no frame before it; without this test an object starting at (0, 0) would match the
  // initial lastX_ and lastY_ and count as still.
  if (sight.frame > 0 && sight.x == lastX_ && sight.y == lastY_) {
    longestStill_ = std::max(longestStill_, ++stillRun_);
  } else {
    stillRun_ = 0;
  }
  lastX_ = sight.x;
  lastY_ = sight.y;
  groundRun_ = sight.onGround ? groundRun_ + 1 : 0;
  if (watch_.solid && sight.insideSolid) {
    missed_ = true;
    miss_ = {static_cast<int32_t>(watch_.object), kSolidRule, sight.frame, 0.0};
    return true;
  }
  bool allMet = true;
  for (size_t g = 0; g < states_.size(); ++g) {
    GoalState& state = states_[g];
    const Goal& goal = watch_.goals[g];
    // A met goal needs no more checks, but measuring goes on, as its clearance can still change.
    if (state.met && !measuring_) continue;
    if (!check(state, goal, sight)) {
      missed_ = true;
      miss_ = {static_cast<int32_t>(watch_.object), static_cast<int32_t>(g), sight.frame,
               goal.kind == GoalKind::Reach ? state.nearest : 0.0};
      return true;
    }
    allMet = allMet && state.met;
  }
  // Kept out of solid to the end, not only until its goals are met.
  const bool done = allMet && !watch_.solid && !measuring_;
  return done || sight.frame >= lastFrame_;
}

std::vector<Clearance> GoalTracker::clearances() const {
  std::vector<Clearance> list;
  for (size_t g = 0; g < states_.size(); ++g) {
    const GoalKind kind = watch_.goals[g].kind;
    list.push_back({static_cast<int32_t>(watch_.object), static_cast<int32_t>(g), states_[g].room,
                    kind == GoalKind::OnGround || kind == GoalKind::KeepMoving});
  }
  return list;
}
