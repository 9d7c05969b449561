#pragma once
// playground LEVEL --tune OBJECT [--out FILE] [--max-tries N] [--max-seconds N] [--threads N]: searches settings
// of one object, or of a group, that meet the goals, says first what it will try and about how long it will
// take, prints what it found as a short table and writes the search's report with --out.

#include <cstdint>
#include <string>

#include "tuning_search.h"

struct TuneOptions {
  std::string level;
  std::string object;  // a name or an index, or a group's name
  std::string out;     // empty: print only
  std::string pluginDir;
  uint64_t maxTries;
  int32_t maxSeconds;
  unsigned threads;  // 0: every core natively, one on Windows
};

constexpr int32_t kMostThreads = 256;

// Throws LevelError as playing a level does; returns once the search ran, whatever it found.
void tune(const TuneOptions& options);
