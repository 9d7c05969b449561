#include "movement_invariants.h"

bool stateIsValid(const CRunMvt1& run) { return run.attached == 0 || run.attached == 1; }

// The ahead and side probes, and the wall turn's one Approach.
const ServiceCounts kMostCallsPerMove = {/*SetAnimation*/ 1, /*DirFromMask*/ 0, /*MoveObject*/ 1, /*Approach*/ 1,
                                         /*Settle*/ 0, /*TestPosition*/ 2};
