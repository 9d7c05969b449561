#pragma once
// The situations in which one Move is measured: the movement's parameters, its scenery, where each object starts,
// and the floor that makes only the calls the situation requires. Each movement's situations are in its folder
// (<folder>/benchmark/situations.cpp), which defines situationsOf<Name>().

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "collision_map.h"
#include "floor_movements.h"
#include "movement_list.h"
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

#define MVX_DECLARE_SITUATIONS(name) std::vector<Situation> situationsOf##name();
MVX_MOVEMENTS(MVX_DECLARE_SITUATIONS)
#undef MVX_DECLARE_SITUATIONS

// Every movement's situations, in the order of the build's list.
const std::vector<Situation>& situations();

// The object of every situation: an 8 x 8 box standing on its bottom-centre pixel at (x, y).
ObjectSetup standingBox(int32_t x, int32_t y);
