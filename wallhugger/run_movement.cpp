#include "run_movement.h"

#include "arithmetic.h"
#include "compass.h"
#include "host_services.h"

inline namespace wallhugger {

namespace {

constexpr int32_t kCrawlAnimation = 1;

// +1 for rotation 0, -1 for 16; any other rotation holds the course and probes straight ahead for the side.
int32_t turnSignOf(int32_t rotation) {
  if (rotation == 0) return 1;
  if (rotation == 16) return -1;
  return 0;
}

// rotation + 16, less 32 unless the sum lies in 0 to 31: 0 and 16 swap, as do 1 and 17.
int32_t oppositeRotation(int32_t rotation) {
  const int32_t sum = wrappingAdd(rotation, 16);
  return static_cast<uint32_t>(sum) < 32u ? sum : wrappingAdd(sum, -32);
}

}  // namespace

void CRunMvt1::begin(HostObject* obj) {
  const MvtParams& params = definition->params;
  obj->dir = dirFromMask(obj, params.initDirMask);
  obj->speed = params.crawlSpeed;
  rotation = params.rotateDir;
  attached = 0;
}

int32_t CRunMvt1::Move(HostObject* obj) {
  if (!definition) return 0;
  // Where a wall turn puts the object back when the host finds no free place between the wall and the object.
  int32_t fallbackX = obj->x, fallbackY = obj->y;
  setAnimation(obj, kCrawlAnimation);
  moveObject(obj);

  const MvtParams& params = definition->params;
  const uint32_t dirBit = directionBit(obj->dir);
  const int32_t turnSign = turnSignOf(rotation);
  const Heading travel = headingOf(obj->dir, 0);

  const Pixel ahead = probePosition(obj, travel);
  const bool blocked = !isFree(obj, ahead.x, ahead.y);
  if (blocked && (params.wallTurnMask & dirBit)) {
    if (approach(obj, ahead.x, ahead.y, obj->x, obj->y, &fallbackX, &fallbackY) == 0) {
      obj->x = fallbackX;
      obj->y = fallbackY;
    }
    obj->dir = directionOfAngle(static_cast<float>(turnSign * kQuarterTurnDegrees) + travel.angle);
    attached = 1;
    return 1;
  }
  if (attached <= 0) return 1;

  const Heading towardsSurface = headingOf(obj->dir, -turnSign);
  const Pixel side = probePosition(obj, towardsSurface);
  if (isFree(obj, side.x, side.y) && (params.skyTurnMask & dirBit)) {
    obj->dir = directionOfAngle(towardsSurface.angle);
  }
  return 1;
}

void CRunMvt1::Bounce(HostObject* obj, int32_t backOut) {
  CRunMvtCommon::Bounce(obj, backOut);
  // Backed out, it keeps to the surface it followed; a plain bounce leaves the surface on the other side.
  if (backOut != 0) rotation = oppositeRotation(rotation);
}

void CRunMvt1::Reverse(HostObject* obj) {
  CRunMvtCommon::Reverse(obj);
  rotation = oppositeRotation(rotation);
}

}  // namespace wallhugger
