#pragma once
// Whether the walker jumps, turns round, or both, from what the host answers about the scenery ahead.

#include <cstdint>

#include "host_records.h"
#include "movement.h"

inline namespace vaulter {

// What the ground following found in front of the walker this frame.
enum class Slope : int32_t { level = 0, uphill = 1, downhill = 2 };

// The frame's view of the way ahead: dirSign is +1, -1 or 0; slopeSin carries the walking direction's sign.
struct WayAhead {
  float dirSign;
  double slopeSin;
  Slope slope;
};

struct Decisions {
  bool jumpWanted = false;
  bool turnWanted = false;
};

// Queries the host in a fixed order, as many times as the switches ask; changes neither the object nor the walker.
Decisions decideAtWallsAndHoles(HostObject* obj, const MvtParams& params, bool onGround, const WayAhead& way);

}  // namespace vaulter
