#pragma once
// A whole search on several threads, natively: the same answer for any number of them.

#include <cstdint>
#include <functional>

#include "tuning_results.h"
#include "tuning_search.h"

// Called after each layer with the tries made so far.
using LayerDone = std::function<void(size_t layer, uint64_t tried)>;

TuningResults searchOnThreads(const TuningSearch& search, unsigned threads, const LayerDone& layerDone = {});
