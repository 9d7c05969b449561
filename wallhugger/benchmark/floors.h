#pragma once
// The floor of the Wallhugger's situation: the host calls it requires, and nothing else.

#include "floor_movements.h"
#include "host_services.h"

// In the movement's namespace, as its plug-in's code is, so that no two movements' floors share a name.
inline namespace wallhugger {

// Crawling with rotation 0 in the four axis directions, every direction in both turn sets: the ahead probe, then
// the wall turn's Approach or, once attached, the side probe.
class WallhuggerRoundBlock final : public FloorMovement {
 public:
  using FloorMovement::FloorMovement;
  int32_t Move(HostObject* obj) override {
    struct Compass {
      int32_t aheadX, aheadY, sideX, sideY, wallTurn, skyTurn;
    };
    static constexpr Compass kCompass[4] = {
        {1, 0, -1, 1, 8, 24}, {0, -1, 1, 0, 16, 0}, {-1, 0, 0, -1, 24, 8}, {0, 1, -1, 0, 0, 16}};
    int32_t fallbackX = obj->x, fallbackY = obj->y;
    setAnimation(obj, 1);
    moveObject(obj);
    const Compass& way = kCompass[(obj->dir / 8) & 3];
    const int32_t aheadX = obj->x + way.aheadX, aheadY = obj->y + way.aheadY;
    if (!isFree(obj, aheadX, aheadY)) {
      if (!approach(obj, aheadX, aheadY, obj->x, obj->y, &fallbackX, &fallbackY)) {
        obj->x = fallbackX;
        obj->y = fallbackY;
      }
      obj->dir = way.wallTurn;
      attached_ = true;
      return 1;
    }
    if (attached_ && isFree(obj, obj->x + way.sideX, obj->y + way.sideY)) obj->dir = way.skyTurn;
    return 1;
  }

 private:
  bool attached_ = false;
};

}  // namespace wallhugger
