#pragma once
// What the runtime harness checks of each movement beyond the shared interface. One file per movement
// (<folder>/fuzz/invariants.cpp) defines these for the plug-in the harness is built with.

#include "fuzz_host.h"
#include "run_movement.h"

// The movement's own state holds one of the values its design allows.
bool stateIsValid(const CRunMvt1& run);

// The most calls of each service one Move may make, whatever the host answers.
extern const ServiceCounts kMostCallsPerMove;
