// The Wallhugger's benchmark situation: attached to a block and crawling round it.

#include "floors.h"
#include "situations.h"

namespace {

// A block floating in free space.
CollisionMap block() {
  CollisionMap map(300, 300);
  map.fill(100, 100, 60, 60);
  return map;
}

}  // namespace

std::vector<Situation> situationsOfWallhugger() {
  return {
      {"Wallhugger", "attached, crawling round a block", {8, 1, 0, 0x01010101, 0x01010101}, block,
       [](int32_t) { return standingBox(80, 130); }, floorOf<WallhuggerRoundBlock>, 8, 1, 100},
  };
}
