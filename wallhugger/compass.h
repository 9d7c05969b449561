#pragma once
// The crawler's angles: degrees as 32-bit floats, turned into the neighbouring pixel it probes and back into
// a direction number. Each step keeps the single or double precision the crawler's results depend on.

#include <cstdint>

#include "heading_table.h"
#include "host_records.h"

inline namespace wallhugger {

constexpr int32_t kQuarterTurnDegrees = 90;
constexpr int32_t kStepsPerQuarterTurn = 8;  // of 11.25 degrees

struct Pixel {
  int32_t x;
  int32_t y;
};

// The angle of a direction: direction x 11.25 degrees.
float angleOfDirection(int32_t dir);

// The heading of direction dir turned by quarterTurns (-1, 0 or +1) times 90 degrees, computed the same way as
// the table's entries.
Heading computedHeading(int32_t dir, int32_t quarterTurns);

// The same, from the table for directions 0 to 31.
inline Heading headingOf(int32_t dir, int32_t quarterTurns) {
  if (dir >= 0 && dir < 32) return kTabledHeadings[dir + quarterTurns * kStepsPerQuarterTurn - kFirstTabledStep];
  return computedHeading(dir, quarterTurns);
}

// The pixel next to the object along the heading: each step of (cos, -sin) x speed, times the timer coefficient,
// is reduced to its sign, so the speed's size never matters; a speed of 0 gives the object's own pixel.
Pixel probePosition(const HostObject* obj, const Heading& heading);

// The direction of an angle, brought back into 0 to 31 from one turn either side.
int32_t directionOfAngle(float angle);

}  // namespace wallhugger
