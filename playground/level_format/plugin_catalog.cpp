/*
 * Holds the table of plug-ins whose parameters have field names, and looks one up by its exact
 * name. The pointer returned goes into the static table, so callers do not own it.
 */
#include "plugin_catalog.h"

namespace {

using Kind = ParameterKind;

// The word count decides the block size that parameter_block.cpp accepts, and each word index must
// stay below it. Vaulter's word 3 is listed both whole, as checkFlags, and as five one-bit
// switches.
const std::vector<PluginParameters> kCatalog = {
    {"Vaulter",
     7,
     {{"walkSpeed", 0, Kind::Number, 0},
      {"gravity", 1, Kind::Number, 0},
      {"initDirMask", 2, Kind::DirMask, 0},
      {"checkFlags", 3, Kind::Number, 0},
      {"wallTurn", 3, Kind::Switch, 0x01},
      {"holeTurn", 3, Kind::Switch, 0x02},
      {"wallJump", 3, Kind::Switch, 0x04},
      {"holeJump", 3, Kind::Switch, 0x08},
      {"holeTurnPriority", 3, Kind::Switch, 0x10},
      {"wallDistance", 4, Kind::Number, 0},
      {"holeDistance", 5, Kind::Number, 0},
      {"jumpPower", 6, Kind::Number, 0}}},
    {"Wallhugger",
     5,
     {{"crawlSpeed", 0, Kind::Number, 0},
      {"initDirMask", 1, Kind::DirMask, 0},
      {"rotateDir", 2, Kind::RotationSense, 0},
      {"wallTurnMask", 3, Kind::DirMask, 0},
      {"skyTurnMask", 4, Kind::DirMask, 0}}},
    {"Wanderer",
     5,
     {{"moveSpeed", 0, Kind::Number, 0},
      {"moveTime", 1, Kind::Number, 0},
      {"waitTime", 2, Kind::Number, 0},
      {"moveDir", 3, Kind::DirMask, 0},
      {"waitRandom", 4, Kind::Number, 0}}},
};

}  // namespace

const PluginParameters* parametersOf(const std::string& plugin) {
  for (const PluginParameters& entry : kCatalog) {
    if (plugin == entry.plugin) return &entry;
  }
  return nullptr;
}
