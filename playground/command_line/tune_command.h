#pragma once
// playground LEVEL --tune OBJECT [--out FILE] [--max-tries N] [--threads N]: searches settings of one object that
// meet its goals, prints them as a short table and writes the search's report with --out.

#include <cstdint>
#include <string>

#include "tuning_search.h"

struct TuneOptions {
  std::string level;
  std::string object;  // a name or an index
  std::string out;     // empty: print only
  std::string pluginDir;
  uint64_t maxTries;
  unsigned threads;  // 0: every core natively, one on Windows
};

constexpr int32_t kMostThreads = 256;

// Throws LevelError as playing a level does; returns once the search ran, whatever it found.
void tune(const TuneOptions& options);
