#pragma once
// The Vaulter described once: a side-view walker under gravity that turns round or jumps at walls and holes.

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

// The two look-ahead distances share one range record; every other row has its own, as the editor expects.
inline constexpr SpinEditRange kSpeedRange{0, 50};
inline constexpr SpinEditRange kGravityRange{0, 50};
inline constexpr DirSelectorSetup kInitDirSelector{1, 2, 0x12};
inline constexpr SpinEditRange kDistanceRange{0, 100};
inline constexpr SpinEditRange kJumpPowerRange{0, 100};

constexpr uint32_t kRightAndLeft = 0x00010001;  // directions 0 and 16

// In grid order, grouped for the property grid, so the IDs do not run in row order.
inline constexpr ParameterDescription kParameters[] = {
    {"walkSpeed", offsetof(MvtParams, walkSpeed), 0, Unit::HostSpeed, 8,
     {PropIdBase + 0, 1001, 1002, PropTypeSpinEdit, 4, &kSpeedRange}, "walking speed"},
    {"gravity", offsetof(MvtParams, gravity), 0, Unit::HundredthsPerFrame, 12,
     {PropIdBase + 1, 1003, 1004, PropTypeSpinEdit, 4, &kGravityRange}, "how fast a fall gathers speed"},
    {"initDirMask", offsetof(MvtParams, initDirMask), 0, Unit::Directions, kRightAndLeft,
     {PropIdBase + 2, 1005, 1006, PropTypeDirSelector, 4, &kInitDirSelector}, "the directions it may start in"},
    {"checkFlags", offsetof(MvtParams, checkFlags), 0, Unit::Switches, 0, {}, "the five switches as one number"},
    {"wallTurn", offsetof(MvtParams, checkFlags), wallTurn, Unit::Switch, 0,
     {PropIdBase + 3, 1007, 1008, PropTypeCheckbox, 1, nullptr}, "turn round at a wall"},
    {"wallJump", offsetof(MvtParams, checkFlags), wallJump, Unit::Switch, 0,
     {PropIdBase + 7, 1015, 1017, PropTypeCheckbox, 1, nullptr}, "jump at a wall"},
    {"wallDistance", offsetof(MvtParams, wallDistance), 0, Unit::Pixels, 16,
     {PropIdBase + 4, 1011, 1012, PropTypeSpinEdit, 4, &kDistanceRange}, "how far ahead it looks for a wall"},
    {"holeTurn", offsetof(MvtParams, checkFlags), holeTurn, Unit::Switch, 0,
     {PropIdBase + 5, 1009, 1010, PropTypeCheckbox, 1, nullptr}, "turn round at a hole"},
    {"holeJump", offsetof(MvtParams, checkFlags), holeJump, Unit::Switch, 0,
     {PropIdBase + 8, 1016, 1018, PropTypeCheckbox, 1, nullptr}, "jump over a hole"},
    {"holeDistance", offsetof(MvtParams, holeDistance), 0, Unit::Pixels, 32,
     {PropIdBase + 6, 1013, 1014, PropTypeSpinEdit, 4, &kDistanceRange}, "how far ahead it looks for a hole"},
    {"holeTurnPriority", offsetof(MvtParams, checkFlags), holeTurnPriority, Unit::Switch, 0,
     {PropIdBase + 10, 1021, 1022, PropTypeCheckbox, 1, nullptr}, "at a hole, turn only together with a jump"},
    {"jumpPower", offsetof(MvtParams, jumpPower), 0, Unit::TenthsPerFrame, 32,
     {PropIdBase + 9, 1019, 1020, PropTypeSpinEdit, 4, &kJumpPowerRange}, "the upward speed a jump starts with"},
};

inline constexpr HostAction kActions[] = {HostAction::Stop,     HostAction::Bounce,      HostAction::Reverse,
                                          HostAction::Start,    HostAction::SetSpeed,    HostAction::SetPosition,
                                          HostAction::SetDirection};

inline constexpr ValueName kStateNames[] = {{0, "falling"}, {1, "on the ground"}, {2, "jumping"}};

// The run object's own fields; run_movement.h asserts each against the class.
inline constexpr StateField kState[] = {
    {"state", 24, StateType::Int32, StateWording::Names, listOf(kStateNames), "?"},
    {"vSpeed", 16, StateType::Double, StateWording::VerticalSpeed},
    {"curGravity", 8, StateType::Double, StateWording::Acceleration},
    {"airTime", 32, StateType::Double, StateWording::FrameTime},
};

inline constexpr FigureDescription kFigures[] = {
    {FigureKind::Jump, "state", 1, "initDirMask", 2, "vSpeed", "wallDistance", "holeDistance"}};

inline constexpr NewObjectSetting kNewObjectSettings[] = {{"initDirMask", 1}, {"wallTurn", 1}, {"holeJump", 1}};

inline constexpr MovementDescription kDescription{
    "Vaulter",
    0x52544C56,  // 'VLTR' in memory order
    listOf(kParameters),
    "initDirMask",
    listOf(kActions),
    listOf(kState),
    // A walker stands on its hot spot; a new one sets off to the right, turns at walls and jumps over holes.
    {{6, 12, 3, 11}, listOf(kNewObjectSettings)},
    listOf(kFigures),
    // Its one random pick: the direction it starts in.
    {DrawnWhen::AtStart, "initDirMask"},
};

}  // namespace movement

}  // namespace vaulter
