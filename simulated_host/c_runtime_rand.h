#pragma once
// The generator that stands in for the C library's rand (c_runtime_rand.cpp).

// Its state when a process or a thread starts.
constexpr unsigned int kCRuntimeRandStart = 1;

// The calling thread's state: the next rand continues from it, and srand(state) brings it back, so that several
// runs in one process can each keep a generator of their own.
unsigned int cRuntimeRandState();
