#pragma once
// The movements of the build's list, for the tests of a playground feature shown on a particular movement: such a
// test names the movement it uses and skips when the build's list does not hold it.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "movement_list.h"

inline bool isListedMovement(const std::string& movement) {
  return std::any_of(std::begin(kMovementNames), std::end(kMovementNames),
                     [&](const char* listed) { return movement == listed; });
}

// The names, sorted and joined by ", ", as the playground lists the plug-ins of a folder.
inline std::string listedMovementsText() {
  std::vector<std::string> names(std::begin(kMovementNames), std::end(kMovementNames));
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The first of these movements that the build's list does not hold; empty when it holds them all.
inline std::string firstUnlistedMovement(const std::vector<std::string>& movements) {
  for (const std::string& movement : movements) {
    if (!isListedMovement(movement)) return movement;
  }
  return "";
}

// First in a test's body: the test uses this movement, and is skipped in a build without it.
#define USES_MOVEMENT(movement)                                                                     \
  do {                                                                                              \
    if (!isListedMovement(movement))                                                                \
      GTEST_SKIP() << "uses the " << (movement) << ", which the build's list of movements does not hold"; \
  } while (false)
