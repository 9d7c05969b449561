#pragma once
// A broken invariant is a finding: the harness reports it and aborts, and libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken invariant: %s\n", what);
  std::abort();
}
