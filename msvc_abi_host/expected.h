#pragma once
// What each plug-in must answer: its exports' values, its property table, its stored block and its actions.

#include <stdint.h>

#include "records.h"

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

enum class Movement { Vaulter, Wallhugger, Wanderer };

struct ExpectedPlugin {
  Movement movement;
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
};

extern const ExpectedPlugin kVaulter;
extern const ExpectedPlugin kWallhugger;
extern const ExpectedPlugin kWanderer;

// 1 for a row of the given type.
inline bool isSpinEdit(const ExpectedRow& row) { return row.type == PropTypeSpinEdit; }
inline bool isCheckbox(const ExpectedRow& row) { return row.type == PropTypeCheckbox; }
inline bool isDirSelector(const ExpectedRow& row) { return row.type == PropTypeDirSelector; }
