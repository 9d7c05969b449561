#pragma once
// What the tests of the movements' tabled sines and cosines share: the reference sine and cosine, the speeds they
// sweep, and a host that answers as scripted. Each constant a movement takes instead of the C library must be what
// the computation gives, bit for bit, and the probes and positions the plug-in reaches with it the ones the
// computation reaches, for every direction from -64 to 95 and speeds across the whole range.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "run_fixture.h"

using Point = std::pair<int32_t, int32_t>;

inline uint64_t bitsOf(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline uint32_t bitsOf(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The sine and cosine in double as the movements state them: the double nearest to the true value. Some C
// libraries miss it by hundreds of units in the last place next to multiples of pi (an x87 argument reduction
// with a short pi), so the reference reduces the argument itself, by pi / 2 in three parts of 33 bits, and takes
// the long-double sine or cosine of a remainder within pi / 4, where every C library is accurate.
inline long double reducedByQuarterTurns(double x, int32_t& quarterTurns) {
  constexpr long double kHalfPi1 = 0x1.921fb544p+0;
  constexpr long double kHalfPi2 = 0x1.0b4611a6p-34;
  constexpr long double kHalfPi3 = 0x1.3198a2ep-69;
  quarterTurns = static_cast<int32_t>(std::nearbyint(x / 1.5707963267948966));
  const long double k = quarterTurns;
  return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

inline double accurateSin(double x) {
  int32_t quarterTurns;
  const long double r = reducedByQuarterTurns(x, quarterTurns);
  switch (quarterTurns & 3) {
    case 0: return static_cast<double>(std::sin(r));
    case 1: return static_cast<double>(std::cos(r));
    case 2: return static_cast<double>(-std::sin(r));
    default: return static_cast<double>(-std::cos(r));
  }
}

inline double accurateCos(double x) {
  int32_t quarterTurns;
  const long double r = reducedByQuarterTurns(x, quarterTurns);
  switch (quarterTurns & 3) {
    case 0: return static_cast<double>(std::cos(r));
    case 1: return static_cast<double>(-std::sin(r));
    case 2: return static_cast<double>(-std::cos(r));
    default: return static_cast<double>(std::sin(r));
  }
}

inline const std::vector<int32_t>& sweptSpeeds() {
  static const std::vector<int32_t> speeds = [] {
    std::vector<int32_t> all{INT32_MIN, INT32_MIN + 1, -2000000000, -16777217, -1000000, INT32_MAX - 1, INT32_MAX,
                             2000000000, 16777217, 1000000};
    for (int32_t speed = -300; speed <= 300; speed += 7) all.push_back(speed);
    all.push_back(0);
    return all;
  }();
  return speeds;
}

// A host that answers every query as scripted, keeps the object where it is when asked to move or settle it, and
// notes where the movement probed.
struct ScriptedHost {
  explicit ScriptedHost(const char* plugin) : fixture(plugin) {
    fixture.host.runHeader().moveObject = [](HostObject*) {};
    fixture.host.runHeader().settle = [](HostObject*) {};
    fixture.host.script.testPosition = [this](int32_t x, int32_t y) {
      tested.push_back({x, y});
      return freeAnswer;
    };
    fixture.host.script.approach = [this](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t*, int32_t* outY) {
      approached.push_back({x1, y1});
      approached.push_back({x2, y2});
      *outY = approachOutY;
      return 1;
    };
  }

  void move() {
    tested.clear();
    approached.clear();
    fixture.run->Move(fixture.obj);
  }

  RunFixture fixture;
  int32_t freeAnswer = 1;
  int32_t approachOutY = 0;
  std::vector<Point> tested, approached;
};
