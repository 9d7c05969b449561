#pragma once
// Whether the walker jumps, turns round, or both, from what the host answers about the scenery ahead.

#include <cstdint>

#include "arithmetic.h"
#include "host_records.h"
#include "host_services.h"
#include "description.h"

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

// The steps of the decisions, each a few host queries.
namespace wall_and_hole {

using movement::holeJump;
using movement::holeTurn;
using movement::holeTurnPriority;
using movement::wallJump;
using movement::wallTurn;

struct Point {
  int32_t x, y;
};

// One pixel ahead; higher on a slope.
inline Point nearProbe(const HostObject& obj, const WayAhead& way) {
  const int32_t y = way.slope == Slope::uphill     ? truncToInt32(obj.y - 4.0)
                    : way.slope == Slope::downhill ? truncToInt32(obj.y - 2.0)
                                                   : obj.y;
  return {truncToInt32(static_cast<float>(obj.x) + way.dirSign), y};
}

// wallDistance ahead; uphill, raised along the slope.
inline Point farProbe(const HostObject& obj, const MvtParams& params, const WayAhead& way) {
  Point far{truncToInt32(static_cast<float>(params.wallDistance) * way.dirSign + static_cast<float>(obj.x)), obj.y};
  if (way.slope == Slope::uphill) {
    const float rise = static_cast<float>(static_cast<double>(params.wallDistance) * way.slopeSin);
    far.y = truncToInt32(static_cast<float>(obj.y) - rise);
  }
  return far;
}

// holeDistance ahead and ten pixels below the walker (downhill, along the slope), and ten pixels further down.
struct HoleProbe {
  int32_t x, y, deepY;
};

inline HoleProbe holeProbe(const HostObject& obj, const MvtParams& params, const WayAhead& way) {
  const float holeLift = way.slope == Slope::downhill
                             ? static_cast<float>(-(static_cast<double>(params.holeDistance) * way.slopeSin))
                             : 0.0f;
  HoleProbe hole;
  hole.x = truncToInt32(static_cast<float>(params.holeDistance) * way.dirSign + static_cast<float>(obj.x));
  hole.y = truncToInt32(holeLift + 10.0f + static_cast<float>(obj.y));
  hole.deepY = truncToInt32(static_cast<float>(hole.y) + 10.0f);
  return hole;
}

inline bool isBlocked(HostObject* obj, int32_t x, int32_t y) { return !isFree(obj, x, y); }

// The first free point from the far probe back towards the walker. The outs start at the walker's own position,
// so a host that reports success without writing them gives that position.
struct WallFace {
  bool found;
  int32_t x, y;
};

inline WallFace wallFaceBehind(HostObject* obj, const Point& far) {
  WallFace face{false, obj->x, obj->y};
  face.found = approach(obj, far.x, far.y, obj->x, obj->y, &face.x, &face.y) != 0;
  return face;
}

inline bool wallJumpWanted(HostObject* obj, const MvtParams& params, const WayAhead& way, const Point& near) {
  if (isBlocked(obj, near.x, near.y) && isBlocked(obj, near.x, truncToInt32(near.y - 10.0))) return true;
  if (params.wallDistance == 0) return false;
  const Point far = farProbe(*obj, params, way);
  if (!isBlocked(obj, far.x, far.y)) return false;
  const WallFace face = wallFaceBehind(obj, far);
  if (!face.found) return false;
  return isBlocked(obj, truncToInt32(static_cast<float>(far.x) + way.dirSign), truncToInt32(face.y - 10.0));
}

inline bool wallTurnWanted(HostObject* obj, const MvtParams& params, const WayAhead& way, const Point& near,
                           bool onGround, bool jumpWanted) {
  bool turn = false;
  if (isBlocked(obj, near.x, near.y) && isBlocked(obj, near.x, truncToInt32(near.y - 4.0))) turn = true;
  // Turning before the wall is reached: only on the ground, and only when no jump will carry the walker over it.
  if (jumpWanted || !onGround || params.wallDistance == 0) return turn;
  const Point far = farProbe(*obj, params, way);
  if (isBlocked(obj, far.x, far.y)) {
    const WallFace face = wallFaceBehind(obj, far);
    if (face.found &&
        isBlocked(obj, truncToInt32(static_cast<float>(face.x) + way.dirSign), truncToInt32(face.y - 4.0))) {
      turn = true;
    }
  }
  return turn;
}

// A free hole probe answers yes, unless on level ground the point ten pixels further down is blocked: the ground
// there is only a step down, not a hole, and a yes decided before is taken back.
inline bool holeAnswer(HostObject* obj, const HoleProbe& hole, Slope slope, bool decidedBefore) {
  if (isBlocked(obj, hole.x, hole.y)) return decidedBefore;
  return !(slope == Slope::level && isBlocked(obj, hole.x, hole.deepY));
}

}  // namespace wall_and_hole

namespace {

// Queries the host in a fixed order, as many times as the switches ask; changes neither the object nor the walker.
// Only Move's file includes this, and each ground state is its own internal function, so Move takes both in whole
// and the air's leaves out the steps that need the ground.
template <bool onGround>
Decisions decideAtWallsAndHoles(HostObject* obj, const MvtParams& params, const WayAhead& way) {
  using namespace wall_and_hole;
  const uint32_t flags = params.checkFlags;
  Decisions decided;
  if (flags & (wallJump | wallTurn)) {
    const Point near = nearProbe(*obj, way);
    if ((flags & wallJump) && onGround) decided.jumpWanted = wallJumpWanted(obj, params, way, near);
    if (flags & wallTurn) decided.turnWanted = wallTurnWanted(obj, params, way, near, onGround, decided.jumpWanted);
  }
  if (!(flags & (holeJump | holeTurn)) || !onGround || way.slope == Slope::uphill) return decided;
  const HoleProbe hole = holeProbe(*obj, params, way);
  if (flags & holeJump) decided.jumpWanted = holeAnswer(obj, hole, way.slope, decided.jumpWanted);
  const bool turnGoesWithJump = (flags & holeTurnPriority) != 0;
  if ((flags & holeTurn) && decided.jumpWanted == turnGoesWithJump) {
    decided.turnWanted = holeAnswer(obj, hole, way.slope, decided.turnWanted);
  }
  return decided;
}

}  // namespace

}  // namespace vaulter
