/*
 * Carries out the six runtime services that plug-ins call through the run header, and the set-up
 * and queries a test needs around them. The constructor binds the static service functions into
 * the header, and addObject ties each record to that header and to this host. A service starts
 * from the bare HostObject, finds its SimObject and host again, and works out its effect. A
 * scripted answer, where one is set, goes before the scenery's. The call is logged last, so the
 * recording holds the final answer and outs.
 */
#include "simulated_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace {

// Positions stay within int32 whatever speed and coefficient a test gives.
int32_t movedCoordinate(int32_t from, double delta) {
  // A NaN would pass through std::clamp, and casting it to an integer is undefined, so the
  // coordinate stays put. An infinite delta is clamped to the end of the range.
  if (std::isnan(delta)) return from;
  return static_cast<int32_t>(std::clamp(from + delta, double{INT32_MIN}, double{INT32_MAX}));
}

// One coordinate of the walk along a segment: at step i of steps, start + (delta * i +- steps / 2) / steps, the
// rounding half away from the start and the division truncated, kept as a quotient and a remainder so that a step
// costs additions only. |delta| <= steps, so a step carries at most once.
class SegmentAxis {
 public:
  // From 10 with delta -3 in 5 steps the remainder starts at 2 and the points are 10, 9, 9, 8, 8,
  // 7: after the last step the quotient equals |delta|, so the walk ends exactly on the segment's
  // end.
  SegmentAxis(int32_t start, int64_t delta, int64_t steps)
      : start_(start), magnitude_(delta < 0 ? -delta : delta), steps_(steps), negative_(delta < 0),
        remainder_(steps / 2) {}
  int32_t at() const { return static_cast<int32_t>(negative_ ? start_ - quotient_ : start_ + quotient_); }
  void next() {
    remainder_ += magnitude_;
    // With steps_ at 0 the remainder is 0 as well, and without the second test a segment of one
    // point would still advance.
    if (remainder_ >= steps_ && steps_ > 0) {
      remainder_ -= steps_;
      ++quotient_;
    }
  }

 private:
  int64_t start_, magnitude_, steps_;
  bool negative_;
  int64_t quotient_ = 0, remainder_;
};

constexpr double kPixelsPerSpeedUnit = 1.0 / 8.0;
constexpr double kDegreesPerDirection = 11.25;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::string describe(const HostCall& call) {
  std::string text = serviceName(call.service);
  text += '(';
  for (int32_t i = 0; i < call.argCount; ++i) {
    if (i) text += ", ";
    // The mask is kept as an int32, so in decimal a mask with bit 31 set would read as a negative
    // number.
    if (call.service == HostService::DirFromMask) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(call.args[i]));
      text += hex;
    } else {
      text += std::to_string(call.args[i]);
    }
  }
  text += ')';
  if (answers(call.service)) text += " -> " + std::to_string(call.answer);
  if (call.wroteOuts) text += " (" + std::to_string(call.outX) + ", " + std::to_string(call.outY) + ")";
  return text;
}

SimulatedHost::SimulatedHost(CollisionMap scenery) : scenery_(std::move(scenery)) {
  static_assert(std::is_standard_layout_v<RunRecord>);
  run_.host = this;
  bindRunHeader(run_.header, app_, &serviceSetAnimation, &serviceDirFromMask, &serviceMoveObject, &serviceApproach,
                &serviceSettle, &serviceTestPosition);
}

// A deque leaves its elements in place when it grows at the end, so record pointers handed out
// earlier survive later calls.
HostObject* SimulatedHost::addObject(const ObjectSetup& setup) {
  SimObject& object = objects_.emplace_back();
  object.host = this;
  object.width = setup.width;
  object.height = setup.height;
  object.hotX = setup.hotX;
  object.hotY = setup.hotY;
  placeRecord(object.record, run_.header, setup);
  return &object.record;
}

void SimulatedHost::setTimerBased(bool on, double timerCoef) {
  app_.appFlags = on ? (app_.appFlags | kTimerBasedMovement) : (app_.appFlags & ~kTimerBasedMovement);
  run_.header.timerCoef = timerCoef;
}

// Zero is a fixed point of the xorshift in pickDirection: the generator would never leave it. Seed
// 0 therefore gives the same sequence as seed 1.
void SimulatedHost::seedDirections(uint32_t seed) { generator_ = seed ? seed : 1; }

