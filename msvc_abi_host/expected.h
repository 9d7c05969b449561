#pragma once
// What each plug-in must answer: its exports' values, its property table, its stored block, its actions, the
// runtime operations it does its own way and a scenario of its own. Each movement's folder holds its expectations
// (<folder>/tests/abi_host_expected.cpp, defining kExpected<Name>); this host takes them from the list.

#include <stdint.h>

#include "collision_map.h"
#include "interfaces.h"
#include "records.h"
#include "report.h"

struct ExpectedRow {
  uint32_t id;
  uint32_t nameStringId;
  uint32_t infoStringId;
  uint32_t type;
  uint32_t options;
  int32_t createParam[3];  // the record's words (two for a spin edit); unused for a check box
  int32_t field;           // the parameter word the row edits; -1 for a check box
  uint32_t checkBit;       // a check box's bit in its word of switches
};

// What Start does to an object standing at rest (speed 0, animation 0) in free space.
enum class StartEffect { Nothing, SetsAnimation, SetsSpeed };

// The runtime operations whose effect differs between movements.
struct ExpectedRuntime {
  int32_t initDirectionPicks;  // DirFromMask calls Init makes (1 for a movement that picks its start from a set)
  bool takesDirection;         // SetDirection sets the direction; otherwise it is ignored
  bool stopWithBackOutStands;  // Stop with back-out also sets the speed to 0; otherwise it keeps it
  StartEffect start;
  int32_t startValue;          // the animation or speed Start gives
  const char* startCheck;      // what the report calls it
  bool keepsGravity;           // GetGravity answers what SetGravity set; otherwise 0
};

// A few hundred frames of Move on a small map of the movement's own: the map, the object's start and box, and
// what it must do there (run sets the parameters, calls Init and Move, and reports).
struct RunScenario {
  Scenery scenery;
  int32_t x, y, width, height, hotX, hotY;
  void (*run)(Report& report, CMvt* definition, CRunMvt* run, MovingObject& object);
};

struct ExpectedPlugin {
  const char* fileName;
  const wchar_t* displayName;
  uint32_t movementId;
  const uint8_t* defaultBlock;
  int32_t blockSize;
  const ExpectedRow* rows;
  int32_t rowCount;
  const uint16_t* actions;
  int32_t actionCount;
  uint32_t defaultDirMask;  // what GetDirMask answers on a new object
  ExpectedRuntime runtime;
  RunScenario scenario;
};

// Every movement of the build's list, in its order.
extern const ExpectedPlugin* const kExpectedPlugins[];
extern const int32_t kExpectedPluginCount;

template <typename T, int32_t N>
constexpr int32_t countOf(const T (&)[N]) {
  return N;
}

// 1 for a row of the given type.
inline bool isSpinEdit(const ExpectedRow& row) { return row.type == PropTypeSpinEdit; }
inline bool isCheckbox(const ExpectedRow& row) { return row.type == PropTypeCheckbox; }
inline bool isDirSelector(const ExpectedRow& row) { return row.type == PropTypeDirSelector; }
