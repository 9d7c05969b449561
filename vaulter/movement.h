#pragma once
// The Vaulter's parameters: a side-view walker under gravity that turns round or jumps at walls and holes.

#include <cstddef>
#include <cstdint>

#include "movement_description.h"

inline namespace vaulter {

struct MvtParams {
  int32_t walkSpeed;      // speed the object is given at the start
  uint32_t gravity;       // in the air the vertical speed, in tenths of a pixel per frame, grows by gravity / 10
  uint32_t initDirMask;   // DirMask the host picks the starting direction from
  uint32_t checkFlags;    // the switches below; bits above them are kept as they come
  uint32_t wallDistance;  // pixels ahead at which a wall is looked for; 0 looks only one pixel ahead
  uint32_t holeDistance;  // pixels ahead at which a hole is looked for
  uint32_t jumpPower;     // upward speed a jump starts with, tenths of a pixel per frame
};

namespace movement {

// Bits of checkFlags.
enum CheckFlag : uint32_t {
  wallTurn = 0x01,
  holeTurn = 0x02,
  wallJump = 0x04,
  holeJump = 0x08,
  holeTurnPriority = 0x10,  // a hole turn only together with a jump, instead of only without one
};

constexpr uint32_t kMovementId = 0x52544C56;  // 'VLTR' in memory order

constexpr MvtParams kDefaults{8, 12, 0x00010001, 0, 16, 32, 32};

extern const PropDesc kPropertyTable[];

constexpr PropertyField kPropertyFields[] = {
    {PropIdBase + 0, offsetof(MvtParams, walkSpeed), 0},
    {PropIdBase + 1, offsetof(MvtParams, gravity), 0},
    {PropIdBase + 2, offsetof(MvtParams, initDirMask), 0},
    {PropIdBase + 3, offsetof(MvtParams, checkFlags), wallTurn},
    {PropIdBase + 4, offsetof(MvtParams, wallDistance), 0},
    {PropIdBase + 5, offsetof(MvtParams, checkFlags), holeTurn},
    {PropIdBase + 6, offsetof(MvtParams, holeDistance), 0},
    {PropIdBase + 7, offsetof(MvtParams, checkFlags), wallJump},
    {PropIdBase + 8, offsetof(MvtParams, checkFlags), holeJump},
    {PropIdBase + 9, offsetof(MvtParams, jumpPower), 0},
    {PropIdBase + 10, offsetof(MvtParams, checkFlags), holeTurnPriority},
};

constexpr uint16_t kAcceptedActions[] = {0x0400, 0x0500, 0x0600, 0x0900, 0x0A00, 0x2D00, 0x2F00};

constexpr uint32_t MvtParams::*kDirMaskField = &MvtParams::initDirMask;

}  // namespace movement

}  // namespace vaulter
