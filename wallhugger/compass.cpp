#include "compass.h"

#include <cmath>

#include "arithmetic.h"
#include "host_services.h"

inline namespace wallhugger {

namespace {

constexpr float kDegreesPerDirection = 11.25f;
// 3.1415926535 / 180, not the exact pi / 180: the probes' signs near the axes depend on it.
constexpr double kRadiansPerDegree = 0.017453292519444445;
static_assert(__builtin_bit_cast(uint64_t, kRadiansPerDegree) == 0x3F91DF46A2506B91u);
constexpr float kFullTurnBound = 360.0f;
constexpr double kFullTurn = 360.0;
static_assert(kStepsPerQuarterTurn * kDegreesPerDirection == kQuarterTurnDegrees);
// Directions 0 to 31 with a quarter turn either side.
static_assert(kFirstTabledStep == -kStepsPerQuarterTurn && kTabledSteps == 32 + 2 * kStepsPerQuarterTurn);

float signOf(float component) {
  if (component > 0.0f) return 1.0f;
  if (component < 0.0f) return -1.0f;
  return component;
}

}  // namespace

float angleOfDirection(int32_t dir) { return static_cast<float>(dir) * kDegreesPerDirection; }

Heading computedHeading(int32_t dir, int32_t quarterTurns) {
  const float angle = angleOfDirection(dir) + static_cast<float>(quarterTurns * kQuarterTurnDegrees);
  const double radians = static_cast<float>(static_cast<double>(angle) * kRadiansPerDegree);
  // Only the four exact axis angles drop a component; -90 and 360 keep the sign of their tiny one.
  return {angle, std::cos(radians), std::sin(radians), angle == 90.0f || angle == 270.0f,
          angle == 0.0f || angle == 180.0f};
}

Pixel probePosition(const HostObject* obj, const Heading& heading) {
  const double speed = obj->speed;
  float cx = static_cast<float>(heading.cos * speed);
  float cy = static_cast<float>(-(heading.sin * speed));
  // Multiplying by 1.0 changes nothing, so a coefficient of 1.0 (always, without timer-based movement) skips it.
  const double coefficient = frameCoefficient(obj);
  if (coefficient != 1.0) {
    cx = static_cast<float>(cx * coefficient);
    cy = static_cast<float>(cy * coefficient);
  }
  cx = heading.dropsCos ? 0.0f : signOf(cx);
  cy = heading.dropsSin ? 0.0f : signOf(cy);
  return {truncToInt32(static_cast<float>(obj->x) + cx), truncToInt32(static_cast<float>(obj->y) + cy)};
}

int32_t directionOfAngle(float angle) {
  if (angle < 0.0f) angle = static_cast<float>(angle + kFullTurn);
  if (angle > kFullTurnBound) angle = static_cast<float>(angle - kFullTurn);
  int32_t dir = truncToInt32(angle / kDegreesPerDirection);
  if (dir >= 32) dir -= 32;
  if (dir < 0) dir += 32;
  return dir;
}

}  // namespace wallhugger
