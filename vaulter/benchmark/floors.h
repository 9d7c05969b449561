#pragma once
// The floors of the Vaulter's situations: the host calls each situation requires, and nothing else.

#include "floor_movements.h"
#include "host_services.h"

// In the movement's namespace, as its plug-in's code is, so that no two movements' floors share a name.
inline namespace vaulter {

// Ground following in the column ahead, from two pixels below to three above.
inline void followGround(HostObject* obj, int32_t ahead) {
  int32_t outX = obj->x, outY = obj->y;
  if (approach(obj, obj->x + ahead, obj->y + 2, obj->x + ahead, obj->y - 3, &outX, &outY)) obj->y = outY;
}

// Level ground, nothing ahead: the ground following, the near and far probes of the wall jump and of the wall
// turn, the hole probe (blocked: ground there) and the edge test (blocked).
class VaulterLevelEverySwitch final : public FloorMovement {
 public:
  using FloorMovement::FloorMovement;
  int32_t Move(HostObject* obj) override {
    setAnimation(obj, obj->anim);
    moveObject(obj);
    followGround(obj, 1);
    isFree(obj, obj->x + 1, obj->y);
    isFree(obj, obj->x + 16, obj->y);
    isFree(obj, obj->x + 1, obj->y);
    isFree(obj, obj->x + 16, obj->y);
    isFree(obj, obj->x + 32, obj->y + 10);
    isFree(obj, obj->x, obj->y + 2);
    return 1;
  }
};

// Free fall: the vertical step's probe, the host's move, and the wall turn's near probe, which runs in the air.
class VaulterFallingEverySwitch final : public FloorMovement {
 public:
  using FloorMovement::FloorMovement;
  int32_t Move(HostObject* obj) override {
    isFree(obj, obj->x, obj->y);
    setAnimation(obj, obj->anim);
    moveObject(obj);
    isFree(obj, obj->x + 1, obj->y);
    return 1;
  }
};

// Uphill without switches: the ground following and the edge test.
class VaulterUphill final : public FloorMovement {
 public:
  using FloorMovement::FloorMovement;
  int32_t Move(HostObject* obj) override {
    setAnimation(obj, obj->anim);
    moveObject(obj);
    followGround(obj, 1);
    isFree(obj, obj->x, obj->y + 2);
    return 1;
  }
};

// Standing in a pit as wide as the walker, turning at the wall every frame: the ground following in its own
// column, the wall turn's near test and its look-ahead through the far probe, and the edge test.
class VaulterPitWallTurn final : public FloorMovement {
 public:
  using FloorMovement::FloorMovement;
  int32_t Move(HostObject* obj) override {
    const int32_t ahead = obj->dir == 0 ? 1 : -1;
    setAnimation(obj, obj->anim);
    moveObject(obj);
    followGround(obj, 0);
    isFree(obj, obj->x + ahead, obj->y);
    isFree(obj, obj->x + ahead, obj->y - 4);
    isFree(obj, obj->x + 16 * ahead, obj->y);
    int32_t outX = obj->x, outY = obj->y;
    if (approach(obj, obj->x + 16 * ahead, obj->y, obj->x, obj->y, &outX, &outY)) {
      isFree(obj, outX + ahead, outY - 4);
    }
    isFree(obj, obj->x, obj->y + 2);
    obj->dir = obj->dir == 0 ? 16 : 0;
    return 1;
  }
};

}  // namespace vaulter
