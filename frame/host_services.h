#pragma once
// The movements' view of the host services: the constants every call passes are fixed here.

#include "host_records.h"

inline double frameCoefficient(const HostObject* obj) {
  const HostRunHeader* run = obj->runHeader;
  return (run->appHeader->appFlags & kTimerBasedMovement) ? run->timerCoef : 1.0;
}

inline void setAnimation(HostObject* obj, int32_t anim) { obj->runHeader->setAnimation(obj, anim); }
inline int32_t dirFromMask(HostObject* obj, uint32_t dirMask) { return obj->runHeader->dirFromMask(obj, dirMask); }
inline void moveObject(HostObject* obj) { obj->runHeader->moveObject(obj); }
inline void settle(HostObject* obj) { obj->runHeader->settle(obj); }

inline bool isFree(HostObject* obj, int32_t x, int32_t y) {
  return obj->runHeader->testPosition(obj, x, y, 0, 1, 0) != 0;
}

// Nonzero when a free position was met going from (x1, y1) towards (x2, y2); the host may write the outs.
inline int32_t approach(HostObject* obj, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* outX,
                        int32_t* outY) {
  return obj->runHeader->approach(obj, x1, y1, x2, y2, 0, 1, outX, outY);
}
