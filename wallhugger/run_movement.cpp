#include "run_movement.h"

#include <algorithm>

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

// The distance between two coordinates, exact in 32 bits for any two.
uint32_t span(int32_t a, int32_t b) {
  const uint32_t from = static_cast<uint32_t>(std::min(a, b)), to = static_cast<uint32_t>(std::max(a, b));
  return to - from;
}

// How many pixels the host moved the object along its longer axis, at most INT32_MAX.
int32_t pixelsMoved(int32_t fromX, int32_t fromY, const HostObject* obj) {
  const uint32_t along = std::max(span(obj->x, fromX), span(obj->y, fromY));
  return static_cast<int32_t>(std::min<uint32_t>(along, INT32_MAX));
}

}  // namespace

void CRunMvt1::begin(HostObject* obj) {
  const MvtParams& params = definition->params;
  obj->dir = dirFromMask(obj, params.initDirMask);
  obj->speed = params.crawlSpeed;
  rotation = params.rotateDir;
  attached = 0;
  skyTurnWait = 0;
  stride = 0;
}

int32_t CRunMvt1::Move(HostObject* obj) {
  if (!definition) return 0;
  const int32_t entryX = obj->x, entryY = obj->y;
  // Where a wall turn puts the object back when the host finds no free place between the wall and the object.
  int32_t fallbackX = entryX, fallbackY = entryY;
  setAnimation(obj, kCrawlAnimation);
  moveObject(obj);
  const int32_t moved = pixelsMoved(entryX, entryY, obj);
  stride = std::max(stride, moved);
  skyTurnWait = std::max(skyTurnWait - moved, 0);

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
  const bool open = isFree(obj, side.x, side.y);
  // After a sky turn it must be moved a whole stride, and at least a pixel, before the next: where the host moves
  // it less than a pixel a frame, or an uneven number of pixels, it may stand where the side of each new heading is
  // open as well, and would turn on the spot, or round a square of open pixels, for good. At a constant whole number
  // of pixels a frame every frame moves it a stride, so nothing waits. Standing still (its own pixel probed), it
  // turns every frame as ever.
  const bool standsStill = side.x == obj->x && side.y == obj->y;
  if (open && (params.skyTurnMask & dirBit) && (skyTurnWait == 0 || standsStill)) {
    obj->dir = directionOfAngle(towardsSurface.angle);
    skyTurnWait = std::max(stride, 1);
  }
  return 1;
}

void CRunMvt1::SetSpeed(HostObject* obj, int32_t speed) {
  CRunMvtCommon::SetSpeed(obj, speed);
  // A stride measured at the old speed says nothing of the new: from here on the moves at the new speed count, and
  // a wait left from before is cut to the one pixel every sky turn waits for.
  stride = 0;
  skyTurnWait = std::min(skyTurnWait, 1);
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
