#pragma once
// A whole search on several threads, natively: its layers, then the finishing round, within a time bound. Without
// the bound the same answer for any number of threads. A layer with at least as many settings as threads shares
// its settings among them; a smaller one (the first layer holds one setting) shares the runs of each setting, so
// that a try's seeds are played side by side.

#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "tuning_results.h"
#include "tuning_search.h"

// Called after each layer with the tries made so far and the seconds since the search began.
using LayerDone = std::function<void(size_t layer, uint64_t tried, double seconds)>;

struct SearchAnswer {
  TuningResults results;
  size_t layersDone = 0;
  bool finished = false;  // the finishing round was played
  bool cutShort = false;  // the time bound was reached first

  nlohmann::json report() const { return results.report(layersDone, finished); }
};

// maxSeconds 0: no time bound.
SearchAnswer searchOnThreads(const TuningSearch& search, unsigned threads, double maxSeconds = 0,
                             const LayerDone& layerDone = {});
