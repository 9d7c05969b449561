#pragma once
// The Wanderer's parameters: a top-down mob alternating timed moving and waiting phases.

#include <cstddef>
#include <cstdint>

#include "movement_description.h"

inline namespace wanderer {

struct MvtParams {
  int32_t moveSpeed;    // speed of each moving phase
  uint32_t moveTime;    // length of a moving phase, timer units
  uint32_t waitTime;    // length of a waiting phase before the random share is taken off, timer units
  uint32_t moveDir;     // DirMask the host picks each moving phase's direction from
  uint32_t waitRandom;  // each waiting phase is shortened by a share from 0 to waitRandom - 1
};

namespace movement {

constexpr uint32_t kMovementId = 0x52444E57;  // 'WNDR' in memory order

constexpr MvtParams kDefaults{4, 90, 120, 0xFFFFFFFF, 30};

extern const PropDesc kPropertyTable[];

constexpr PropertyField kPropertyFields[] = {
    {PropIdBase + 0, offsetof(MvtParams, moveSpeed), 0},
    {PropIdBase + 1, offsetof(MvtParams, moveTime), 0},
    {PropIdBase + 2, offsetof(MvtParams, waitTime), 0},
    {PropIdBase + 3, offsetof(MvtParams, moveDir), 0},
    {PropIdBase + 4, offsetof(MvtParams, waitRandom), 0},
};

constexpr uint16_t kAcceptedActions[] = {0x0400, 0x0500, 0x0600, 0x0900, 0x0A00, 0x2D00};

constexpr uint32_t MvtParams::*kDirMaskField = &MvtParams::moveDir;

}  // namespace movement

}  // namespace wanderer
