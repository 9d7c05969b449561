#pragma once
// The crawler's angles: degrees as 32-bit floats, turned into the neighbouring pixel it probes and back into
// a direction number. Each step keeps the single or double precision the crawler's results depend on.

#include <cstdint>

#include "host_records.h"

inline namespace wallhugger {

struct Pixel {
  int32_t x;
  int32_t y;
};

// The angle of a direction: direction x 11.25 degrees.
float angleOfDirection(int32_t dir);

// The pixel next to the object in the direction of the angle: each step of (cos, -sin) x speed, times the timer
// coefficient, is reduced to its sign, so the speed's size never matters; a speed of 0 gives the object's own pixel.
Pixel probePosition(const HostObject* obj, float angle);

// The direction of an angle, brought back into 0 to 31 from one turn either side.
int32_t directionOfAngle(float angle);

}  // namespace wallhugger
