#pragma once
// Plays one setting of a search: the level with the target's parameters replaced, under every random pick that can
// change what a watched object does (random_picks.h), each run from the state a new process starts in (the C
// library's generator at its start, unless the run seeds it), and each only until its outcome is known. The level
// as it plays, its own seed and picks, comes first; once it meets the goals, every other run is played too, so as
// to count those it meets; once it does not, the others are not. Every run takes the search's loaded plug-ins and
// its parameters already read. One player per thread.

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "goal_tracker.h"
#include "level.h"
#include "random_picks.h"
#include "search_space.h"
#include "tuning_search.h"

// One run's outcome.
struct RunOutcome {
  bool met = false;
  Miss miss;                          // when not met: the first goal missed (the first watched, in a frame)
  uint64_t path = 0;                  // the target's places up to the outcome, hashed
  std::vector<Clearance> clearances;  // measuring: every watched goal's
};

// A setting's outcome under all its runs.
struct TryOutcome {
  bool met = false;       // under every run
  Miss miss;              // otherwise, in the first run (in their order) that missed
  int32_t run = 0;        // which run that was
  int32_t runs = 1;       // how many runs the setting has
  int32_t held = 0;       // runs that met, counted when the first one meets; 0 when it does not
  uint64_t path = 0;      // the first run's
};

// A setting measured under all its runs: each watched goal's clearance, the least of all runs.
using Measurement = std::vector<Clearance>;

// Thrown out of a run that `stop` cut short.
struct RunStopped {};

class TryPlayer {
 public:
  // stop: when it becomes true, a run in progress stops with RunStopped.
  explicit TryPlayer(const TuningSearch& search, const std::atomic<bool>* stop = nullptr);

  // Gives the target the setting, and says which runs cover it.
  const RandomPicks& prepare(const Setting& setting);
  // One run of the prepared setting.
  RunOutcome playRun(size_t run, bool measuring = false);
  // Every run that decides the setting, in order.
  TryOutcome play(const Setting& setting);
  // Every run of the setting to the level's end; none when one of them misses a goal.
  std::optional<Measurement> measure(const Setting& setting);

 private:
  const TuningSearch& search_;
  const std::atomic<bool>* stop_;
  std::vector<std::vector<ParameterSetting>> settings_;
  RunConditions sharing_;
  RandomPicks picks_;
  Region bounds_;
};

// The outcome of a setting from its runs' outcomes, given in order; a run after the first miss of the first run
// may be missing.
TryOutcome combined(const std::vector<std::optional<RunOutcome>>& runs);
