#include "run_movement.h"

#include "arithmetic.h"
#include "host_services.h"
#include "slope_sine.h"
#include "wall_and_hole_decisions.h"

inline namespace vaulter {

namespace {

// Animation numbers handed to the host.
constexpr int32_t kAnimLanded = 1;
constexpr int32_t kAnimTurned = 5;
constexpr int32_t kAnimJumped = 7;
constexpr int32_t kAnimFallingFast = 8;

constexpr double kTopFallSpeed = 150.0;  // 15 pixels a frame
constexpr double kFastFallSpeed = 20.0;  // beyond it the falling animation shows
constexpr double kWalkOffSpeed = 1.0;    // vertical speed on walking off an edge
constexpr double kCeilingBounce = 10.0;  // vertical speed after meeting a ceiling
// Slack for a coefficient's rounding as frames' times add up to a normal frame's: ten of 0.1 make 0.9999999999999999.
constexpr double kFrameTimeSlack = 1e-9;

// +1 towards increasing X, -1 towards decreasing X, 0 in every other direction.
float dirSignOf(int32_t dir) { return dir == 0 ? 1.0f : dir == 16 ? -1.0f : 0.0f; }

// Derived from the object after the host has moved it, for a walker on the ground: in the air nothing reads them.
struct GroundQuantities {
  float hSpeed;      // horizontal reach of a frame, signed
  double slopeSin;   // sine of a slope of two pixels up per pixel across, with the sign of hSpeed
  float slopeReach;  // how far up and down the ground is looked for; never negative
  float footStep;    // hSpeed, at least one pixel when not zero
};

GroundQuantities groundQuantities(const HostObject& obj, float dirSign) {
  GroundQuantities q;
  q.hSpeed = static_cast<float>(static_cast<double>(static_cast<float>(obj.speed)) / 10.4 * dirSign);
  q.slopeSin = slopeSinOf(q.hSpeed);
  q.slopeReach = static_cast<float>(q.slopeSin * q.hSpeed);
  q.footStep = q.hSpeed;
  if (q.hSpeed > 0.0f && q.hSpeed < 1.0f) q.footStep = 1.0f;
  if (q.hSpeed < 0.0f && q.hSpeed > -1.0f) q.footStep = -1.0f;
  return q;
}

// Puts the walker on the ground found one step ahead, from a little below its feet to a little above them.
// The outs start at the walker's own position, so a host that reports success without writing them keeps it level.
Slope followGround(HostObject* obj, const GroundQuantities& q) {
  const int32_t y0 = obj->y;
  const int32_t column = truncToInt32(static_cast<float>(obj->x) + q.footStep);
  const int32_t below = truncToInt32(y0 + 2.0 + q.slopeReach);
  const int32_t above = truncToInt32(y0 - 2.0 - q.slopeReach - 1.0);
  int32_t outX = obj->x, outY = y0;
  if (!approach(obj, column, below, column, above, &outX, &outY)) return Slope::level;
  obj->y = outY;
  return outY < y0 ? Slope::uphill : outY > y0 ? Slope::downhill : Slope::level;
}

bool gatesOpen(const HostObject& obj) { return obj.gateA > 0.0f && obj.gateB > 0.0f; }

}  // namespace

void CRunMvt1::begin(HostObject* obj) {
  const MvtParams& params = definition->params;
  obj->speed = params.walkSpeed;
  obj->dir = dirFromMask(obj, params.initDirMask);
  state = 0;
  curGravity = static_cast<double>(params.gravity);
  vSpeed = 0.0;
  airTime = 0.0;
}

// A step scaled by a coefficient under 1 moves less than the pixel its position is truncated to, so falls would
// hang and rises run a pixel a frame: the walker would fall late and jump ever higher the more frames the game
// draws. There the normal frame's step is made once the frames' times add up to a normal frame. Any other
// coefficient scales the step as it comes.
bool CRunMvt1::verticalStepDue(double coef, double& stepCoef) {
  stepCoef = coef;
  if (!(coef > 0.0 && coef < 1.0)) return true;
  airTime += coef;
  if (airTime + kFrameTimeSlack < 1.0) return false;
  airTime = airTime >= 1.0 ? airTime - 1.0 : 0.0;
  stepCoef = 1.0;
  return true;
}

int32_t CRunMvt1::Move(HostObject* obj) {
  if (!definition) return 0;
  double coef = 1.0;
  if (!(state & onGround) && verticalStepDue(frameCoefficient(obj), coef)) {
    vSpeed = curGravity / 10.0 * coef + vSpeed;
    if (vSpeed > kTopFallSpeed) vSpeed = kTopFallSpeed;
    if (vSpeed > kFastFallSpeed) obj->anim = kAnimFallingFast;
    obj->y = truncToInt32(vSpeed / 10.0 * coef + obj->y);
    if (!isFree(obj, obj->x, obj->y)) {
      // Landed, also when rising into a ceiling; the host takes the object out of the obstacle.
      state = (state | onGround) & ~jumping;
      airTime = 0.0;
      settle(obj);
      obj->anim = kAnimLanded;
      moveObject(obj);
      return 1;
    }
  }
  setAnimation(obj, obj->anim);
  moveObject(obj);

  WayAhead way{dirSignOf(obj->dir), 0.0, Slope::level};
  if (state & onGround) {
    const GroundQuantities ground = groundQuantities(*obj, way.dirSign);
    way.slopeSin = ground.slopeSin;
    way.slope = followGround(obj, ground);
  }
  if (!gatesOpen(*obj)) return 1;

  const Decisions decided = (state & onGround) ? decideAtWallsAndHoles<true>(obj, definition->params, way)
                                               : decideAtWallsAndHoles<false>(obj, definition->params, way);
  if (decided.jumpWanted) startJump(obj);
  if (decided.turnWanted) {
    obj->dir = reversedDirection(obj->dir);
    obj->anim = kAnimTurned;
  }
  if ((state & onGround) && isFree(obj, obj->x, truncToInt32(obj->y + 2.0))) {
    state &= ~onGround;
    vSpeed = kWalkOffSpeed;
  }
  if (vSpeed < 0.0 && !isFree(obj, obj->x, wrappingAdd(obj->y, -1))) vSpeed = kCeilingBounce;
  return 1;
}

void CRunMvt1::Start(HostObject* obj) {
  if (definition) startJump(obj);
}

void CRunMvt1::SetGravity(HostObject*, int32_t gravity) { curGravity = static_cast<double>(gravity); }

int32_t CRunMvt1::GetGravity(HostObject*) { return truncToInt32(curGravity); }

// No test first: a jump starts from the ground or in mid-air, whatever is above.
void CRunMvt1::startJump(HostObject* obj) {
  vSpeed = static_cast<double>(definition->params.jumpPower) * -1.0;
  state = (state & ~onGround) | jumping;
  obj->anim = kAnimJumped;
}

}  // namespace vaulter
