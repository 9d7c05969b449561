#pragma once
// The host's records as the movements see them: the moving object, the run record with its six services, the
// application record, and the editor's property rows. Bytes this host does not name are its own business.

#include <stddef.h>
#include <stdint.h>

struct HostObject;

// Runtime services, plain __cdecl functions. Every one gets the moving object first; results are tested against 0.
using SetAnimationService = void(__cdecl*)(HostObject* obj, int32_t anim);
using DirFromMaskService = int32_t(__cdecl*)(HostObject* obj, uint32_t dirMask);
using MoveObjectService = void(__cdecl*)(HostObject* obj);
// Nonzero when a free position was met going from (x1, y1) towards (x2, y2); the first one met goes to the outs.
using ApproachService = int32_t(__cdecl*)(HostObject* obj, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                          int32_t zero, int32_t one, int32_t* outX, int32_t* outY);
using SettleService = void(__cdecl*)(HostObject* obj);
// Nonzero when the object at (x, y) is free of obstacles.
using TestPositionService = int32_t(__cdecl*)(HostObject* obj, int32_t x, int32_t y, int32_t zero, int32_t one,
                                              int32_t zeroAgain);

constexpr uint32_t kTimerBasedMovement = 0x8000;

struct HostAppHeader {
  uint8_t hostOwned0[12];
  uint32_t appFlags;
};

struct HostRunHeader {
  uint8_t hostOwned0[28];
  HostAppHeader* appHeader;
  uint8_t hostOwned1[988 - 32];
  SetAnimationService setAnimation;
  DirFromMaskService dirFromMask;
  MoveObjectService moveObject;
  ApproachService approach;
  SettleService settle;
  TestPositionService testPosition;
  uint8_t hostOwned2[1088 - 1012];
  double timerCoef;
};

struct HostObject {
  uint8_t hostOwned0[8];
  HostRunHeader* runHeader;
  uint8_t hostOwned1[76 - 12];
  int32_t x;
  uint8_t hostOwned2[84 - 80];
  int32_t y;
  uint8_t hostOwned3[216 - 88];
  int32_t anim;
  uint8_t hostOwned4[224 - 220];
  float gateA;
  float gateB;
  uint8_t hostOwned5[236 - 232];
  int32_t dir;
  int32_t speed;
  uint8_t hostOwned6[260 - 244];
  int32_t prevX;
  int32_t prevY;
};

constexpr uint32_t PropIdBase = 0x52000;
constexpr uint32_t PropTypeCheckbox = 1010;
constexpr uint32_t PropTypeSpinEdit = 1011;
constexpr uint32_t PropTypeDirSelector = 1013;

// One row of a movement's property table; the table ends with a row of zeros and is the plug-in's constant data.
struct PropDesc {
  uint32_t id;
  uint32_t nameStringId;
  uint32_t infoStringId;
  uint32_t type;
  uint32_t options;
  const int32_t* createParam;  // {min, max} of a spin edit; {multi-choice, directions, style} of a selector
};

// The 16 bytes of a direction selector's value.
struct DirSelectorValue {
  uint32_t direction;
  uint32_t dirMask;
  uint32_t directionCount;
  uint32_t zero;
};

static_assert(sizeof(void*) == 4, "the host is a 32-bit program");
static_assert(offsetof(HostAppHeader, appFlags) == 12);
static_assert(offsetof(HostRunHeader, appHeader) == 28);
static_assert(offsetof(HostRunHeader, setAnimation) == 988);
static_assert(offsetof(HostRunHeader, dirFromMask) == 992);
static_assert(offsetof(HostRunHeader, moveObject) == 996);
static_assert(offsetof(HostRunHeader, approach) == 1000);
static_assert(offsetof(HostRunHeader, settle) == 1004);
static_assert(offsetof(HostRunHeader, testPosition) == 1008);
static_assert(offsetof(HostRunHeader, timerCoef) == 1088);
static_assert(offsetof(HostObject, runHeader) == 8);
static_assert(offsetof(HostObject, x) == 76);
static_assert(offsetof(HostObject, y) == 84);
static_assert(offsetof(HostObject, anim) == 216);
static_assert(offsetof(HostObject, gateA) == 224);
static_assert(offsetof(HostObject, gateB) == 228);
static_assert(offsetof(HostObject, dir) == 236);
static_assert(offsetof(HostObject, speed) == 240);
static_assert(offsetof(HostObject, prevX) == 260);
static_assert(offsetof(HostObject, prevY) == 264);
static_assert(sizeof(PropDesc) == 24);
static_assert(offsetof(PropDesc, createParam) == 20);
static_assert(sizeof(DirSelectorValue) == 16);
