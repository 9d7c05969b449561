#pragma once
// The Vaulter's parameters by name, for tests that set a few and keep the rest: a walker that starts in direction
// 0 with the plug-in's other defaults and no switch on.

#include <cstdint>
#include <vector>

#include "plugin_under_test.h"

struct VaulterParams {
  int32_t walkSpeed = 8;
  uint32_t gravity = 12;
  uint32_t initDirMask = 1;
  uint32_t checkFlags = 0;
  uint32_t wallDistance = 16;
  uint32_t holeDistance = 32;
  uint32_t jumpPower = 32;

  // In stored-block order.
  std::vector<uint32_t> words() const {
    return {static_cast<uint32_t>(walkSpeed), gravity, initDirMask, checkFlags, wallDistance, holeDistance, jumpPower};
  }
};

inline void loadVaulterParams(CMvt& definition, const VaulterParams& params) {
  loadWords(definition, params.words());
}
