// The Wanderer's benchmark situations: moving, and waiting.

#include "floors.h"
#include "situations.h"

// A phase time of 0xFFFFFFFF timer units is not reached in practice, so each row stays in one
// phase; waitTime 0 makes the first row move at once.
std::vector<Situation> situationsOfWanderer() {
  return {
      {"Wanderer", "moving", {4, 0xFFFFFFFF, 0, 0xFFFFFFFF, 30}, [] { return CollisionMap(); },
       [](int32_t) { return standingBox(0, 0); }, floorOf<WandererAnyPhase>, 4, 0xFFFFFFFF, 5},
      {"Wanderer", "waiting", {4, 90, 0xFFFFFFFF, 0xFFFFFFFF, 30}, [] { return CollisionMap(); },
       [](int32_t) { return standingBox(0, 0); }, floorOf<WandererAnyPhase>, 0, 0xFFFFFFFF, 5},
  };
}
