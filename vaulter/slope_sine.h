#pragma once
// The sine of the walker's fixed slope of two pixels up per pixel across, with the sign of its horizontal reach:
// sin(single(atan2(hSpeed + hSpeed, hSpeed))), the sum in single, the angle in double rounded to single, the sine
// in double. The angle depends only on the sign of hSpeed, so the sine takes four values, held here bit for bit
// (each the correctly rounded result), so no C library's last bit can change a probe.

#include <cmath>

// hSpeed > 0: the angle atan(2).
constexpr double kSlopeSinForward = 0x1.c9f25d172b36bp-1;
// hSpeed < 0: the angle atan(2) - pi.
constexpr double kSlopeSinBackward = -0x1.c9f25d91471d7p-1;
// hSpeed +0: atan2(+0, +0) is 0.
constexpr double kSlopeSinStanding = 0.0;
// hSpeed -0 (no speed facing decreasing X, or a negative speed facing neither way): atan2(-0, -0) is -pi, whose
// single-precision neighbour leaves a sine just above zero.
constexpr double kSlopeSinStandingBackward = 0x1.777a5cf72cec6p-24;

// hSpeed comes from an integer speed, so it is never NaN.
inline double slopeSinOf(float hSpeed) {
  if (hSpeed > 0.0f) return kSlopeSinForward;
  if (hSpeed < 0.0f) return kSlopeSinBackward;
  return std::signbit(hSpeed) ? kSlopeSinStandingBackward : kSlopeSinStanding;
}
