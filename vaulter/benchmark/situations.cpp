// The Vaulter's benchmark situations: walking, falling, uphill, and turning at a wall.

#include "floors.h"
#include "situations.h"

namespace {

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

// Words: walkSpeed, gravity, initDirMask, checkFlags, wallDistance, holeDistance, jumpPower.
constexpr uint32_t kEverySwitch = 0x1F;
constexpr uint32_t kWallTurn = 0x01;

}  // namespace

std::vector<Situation> situationsOfVaulter() {
  return {
      {"Vaulter", "walking on level ground, every switch on", {8, 12, 1, kEverySwitch, 16, 32, 32}, longPlatform,
       [](int32_t i) { return standingBox(50 + i % 300, kGround - 1); }, floorOf<VaulterLevelEverySwitch>, 8, 1, 30},
      {"Vaulter", "falling, every switch on", {8, 12, 1, kEverySwitch, 16, 32, 32}, [] { return CollisionMap(); },
       [](int32_t i) { return standingBox(i % 300, 0); }, floorOf<VaulterFallingEverySwitch>, 8, 1, 30},
      {"Vaulter", "walking uphill", {8, 12, 1, 0, 16, 32, 32}, slope,
       [](int32_t i) {
         const int32_t x = 50 + i % 200;
         return standingBox(x, kSlopeBase - x - 4);
       },
       floorOf<VaulterUphill>, 8, 1, 30},
      {"Vaulter", "at a wall, turning", {0, 12, 1, kWallTurn, 16, 32, 32}, pit,
       [](int32_t) { return standingBox(kPitLeft + 4, kGround - 1); }, floorOf<VaulterPitWallTurn>, 0, 1, 30},
  };
}
