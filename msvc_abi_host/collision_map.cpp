/*
 * Plays the host's part for a moving object: a test of its box against solid rectangles, and the
 * services a plug-in calls through function pointers in the run header. A service receives only
 * the HostObject, finds the MovingObject around it, counts the call in the log and works on that
 * object's own state. Approach, Settle and TestPosition share the box test with the checks. The
 * run and scenery are held by pointer, so both must outlive the object's use.
 */
#include "collision_map.h"

#include "win32.h"

namespace {

// The cast holds only because record is the first member of MovingObject; a HostObject standing
// alone must not be passed to the services.
MovingObject& movingObject(HostObject* obj) { return *reinterpret_cast<MovingObject*>(obj); }

bool boxTouches(const MovingObject& object, int32_t x, int32_t y, int32_t margin) {
  // Edges are half-open, so boxes that merely meet do not touch. An 8 x 8 box with hot spot (4, 8)
  // at x 96 spans 92 to 100 and is free of a wall starting at 100; with margin 1 it spans 91 to
  // 101 and touches. The far edges add the margin twice because left and top have already moved
  // out by one.
  const int32_t left = x - object.hotX - margin, top = y - object.hotY - margin;
  const int32_t right = left + object.width + 2 * margin, bottom = top + object.height + 2 * margin;
  for (int32_t i = 0; i < object.scenery->count; ++i) {
    const Solid& s = object.scenery->solids[i];
    if (left < s.right && s.left < right && top < s.bottom && s.top < bottom) return true;
  }
  return false;
}

void __cdecl serviceSetAnimation(HostObject* obj, int32_t anim) {
  MovingObject& object = movingObject(obj);
  ++object.log.setAnimation;
  object.log.lastAnimation = anim;
}

int32_t __cdecl serviceDirFromMask(HostObject* obj, uint32_t dirMask) {
  MovingObject& object = movingObject(obj);
  ++object.log.dirFromMask;
  // Besides keeping the current direction, this return avoids a remainder by zero below.
  if (dirMask == 0) return obj->dir;
  int32_t directions = 0;
  for (int32_t d = 0; d < 32; ++d) directions += (dirMask >> d) & 1;
  object.generator ^= object.generator << 13;
  object.generator ^= object.generator >> 17;
  object.generator ^= object.generator << 5;
  int32_t pick = static_cast<int32_t>(object.generator % static_cast<uint32_t>(directions));
  for (int32_t d = 0; d < 32; ++d) {
    // pick counts down on set bits only. For mask 0x101 and pick 1, bit 0 lowers it to 0 and bit 8
    // is returned.
    if (((dirMask >> d) & 1) && pick-- == 0) return d;
  }
  return obj->dir;
}

double wholePart(double value) { return static_cast<double>(static_cast<int32_t>(value)); }

// Along the axes cos and sin leave crumbs of 1e-16 that, kept in the fraction, would turn a step of one pixel
// into none and the next into two.
double exactOnAxis(double component) { return component > 0.5 ? 1.0 : component < -0.5 ? -1.0 : 0.0; }

void __cdecl serviceMoveObject(HostObject* obj) {
  MovingObject& object = movingObject(obj);
  ++object.log.moveObject;
  // The mask wraps the direction into 0 to 31, so -1 counts as 31; each unit is a sixteenth of pi.
  const double radians = static_cast<double>(static_cast<uint32_t>(obj->dir) & 31u) * 3.14159265358979323846 / 16.0;
  const bool axis = (obj->dir & 7) == 0;
  const double unitX = axis ? exactOnAxis(cos(radians)) : cos(radians);
  // The sine is negated because y grows downwards: direction 8 moves up.
  const double unitY = axis ? -exactOnAxis(sin(radians)) : -sin(radians);
  const double distance = obj->speed / 8.0;
  const double dx = unitX * distance + object.restX, dy = unitY * distance + object.restY;
  // Truncation is towards zero, as in the casts below, so step and remainder add up to dx. At
  // speed 21 along direction 0, a frame covers 2.625 pixels: the first moves 2 and keeps 0.625,
  // the second makes 3.25, moves 3 and keeps 0.25.
  object.restX = dx - wholePart(dx);
  object.restY = dy - wholePart(dy);
  obj->prevX = obj->x;
  obj->prevY = obj->y;
  obj->x += static_cast<int32_t>(dx);
  obj->y += static_cast<int32_t>(dy);
}

int32_t __cdecl serviceApproach(HostObject* obj, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t zero,
                                int32_t one, int32_t* outX, int32_t* outY) {
  MovingObject& object = movingObject(obj);
  ServiceLog& log = object.log;
  ++log.approach;
  if (zero != 0 || one != 1) ++log.wrongConstants;
  log.approachFrom[0] = x1;
  log.approachFrom[1] = y1;
  log.approachTo[0] = x2;
  log.approachTo[1] = y2;
  log.approachFound = 0;
  const int32_t dx = x2 - x1, dy = y2 - y1;
  // The longer axis sets the step count, so neither coordinate jumps more than one pixel per step.
  const int32_t steps = (dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy) ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
  for (int32_t i = 0; i <= steps; ++i) {
    // A segment of no length has zero steps; its one point is tested without dividing. Otherwise
    // each point is computed from the start, so rounding does not build up and the last is exactly
    // (x2, y2).
    const int32_t x = steps ? x1 + dx * i / steps : x1, y = steps ? y1 + dy * i / steps : y1;
    if (isFreeAt(object, x, y)) {
      *outX = log.approachOut[0] = x;
      *outY = log.approachOut[1] = y;
      log.approachFound = 1;
      return 1;
    }
  }
  return 0;
}

void __cdecl serviceSettle(HostObject* obj) {
  MovingObject& object = movingObject(obj);
  ++object.log.settle;
  // The current height is not tested, and the search ends after one box height; if nothing is
  // free, y stays unchanged.
  for (int32_t up = 1; up <= object.height; ++up) {
    if (isFreeAt(object, obj->x, obj->y - up)) {
      obj->y -= up;
      return;
    }
  }
}

int32_t __cdecl serviceTestPosition(HostObject* obj, int32_t x, int32_t y, int32_t zero, int32_t one,
                                    int32_t zeroAgain) {
  MovingObject& object = movingObject(obj);
  ++object.log.testPosition;
  if (zero != 0 || one != 1 || zeroAgain != 0) ++object.log.wrongConstants;
  return isFreeAt(object, x, y) ? 1 : 0;
}

}  // namespace

