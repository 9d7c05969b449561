#pragma once
// The search for settings that meet an object's goals, as the page runs it: in Web Workers, each with its own
// engine and a tuner for its share of the tries (worker w of n takes candidates w, w + n, ... of each layer), in
// slices small enough to report progress and to be stopped between. A slice never goes past the end of a layer;
// there the page merges the workers' parts (mergeTuning), which tells it whether the search is over. The same
// level, object and maxTries give the same answer for any number of workers, and the command line's.
//
// Every answer is JSON text, {"error": "..."} when something is wrong, so that no C++ exception reaches the page.

#include <cstdint>
#include <memory>
#include <string>

#include "level.h"
#include "tuning_search.h"
#include "tuning_worker.h"

class TunerHandle {
 public:
  // options: {"maxTries": 1 to kMostTries (default kDefaultMaxTries), "worker": 0 to workers - 1, "workers": 1 to 256,
  // "maxObjects"}.
  TunerHandle(const std::string& levelText, const std::string& object, const std::string& options);
  ~TunerHandle();

  std::string error() const { return error_; }
  // {object, name, plugin, tuned, space, planned, exhaustive, layers: [{changed, tries, whole}]}
  std::string plan() const;
  // Plays at most maxTries of the share: {tried, layer, layerDone, layersDone, done}.
  std::string step(uint32_t maxTries);
  // What the share found so far, for mergeTuning: {layersDone, tried, proposals, closest}.
  std::string part() const;

 private:
  std::unique_ptr<Level> level_;
  std::unique_ptr<TuningSearch> search_;
  std::unique_ptr<TuningWorker> worker_;
  std::string error_;
};

// The search's report (TuningResults::report) from the workers' parts, with "over": true once the layers every
// part has played through settle it (or none is left).
std::string mergeTuning(const std::string& levelText, const std::string& object, const std::string& options,
                        const std::string& parts);
