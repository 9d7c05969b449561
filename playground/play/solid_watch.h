#pragma once
// Whether an object is inside solid scenery, by the rule the search and the page share: as a frame leaves it, its
// box covers solid pixels more than one pixel deep (the box less its outer ring of pixels covers solid), or it has
// covered solid pixels at the end of more than kMostFramesOverlapping frames in a row. A box touching a wall, and
// the one-pixel overshoot of the host's move that a movement takes back at once, are not inside.

#include <cstdint>

#include "host_records.h"
#include "simulated_host.h"

constexpr int32_t kMostFramesOverlapping = 2;

class SolidWatch {
 public:
  // The object as the frame just played left it (frame 0: as Init left it), frame after frame; true while inside.
  bool observe(const SimulatedHost& host, const HostObject& obj) {
    overlapping_ = host.boxIsFree(&obj, obj.x, obj.y) ? 0 : overlapping_ + 1;
    return overlapping_ > kMostFramesOverlapping || (overlapping_ > 0 && host.boxIsDeepInSolid(&obj));
  }

 private:
  int32_t overlapping_ = 0;
};
