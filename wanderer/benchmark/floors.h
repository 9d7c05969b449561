#pragma once
// The floor of the Wanderer's situations: the host calls they require, and nothing else.

#include "floor_movements.h"
#include "host_services.h"

// In the movement's namespace, as its plug-in's code is, so that no two movements' floors share a name.
inline namespace wanderer {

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

}  // namespace wanderer