SimulatedHost::SimObject& SimulatedHost::simObject(HostObject* obj) { return hostedObject<SimObject>(obj); }

bool SimulatedHost::farBoxIsFree(const SimObject& object, int32_t x, int32_t y) const {
  return !scenery_.anySolid(int64_t{x} - object.hotX, int64_t{y} - object.hotY, object.width, object.height);
}

bool SimulatedHost::boxIsDeepInSolid(const HostObject* obj) const {
  const SimObject& object = hostedObject<SimObject>(obj);
  // A box at most 2 pixels wide or high has nothing left once its outer ring is taken off.
  if (object.width <= 2 || object.height <= 2) return false;
  return scenery_.anySolid(int64_t{obj->x} - object.hotX + 1, int64_t{obj->y} - object.hotY + 1, object.width - 2,
                           object.height - 2);
}

// The whole shifted box is tested, not just the row under the feet, so solid already overlapping
// its lower rows counts too. The 64-bit sum keeps y + 1 from overflowing at INT32_MAX.
bool SimulatedHost::standsOnSolid(const HostObject* obj) const {
  const SimObject& object = hostedObject<SimObject>(obj);
  return scenery_.anySolid(int64_t{obj->x} - object.hotX, int64_t{obj->y} - object.hotY + 1, object.width, object.height);
}

std::vector<std::string> SimulatedHost::callTexts() const {
  std::vector<std::string> texts;
  for (const HostCall& call : calls_) texts.push_back(describe(call));
  return texts;
}

void SimulatedHost::serviceSetAnimation(HostObject* obj, int32_t anim) {
  simObject(obj).host->log([&] { return HostCall{HostService::SetAnimation, {anim}, 1}; });
}

int32_t SimulatedHost::serviceDirFromMask(HostObject* obj, uint32_t dirMask) {
  SimulatedHost& host = *simObject(obj).host;
  // A scripted answer bypasses pickDirection, so the generator does not step for it.
  const int32_t dir = host.script.dirFromMask ? host.script.dirFromMask(dirMask) : host.pickDirection(obj, dirMask);
  host.log([&] { return HostCall{HostService::DirFromMask, {static_cast<int32_t>(dirMask)}, 1, dir}; });
  return dir;
}

int32_t SimulatedHost::pickDirection(HostObject* obj, uint32_t dirMask) {
  if (dirMask == 0) return obj->dir;
  generator_ ^= generator_ << 13;
  generator_ ^= generator_ >> 17;
  generator_ ^= generator_ << 5;
  // Checked after the generator has stepped, so that forcing picks for a while does not shift the
  // sequence drawn afterwards.
  if (forcedPick_) return *forcedPick_;
  // The pick counts set bits from the lowest. With mask 0x00010001 and the generator at 270369,
  // the pick is 1: bit 0 uses it up and direction 16 is returned.
  uint32_t pick = generator_ % static_cast<uint32_t>(__builtin_popcount(dirMask));
  for (int32_t dir = 0; dir < 32; ++dir) {
    if ((dirMask >> dir & 1u) && pick-- == 0) return dir;
  }
  return obj->dir;
}

const SimulatedHost::Unit& SimulatedHost::newUnit(uint32_t index) {
  Unit& unit = units_[index];
  const double angle = static_cast<double>(index) * kDegreesPerDirection * kPi / 180.0;
  // Exact along the four axes: cos and sin of kPi multiples leave crumbs of 1e-16 that, kept in the rest, would
  // turn a one-pixel step into none and the next into two.
  const bool axis = (index & 7u) == 0;
  // y is negated because screen rows grow downwards: direction 8, at 90 degrees, gives (0, -1),
  // one pixel up.
  unit.x = axis ? std::round(std::cos(angle)) : std::cos(angle);
  unit.y = axis ? std::round(-std::sin(angle)) : -std::sin(angle);
  knownUnits_ |= 1u << index;
  return unit;
}

