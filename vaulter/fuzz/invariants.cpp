#include "movement_invariants.h"

bool stateIsValid(const CRunMvt1& run) {
  return (run.state == 0 || run.state == 1 || run.state == 2) && run.airTime >= 0.0 && run.airTime < 1.0;
}

// On the ground: the ground following's Approach, then the wall jump (four probes and an Approach), the wall turn
// (four probes and an Approach), the hole jump and the hole turn (two probes each), the edge and ceiling tests.
// In the air at most four probes; a landing frame makes one probe, Settle and MoveObject.
const ServiceCounts kMostCallsPerMove = {/*SetAnimation*/ 1, /*DirFromMask*/ 0, /*MoveObject*/ 1, /*Approach*/ 3,
                                         /*Settle*/ 1, /*TestPosition*/ 14};
