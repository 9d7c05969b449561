#pragma once
// The host's records of a moving object and of the running application, shared byte for byte.
// Only the fields the movements use are named; the rest of each record belongs to the host.
// Threading: the host calls the movements, and they the services, from the host's one thread, one call at a time.

#include <cstddef>
#include <cstdint>

struct HostObject;

// Host runtime services: plain __cdecl functions that a runtime operation may call while it runs, with the obj it
// was given, which stays the host's. Results are only tested against 0. The unnamed constants are those
// host_services.h passes.

// Asks for animation number anim.
using SetAnimationFn = void (*)(HostObject* obj, int32_t anim);
// A direction out of dirMask; the host chooses how.
using DirFromMaskFn = int32_t (*)(HostObject* obj, uint32_t dirMask);
// Moves obj one frame along its dir at its speed, keeping the old position in prevX and prevY.
using MoveObjectFn = void (*)(HostObject* obj);
// Nonzero when, going from (x1, y1) towards (x2, y2), it met a position free for obj, the first of which it wrote
// to *outX and *outY (the caller's, preset); on 0 the outs hold whatever the host left there.
using ApproachFn = int32_t (*)(HostObject* obj, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t, int32_t,
                               int32_t* outX, int32_t* outY);
// Takes obj out of the obstacle a fall has just put it in.
using SettleFn = void (*)(HostObject* obj);
// Nonzero when obj placed at (x, y) is free of obstacles.
using TestPositionFn = int32_t (*)(HostObject* obj, int32_t x, int32_t y, int32_t, int32_t, int32_t);

// Set in appFlags while the game uses timer-based movement: per-frame steps are scaled by timerCoef.
constexpr uint32_t kTimerBasedMovement = 0x8000;

// The host's application record, owned by the host.
struct HostAppHeader {
  uint8_t hostOwned0[12];
  uint32_t appFlags;
};

// The host's run record, owned by the host; the services live here.
struct HostRunHeader {
  uint8_t hostOwned0[28];
  HostAppHeader* appHeader;
  uint8_t hostOwned1[988 - 32];
  SetAnimationFn setAnimation;
  DirFromMaskFn dirFromMask;
  MoveObjectFn moveObject;
  ApproachFn approach;
  SettleFn settle;
  TestPositionFn testPosition;
  uint8_t hostOwned2[1088 - 1012];
  double timerCoef;
};

// The host's record of one moving object, owned by the host and passed to every runtime operation.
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
