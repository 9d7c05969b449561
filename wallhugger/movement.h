#pragma once
// The Wallhugger's parameters: a crawler that follows the outline of the scenery, turning at walls and at edges.

#include <cstddef>
#include <cstdint>

#include "movement_description.h"

inline namespace wallhugger {

struct MvtParams {
  int32_t crawlSpeed;     // speed the object is given when its movement starts
  uint32_t initDirMask;   // DirMask the host picks the starting direction from
  int32_t rotateDir;      // rotation sense: 0 or 16; any other direction holds the course at walls and edges
  uint32_t wallTurnMask;  // directions of travel in which a blocked way ahead makes a turn
  uint32_t skyTurnMask;   // directions of travel in which the end of the surface beside makes a turn
};

namespace movement {

constexpr uint32_t kMovementId = 0x47554857;  // 'WHUG' in memory order

constexpr uint32_t kFourAxes = 0x01010101;  // directions 0, 8, 16 and 24
constexpr MvtParams kDefaults{8, kFourAxes, 1, kFourAxes, kFourAxes};

extern const PropDesc kPropertyTable[];

constexpr PropertyField kPropertyFields[] = {
    {PropIdBase + 0, offsetof(MvtParams, crawlSpeed), 0},
    {PropIdBase + 1, offsetof(MvtParams, initDirMask), 0},
    {PropIdBase + 2, offsetof(MvtParams, rotateDir), 0},
    {PropIdBase + 3, offsetof(MvtParams, wallTurnMask), 0},
    {PropIdBase + 4, offsetof(MvtParams, skyTurnMask), 0},
};

constexpr uint16_t kAcceptedActions[] = {0x0400, 0x0500, 0x0600, 0x0900, 0x0A00, 0x2D00, 0x2F00};

constexpr uint32_t MvtParams::*kDirMaskField = &MvtParams::initDirMask;

}  // namespace movement

}  // namespace wallhugger
