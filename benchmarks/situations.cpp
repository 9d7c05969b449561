#include "situations.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "movement_list.h"

namespace {

// Every object is an 8 x 8 box standing on its bottom-centre pixel.
ObjectSetup box(int32_t x, int32_t y, int32_t dir = 0) {
  ObjectSetup setup;
  setup.x = x;
  setup.y = y;
  setup.width = 8;
  setup.height = 8;
  setup.hotX = 4;
  setup.hotY = 7;
  setup.dir = dir;
  return setup;
}

constexpr int32_t kGround = 40;  // first solid row of the level grounds

// A platform long enough for 1,000 frames of walking at one pixel a frame.
CollisionMap longPlatform() {
  CollisionMap map(1600, kGround + 8);
  map.fill(0, kGround, 1600, 8);
  return map;
}

// Ground rising one pixel per pixel towards increasing X.
constexpr int32_t kSlopeBase = 1400;
CollisionMap slope() {
  CollisionMap map(1500, 1500);
  for (int32_t x = 0; x < 1500; ++x) {
    const int32_t top = kSlopeBase - x;
    if (top < 1500) map.fill(x, top < 0 ? 0 : top, 1, 1500 - (top < 0 ? 0 : top));
  }
  return map;
}

// Solid everywhere above the ground but for a pit exactly as wide as the walker.
constexpr int32_t kPitLeft = 96;
CollisionMap pit() {
  CollisionMap map(200, kGround + 8);
  map.fill(0, 0, 200, kGround + 8);
  map.fill(kPitLeft, 0, 8, kGround, false);
  return map;
}

// A block floating in free space.
CollisionMap block() {
  CollisionMap map(300, 300);
  map.fill(100, 100, 60, 60);
  return map;
}

// Vaulter words: walkSpeed, gravity, initDirMask, checkFlags, wallDistance, holeDistance, jumpPower.
constexpr uint32_t kEverySwitch = 0x1F;
constexpr uint32_t kWallTurn = 0x01;

}  // namespace

const std::vector<Situation>& situations() {
  static const std::vector<Situation> all = {
      {"Vaulter", "walking on level ground, every switch on", {8, 12, 1, kEverySwitch, 16, 32, 32}, longPlatform,
       [](int32_t i) { return box(50 + i % 300, kGround - 1); }, Floor::VaulterLevelEverySwitch, 8, 1, 30},
      {"Vaulter", "falling, every switch on", {8, 12, 1, kEverySwitch, 16, 32, 32}, [] { return CollisionMap(); },
       [](int32_t i) { return box(i % 300, 0); }, Floor::VaulterFallingEverySwitch, 8, 1, 30},
      {"Vaulter", "walking uphill", {8, 12, 1, 0, 16, 32, 32}, slope,
       [](int32_t i) {
         const int32_t x = 50 + i % 200;
         return box(x, kSlopeBase - x - 4);
       },
       Floor::VaulterUphill, 8, 1, 30},
      {"Vaulter", "at a wall, turning", {0, 12, 1, kWallTurn, 16, 32, 32}, pit,
       [](int32_t) { return box(kPitLeft + 4, kGround - 1); }, Floor::VaulterPitWallTurn, 0, 1, 30},
      {"Wallhugger", "attached, crawling round a block", {8, 1, 0, 0x01010101, 0x01010101}, block,
       [](int32_t) { return box(80, 130); }, Floor::WallhuggerRoundBlock, 8, 1, 100},
      {"Wanderer", "moving", {4, 0xFFFFFFFF, 0, 0xFFFFFFFF, 30}, [] { return CollisionMap(); },
       [](int32_t) { return box(0, 0); }, Floor::WandererAnyPhase, 4, 0xFFFFFFFF, 5},
      {"Wanderer", "waiting", {4, 90, 0xFFFFFFFF, 0xFFFFFFFF, 30}, [] { return CollisionMap(); },
       [](int32_t) { return box(0, 0); }, Floor::WandererAnyPhase, 0, 0xFFFFFFFF, 5},
  };
  static const bool everyMovementMeasured = [] {
    for (const char* movement : kMovementNames) {
      if (std::none_of(all.begin(), all.end(), [&](const Situation& s) { return s.movement == movement; })) {
        std::fprintf(stderr, "%s lacks a situation (benchmarks/situations.cpp)\n", movement);
        std::exit(1);
      }
    }
    return true;
  }();
  (void)everyMovementMeasured;
  return all;
}
