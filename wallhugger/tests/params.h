#pragma once
// The Wallhugger's parameters by name, for tests that set a few and keep the rest: the plug-in's defaults.

#include <cstdint>
#include <vector>

constexpr uint32_t kFourAxes = 0x01010101;  // directions 0, 8, 16, 24

struct WallhuggerParams {
  int32_t crawlSpeed = 8;
  uint32_t initDirMask = kFourAxes;
  int32_t rotateDir = 1;
  uint32_t wallTurnMask = kFourAxes;
  uint32_t skyTurnMask = kFourAxes;

  // In stored-block order.
  std::vector<uint32_t> words() const {
    return {static_cast<uint32_t>(crawlSpeed), initDirMask, static_cast<uint32_t>(rotateDir), wallTurnMask,
            skyTurnMask};
  }
};
