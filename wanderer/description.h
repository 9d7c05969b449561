#pragma once
// The Wanderer described once: a top-down mob alternating timed moving and waiting phases.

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

// Each row has a create parameter of its own, as the editor expects.
inline constexpr SpinEditRange kSpeedRange{0, 100};
inline constexpr SpinEditRange kMoveTimeRange{0, 60};
inline constexpr SpinEditRange kWaitRange{0, 300};
inline constexpr DirSelectorSetup kMoveDirSelector{1, 8, 0x12};
inline constexpr SpinEditRange kRandomRange{0, 300};

inline constexpr ParameterDescription kParameters[] = {
    {"moveSpeed", offsetof(MvtParams, moveSpeed), 0, Unit::HostSpeed, 4,
     {PropIdBase + 0, 1001, 1002, PropTypeSpinEdit, 4, &kSpeedRange}, "speed while moving"},
    {"moveTime", offsetof(MvtParams, moveTime), 0, Unit::TimerUnits, 90,
     {PropIdBase + 1, 1003, 1004, PropTypeSpinEdit, 4, &kMoveTimeRange}, "length of a moving phase"},
    {"waitTime", offsetof(MvtParams, waitTime), 0, Unit::TimerUnits, 120,
     {PropIdBase + 2, 1005, 1006, PropTypeSpinEdit, 4, &kWaitRange},
     "length of a waiting phase, before the random share"},
    {"moveDir", offsetof(MvtParams, moveDir), 0, Unit::Directions, 0xFFFFFFFF,
     {PropIdBase + 3, 1007, 1008, PropTypeDirSelector, 4, &kMoveDirSelector},
     "the directions a moving phase may take"},
    {"waitRandom", offsetof(MvtParams, waitRandom), 0, Unit::TimerUnits, 30,
     {PropIdBase + 4, 1009, 1010, PropTypeSpinEdit, 4, &kRandomRange},
     "bound of the random share taken off each wait"},
};

// It picks its own directions, so it takes none from the game.
inline constexpr HostAction kActions[] = {HostAction::Stop,  HostAction::Bounce,   HostAction::Reverse,
                                          HostAction::Start, HostAction::SetSpeed, HostAction::SetPosition};

inline constexpr ValueName kPhaseNames[] = {{0, "in a moving phase (it stands while its speed is 0)"},
                                            {1, "in a waiting phase"}};

// The run object's own fields; run_movement.h asserts each against the class.
inline constexpr StateField kState[] = {
    {"waiting", 16, StateType::Int32, StateWording::Names, listOf(kPhaseNames), "in a waiting phase"},
    {"timer", 8, StateType::Double, StateWording::TimerUnits},
};

inline constexpr FigureDescription kFigures[] = {
    {FigureKind::Phases, "waiting", 1, "moveDir", 0, nullptr, nullptr, nullptr, "waitTime", "waitRandom"}};

inline constexpr MovementDescription kDescription{
    "Wanderer",
    0x52444E57,  // 'WNDR' in memory order
    listOf(kParameters),
    "moveDir",
    listOf(kActions),
    listOf(kState),
    // Held by its middle; it tests no scenery, so walls stop it only through collision events.
    {{6, 6, 3, 3}, {}, true},
    listOf(kFigures),
    // Each moving phase draws its direction and each wait its random share, as long as it runs.
    {DrawnWhen::WhilePlaying, "moveDir", "moveDir", "waitRandom"},
};

}  // namespace movement

}  // namespace wanderer