void SimulatedHost::serviceMoveObject(HostObject* obj) {
  SimObject& object = simObject(obj);
  const HostRunHeader& run = *obj->runHeader;
  const double coef = (run.appHeader->appFlags & kTimerBasedMovement) ? run.timerCoef : 1.0;
  const double distance = obj->speed * kPixelsPerSpeedUnit * coef;
  const Unit& unit = object.host->unitOf(obj->dir);
  const double dx = unit.x * distance + object.restX;
  const double dy = unit.y * distance + object.restY;
  // Truncation towards zero gives the rest the sign of the motion, so left and right behave alike.
  // At speed 10 along direction 0 each frame adds 1.25 pixels: the object moves 1, 1, 1 and then
  // 2, with rests of 0.25, 0.5, 0.75 and 0.
  const double wholeX = std::trunc(dx), wholeY = std::trunc(dy);
  // Infinity less infinity is NaN, which, once kept in the rest, would spoil each later move; a
  // distance that is not finite clears it instead.
  object.restX = std::isfinite(dx) ? dx - wholeX : 0.0;
  object.restY = std::isfinite(dy) ? dy - wholeY : 0.0;
  obj->prevX = obj->x;
  obj->prevY = obj->y;
  obj->x = movedCoordinate(obj->x, wholeX);
  obj->y = movedCoordinate(obj->y, wholeY);
  object.host->log([] { return HostCall{HostService::MoveObject, {}, 0}; });
}

int32_t SimulatedHost::serviceApproach(HostObject* obj, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c1,
                                       int32_t c2, int32_t* outX, int32_t* outY) {
  SimulatedHost& host = *simObject(obj).host;
  // The outs are read before the search, so the caller must have set them; the comparison below
  // shows whether a script wrote them without reporting a point.
  const int32_t startX = *outX, startY = *outY;
  const int32_t found = host.approach(obj, x1, y1, x2, y2, outX, outY);
  host.log([&] {
    HostCall call{HostService::Approach, {x1, y1, x2, y2, c1, c2}, 6, found};
    call.wroteOuts = *outX != startX || *outY != startY || found;
    call.outX = *outX;
    call.outY = *outY;
    return call;
  });
  return found;
}

int32_t SimulatedHost::approach(HostObject* obj, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* outX,
                                int32_t* outY) {
  if (script.approach) return script.approach(x1, y1, x2, y2, outX, outY);
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  // The longer side sets the step count, so neither axis moves more than one pixel a step. From
  // (0, 0) to (5, -3) the points are (0, 0), (1, -1), (2, -1), (3, -2), (4, -2), (5, -3). Equal
  // ends give 0 steps and one point tested.
  const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  SegmentAxis alongX(x1, dx, steps), alongY(y1, dy, steps);
  // Points outside the map are free, so the walk ends within the map's size whatever the segment's length.
  for (int64_t i = 0; i <= steps; ++i) {
    const int32_t x = alongX.at(), y = alongY.at();
    if (boxIsFree(obj, x, y)) {
      *outX = x;
      *outY = y;
      return 1;
    }
    alongX.next();
    alongY.next();
  }
  return 0;
}

void SimulatedHost::serviceSettle(HostObject* obj) {
  SimObject& object = simObject(obj);
  // Both sides are tried at each distance, so a free height 2 below wins over one 3 above, and up
  // wins only a tie. The current height is not a candidate, and y stays as it is when nothing
  // within the box height is free.
  for (int32_t distance = 1; distance <= object.height; ++distance) {
    const int64_t up = int64_t{obj->y} - distance, down = int64_t{obj->y} + distance;
    if (up >= INT32_MIN && object.host->boxIsFree(obj, obj->x, static_cast<int32_t>(up))) {
      obj->y = static_cast<int32_t>(up);
      break;
    }
    if (down <= INT32_MAX && object.host->boxIsFree(obj, obj->x, static_cast<int32_t>(down))) {
      obj->y = static_cast<int32_t>(down);
      break;
    }
  }
  object.host->log([] { return HostCall{HostService::Settle, {}, 0}; });
}

int32_t SimulatedHost::serviceTestPosition(HostObject* obj, int32_t x, int32_t y, int32_t c1, int32_t c2,
                                           int32_t c3) {
  SimulatedHost& host = *simObject(obj).host;
  const int32_t answer = host.testPosition(obj, x, y);
  host.log([&] { return HostCall{HostService::TestPosition, {x, y, c1, c2, c3}, 5, answer}; });
  return answer;
}

int32_t SimulatedHost::testPosition(HostObject* obj, int32_t x, int32_t y) {
  // A script's value is passed on as it is, not reduced to 0 or 1.
  if (script.testPosition) return script.testPosition(x, y);
  return boxIsFree(obj, x, y) ? 1 : 0;
}
