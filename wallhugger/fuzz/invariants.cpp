#include "movement_invariants.h"

#include <algorithm>

bool stateIsValid(const CRunMvt1& run) {
  const bool waitWithinStride = run.skyTurnWait >= 0 && run.skyTurnWait <= std::max(run.stride, 1);
  return (run.attached == 0 || run.attached == 1) && run.stride >= 0 && waitWithinStride;
}

// The ahead and side probes, and the wall turn's one Approach.
const ServiceCounts kMostCallsPerMove = {/*SetAnimation*/ 1, /*DirFromMask*/ 0, /*MoveObject*/ 1, /*Approach*/ 1,
                                         /*Settle*/ 0, /*TestPosition*/ 2};
