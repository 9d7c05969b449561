#pragma once
// The texts describe() gives the calls the movements make, with the constants every call of theirs passes.

#include <string>

#include "simulated_host.h"

inline std::string testAt(int32_t x, int32_t y, int32_t answer) {
  return describe({HostService::TestPosition, {x, y, 0, 1, 0}, 5, answer});
}

// An Approach that wrote (outX, outY), or that found them there, when it returned.
inline std::string approachText(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t answer, int32_t outX,
                                int32_t outY) {
  return describe({HostService::Approach, {x1, y1, x2, y2, 0, 1}, 6, answer, true, outX, outY});
}