void initHostRun(HostRun& run) {
  memset(&run, 0, sizeof run);
  // This points into run itself, so a copied HostRun would still refer to the first one's app.
  run.header.appHeader = &run.app;
  run.header.setAnimation = &serviceSetAnimation;
  run.header.dirFromMask = &serviceDirFromMask;
  run.header.moveObject = &serviceMoveObject;
  run.header.approach = &serviceApproach;
  run.header.settle = &serviceSettle;
  run.header.testPosition = &serviceTestPosition;
  run.header.timerCoef = 1.0;
}

void placeObject(MovingObject& object, HostRun& run, const Scenery& scenery, int32_t x, int32_t y, int32_t width,
                 int32_t height, int32_t hotX, int32_t hotY) {
  memset(&object.record, 0, sizeof object.record);
  object.record.runHeader = &run.header;
  object.record.x = object.record.prevX = x;
  object.record.y = object.record.prevY = y;
  object.record.gateA = object.record.gateB = 1.0f;
  object.scenery = &scenery;
  object.width = width;
  object.height = height;
  object.hotX = hotX;
  object.hotY = hotY;
  object.restX = object.restY = 0.0;
  // The shift-and-xor generator would stay at 0 forever if seeded with 0. A fixed seed repeats the
  // same draws for each placed object.
  object.generator = 0x2545F491u;
  object.log = ServiceLog{};
}

bool isFreeAt(const MovingObject& object, int32_t x, int32_t y) { return !boxTouches(object, x, y, 0); }

bool isNearSolid(const MovingObject& object, int32_t x, int32_t y, int32_t margin) {
  return boxTouches(object, x, y, margin);
}
