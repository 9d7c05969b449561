#pragma once
// playground LEVEL --jump-target OBJECT [--rise N] [--gap N] [--airtime N] [--out FILE.json]: the launch speed,
// gravity and speed settings of one object that give it the jump asked for in the level's conditions, or the
// nearest measured, printed with how far each is off; --out writes the answer as the engine gives it.

#include <cstdint>
#include <string>

struct JumpTargetOptions {
  std::string level;
  std::string object;  // a name or an index
  std::string out;     // empty: print only
  std::string pluginDir;
  int32_t rise, gap, airtime;  // pixels, pixels, frames; 0: not asked for
};

// Throws LevelError as playing a level does, and for a movement that does not jump; returns once the question was
// answered, whatever was found.
void findJumpTargets(const JumpTargetOptions& options);
