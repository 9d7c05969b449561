#pragma once
// The situations in which one Move is measured: the movement's parameters, its scenery, where each object starts,
// and the floor that makes only the calls the situation requires.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "collision_map.h"
#include "floor_movements.h"
#include "simulated_host.h"

struct Situation {
  std::string movement;  // the plug-in
  std::string name;
  std::vector<uint32_t> params;  // the stored block's words
  std::function<CollisionMap()> scenery;
  std::function<ObjectSetup(int32_t index)> object;  // the index-th object's start
  Floor floor;
  int32_t floorSpeed;
  uint32_t floorDirMask;
  int32_t warmupFrames;  // frames before the object is in the situation
};

const std::vector<Situation>& situations();
