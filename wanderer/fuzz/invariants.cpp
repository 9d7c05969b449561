#include "movement_invariants.h"

bool stateIsValid(const CRunMvt1& run) { return run.waiting == 0 || run.waiting == 1; }

// SetAnimation and MoveObject every frame; a new direction when a moving phase begins.
const ServiceCounts kMostCallsPerMove = {/*SetAnimation*/ 1, /*DirFromMask*/ 1, /*MoveObject*/ 1, /*Approach*/ 0,
                                         /*Settle*/ 0, /*TestPosition*/ 0};
