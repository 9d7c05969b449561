#pragma once
// The Wallhugger described once: a crawler that follows the outline of the scenery, turning at walls and at edges.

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

inline constexpr SpinEditRange kSpeedRange{0, 100};
// The three direction sets share one selector record.
inline constexpr DirSelectorSetup kFourDirectionSet{1, 4, 0x12};
// "Rotate dir" picks one of two directions; the chosen one travels in word 0 of the value.
inline constexpr DirSelectorSetup kRotationSense{0, 2, 2};

constexpr uint32_t kFourAxes = 0x01010101;  // directions 0, 8, 16 and 24

// The surface on its right-hand side (0), on its left (16), or none: any other direction holds the course.
inline constexpr ValueName kRotationSenses[] = {{0, "right"}, {16, "left"}, {1, "none"}};

inline constexpr ParameterDescription kParameters[] = {
    {"crawlSpeed", offsetof(MvtParams, crawlSpeed), 0, Unit::HostSpeed, 8,
     {PropIdBase + 0, 1001, 1002, PropTypeSpinEdit, 4, &kSpeedRange}, "crawling speed"},
    {"initDirMask", offsetof(MvtParams, initDirMask), 0, Unit::Directions, kFourAxes,
     {PropIdBase + 1, 1003, 1004, PropTypeDirSelector, 4, &kFourDirectionSet}, "the directions it may start in"},
    {"rotateDir", offsetof(MvtParams, rotateDir), 0, Unit::NamedValue, 1,
     {PropIdBase + 2, 1005, 1006, PropTypeDirSelector, 4, &kRotationSense},
     "which side it keeps the surface on; none holds its course", listOf(kRotationSenses)},
    {"wallTurnMask", offsetof(MvtParams, wallTurnMask), 0, Unit::Directions, kFourAxes,
     {PropIdBase + 3, 1007, 1008, PropTypeDirSelector, 4, &kFourDirectionSet},
     "directions of travel in which a wall makes it turn"},
    {"skyTurnMask", offsetof(MvtParams, skyTurnMask), 0, Unit::Directions, kFourAxes,
     {PropIdBase + 4, 1009, 1010, PropTypeDirSelector, 4, &kFourDirectionSet},
     "directions of travel in which the end of the surface makes it turn"},
};

inline constexpr HostAction kActions[] = {HostAction::Stop,     HostAction::Bounce,      HostAction::Reverse,
                                          HostAction::Start,    HostAction::SetSpeed,    HostAction::SetPosition,
                                          HostAction::SetDirection};

inline constexpr ValueName kAttachedNames[] = {{0, "has not touched a surface yet"},
                                               {1, "has touched a surface and follows it"}};
inline constexpr ValueName kSkyTurnWaitNames[] = {{0, "may turn round the next corner"}};
inline constexpr ValueName kRotationWords[] = {{0, "right: wall turns add a quarter turn, sky turns take one off"},
                                               {16, "left: wall turns take a quarter turn off, sky turns add one"}};

// The run object's own fields; run_movement.h asserts each against the class.
inline constexpr StateField kState[] = {
    {"attached", 8, StateType::Int32, StateWording::Names, listOf(kAttachedNames), "has touched a surface"},
    {"rotation", 12, StateType::Int32, StateWording::Names, listOf(kRotationWords),
     "none: holds its direction at walls and edges"},
    {"skyTurnWait", 16, StateType::Int32, StateWording::Names, listOf(kSkyTurnWaitNames),
     "has just turned round a corner: turns round another once moved a stride on"},
    {"stride", 20, StateType::Int32, StateWording::Pixels},
};

inline constexpr NewObjectSetting kNewObjectSettings[] = {{"rotateDir", 0}};

inline constexpr FigureDescription kFigures[] = {{FigureKind::Lap, "attached", 1, "initDirMask"}};

inline constexpr MovementDescription kDescription{
    "Wallhugger",
    0x47554857,  // 'WHUG' in memory order
    listOf(kParameters),
    "initDirMask",
    listOf(kActions),
    listOf(kState),
    // A new one keeps the surface on its right (with no rotation sense it would cross the map straight), and sets
    // off in the one direction that reaches the scenery soonest from where it is dropped.
    {{6, 6, 0, 0}, listOf(kNewObjectSettings), false, "initDirMask"},
    listOf(kFigures),
    // Its one random pick: the direction it starts in.
    {DrawnWhen::AtStart, "initDirMask"},
};

}  // namespace movement

}  // namespace wallhugger
