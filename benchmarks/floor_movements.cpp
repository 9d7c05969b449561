/*
 * Init takes the direction from the host's answer to the mask, then sets the speed.
 */
#include "floor_movements.h"

#include "host_services.h"

void FloorMovement::Init(CMvt*, HostObject* obj) {
  obj->dir = dirFromMask(obj, dirMask_);
  obj->speed = speed_;
}

FloorPtr makeFloor(Floor floor, int32_t speed, uint32_t dirMask) { return floor(speed, dirMask); }
