#include "floor_movements.h"

#include "host_services.h"

void FloorMovement::Init(CMvt*, HostObject* obj) {
  obj->dir = dirFromMask(obj, dirMask_);
  obj->speed = speed_;
}

namespace {

// Ground following in the column ahead, from two pixels below to three above.
void followGround(HostObject* obj, int32_t ahead) {
  int32_t outX = obj->x, outY = obj->y;
  if (approach(obj, obj->x + ahead, obj->y + 2, obj->x + ahead, obj->y - 3, &outX, &outY)) obj->y = outY;
}

// Animation and the host's move, every frame.
class WandererAnyPhase final : public FloorMovement {
 public:
  using FloorMovement::FloorMovement;
  int32_t Move(HostObject* obj) override {
    setAnimation(obj, 1);
    moveObject(obj);
    return 1;
  }
};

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

}  // namespace

FloorPtr makeFloor(Floor floor, int32_t speed, uint32_t dirMask) {
  switch (floor) {
    case Floor::WandererAnyPhase: return FloorPtr(new WandererAnyPhase(speed, dirMask));
    case Floor::VaulterLevelEverySwitch: return FloorPtr(new VaulterLevelEverySwitch(speed, dirMask));
    case Floor::VaulterFallingEverySwitch: return FloorPtr(new VaulterFallingEverySwitch(speed, dirMask));
    case Floor::VaulterUphill: return FloorPtr(new VaulterUphill(speed, dirMask));
    case Floor::VaulterPitWallTurn: return FloorPtr(new VaulterPitWallTurn(speed, dirMask));
    case Floor::WallhuggerRoundBlock: return FloorPtr(new WallhuggerRoundBlock(speed, dirMask));
  }
  return nullptr;
}
