/*
 * Joins the listed movements' situations into one list, built on the first call and kept
 * afterwards; a movement that gives none ends the program.
 */
#include "situations.h"

#include <cstdio>
#include <cstdlib>

ObjectSetup standingBox(int32_t x, int32_t y) {
  ObjectSetup setup;
  setup.x = x;
  setup.y = y;
  setup.width = 8;
  setup.height = 8;
  // Placed at (100, 50), the box covers x 96 to 103 and y 43 to 50.
  setup.hotX = 4;
  setup.hotY = 7;
  return setup;
}

const std::vector<Situation>& situations() {
  static const std::vector<Situation> all = [] {
    std::vector<Situation> every;
    const auto add = [&every](const char* movement, const std::vector<Situation>& own) {
      if (own.empty()) {
        std::fprintf(stderr, "%s lacks a situation: situationsOf%s() gives none\n", movement, movement);
        std::exit(1);
      }
      every.insert(every.end(), own.begin(), own.end());
    };
#define MVX_ADD_SITUATIONS(name) add(#name, situationsOf##name());
    MVX_MOVEMENTS(MVX_ADD_SITUATIONS)
#undef MVX_ADD_SITUATIONS
    return every;
  }();
  return all;
}
