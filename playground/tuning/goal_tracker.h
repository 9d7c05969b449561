#pragma once
// Follows one object through one run against what a search checks of it (its goals, and for a tuned object that
// is no ghost that it never goes inside solid scenery), and says as soon as the outcome is known: every goal met,
// or one of them missed. Measuring, it follows the object to the level's end instead and keeps, for each goal,
// how much room the object left: its clearance.

#include <cstdint>
#include <vector>

#include "goals.h"

// What a search checks of one object: its own goals, then its group's, and whether it must keep out of solid.
struct Watch {
  size_t object;
  std::vector<Goal> goals;
  size_t ownGoals;
  bool solid;

  bool needsGround() const;
};

// The object as a frame leaves it.
struct Sight {
  int32_t frame;
  int32_t x, y;
  bool onGround;     // only when the watch needs it
  bool insideSolid;  // only when the watch checks it
};

constexpr int32_t kSolidRule = -1;  // the "goal" missed when the object went inside solid

struct Miss {
  int32_t object = 0;
  int32_t goal = 0;       // into the watch's goals, or kSolidRule
  int32_t frame = 0;      // the frame at which it was known
  double distance = 0.0;  // a reach goal: how near the hot spot came to its region, in pixels
};

// How much room a goal was met with: pixels for a region or the level, frames for the others.
struct Clearance {
  int32_t object;
  int32_t goal;
  int32_t room;
  bool inFrames;
};

class GoalTracker {
 public:
  GoalTracker(const Watch& watch, int32_t lastFrame, const Region& level, bool measuring);

  // The object in frame 0, 1, 2, ...; true once the outcome is known: a goal missed, or every goal met (and, when
  // it must keep out of solid or is measured, the last frame reached).
  bool observe(const Sight& sight);
  bool missed() const { return missed_; }
  const Miss& miss() const { return miss_; }
  // Measuring, once the last frame is observed: each goal's clearance.
  std::vector<Clearance> clearances() const;

 private:
  struct GoalState {
    bool met = false;
    double nearest;  // Reach: the nearest it came to the region within its frames
    int32_t room;    // the clearance so far
    // OnGround: frames on the ground in a row before its first frame, and after its last while it stays there.
    int32_t groundBefore = 0, groundAfter = 0;
    bool groundLeft = false;
  };

  // False when the goal is missed in this frame.
  bool check(GoalState& state, const Goal& goal, const Sight& sight);

  const Watch& watch_;
  int32_t lastFrame_;
  Region level_;
  bool measuring_;
  std::vector<GoalState> states_;
  int32_t groundRun_ = 0;  // frames on the ground in a row, up to the current one
  int32_t stillRun_ = 0;   // frames in a row at the place of the one before
  int32_t longestStill_ = 0;
  int32_t lastX_ = 0, lastY_ = 0;
  bool missed_ = false;
  Miss miss_;
};
