// Approach walks its segment by additions: the points it tests and the one it answers are those of the walk's
// definition, start + (delta * i +- steps / 2) / steps at step i, on segments of every slope, length and sense.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "simulated_host.h"

namespace {

// The first free point of the walk, by its definition.
bool firstFree(const SimulatedHost& host, const HostObject* obj, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
               int32_t& outX, int32_t& outY) {
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  for (int64_t i = 0; i <= steps; ++i) {
    const int64_t x = steps ? x1 + (dx * i + (dx >= 0 ? steps / 2 : -(steps / 2))) / steps : x1;
    const int64_t y = steps ? y1 + (dy * i + (dy >= 0 ? steps / 2 : -(steps / 2))) / steps : y1;
    if (host.boxIsFree(obj, static_cast<int32_t>(x), static_cast<int32_t>(y))) {
      outX = static_cast<int32_t>(x);
      outY = static_cast<int32_t>(y);
      return true;
    }
  }
  return false;
}

TEST(ApproachWalkTest, AnswersTheFirstFreePointOfTheSegment) {
  std::mt19937 random(3);
  auto pick = [&](int32_t from, int32_t to) { return std::uniform_int_distribution<int32_t>(from, to)(random); };
  // Mostly solid, so that walks go a long way before they find a free point.
  CollisionMap map(120, 90);
  map.fill(0, 0, 120, 90);
  for (int32_t hole = 0; hole < 40; ++hole) map.fill(pick(0, 119), pick(0, 89), pick(1, 6), pick(1, 6), false);
  SimulatedHost host(map);
  HostObject* obj = host.addObject({.width = 3, .height = 5, .hotX = 1, .hotY = 4});
  int32_t found = 0;
  for (int32_t i = 0; i < 3000; ++i) {
    const int32_t reach = i % 3 == 0 ? 400 : 40;
    const int32_t x1 = pick(-10, 130), y1 = pick(-10, 100);
    const int32_t x2 = x1 + pick(-reach, reach), y2 = y1 + pick(-reach, reach);
    int32_t expectedX = -7, expectedY = -7, outX = -7, outY = -7;
    const bool expected = firstFree(host, obj, x1, y1, x2, y2, expectedX, expectedY);
    const int32_t answer = host.runHeader().approach(obj, x1, y1, x2, y2, 0, 0, &outX, &outY);
    ASSERT_EQ(answer, expected ? 1 : 0) << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
    ASSERT_EQ(outX, expectedX) << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
    ASSERT_EQ(outY, expectedY) << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
    found += answer;
  }
  // Both answers came up often enough to matter.
  EXPECT_GT(found, 300);
  EXPECT_LT(found, 2700);
}

}  // namespace
