#pragma once
// One worker's share of a search, in bounded slices: candidates worker, worker + workers, worker + 2 workers, ...
// of each layer in turn, so that workers of one search, each with its own engine, share its tries between them;
// then, once given the finishing round, its plays the same way. A slice never goes past the end of a layer:
// whoever runs the workers merges their parts there and asks searchIsOver whether to go on, and once it is over
// hands every worker the finishing round of the merged results.

#include <cstdint>
#include <vector>

#include "proposals.h"
#include "try_player.h"
#include "tuning_results.h"
#include "tuning_search.h"

struct WorkerProgress {
  uint64_t tried;   // by this worker, in all, the finishing round's plays included
  size_t layer;     // the layer it is in; layers().size() when it has none left
  bool layerDone;   // this slice finished its share of a layer
  bool finished;    // this slice finished its share of the finishing round
};

class TuningWorker {
 public:
  // worker is 0 to workers - 1.
  TuningWorker(const TuningSearch& search, uint32_t worker, uint32_t workers);

  WorkerProgress step(uint64_t maxTries);
  // The plays of the finishing round, for the slices that follow.
  void finish(std::vector<FinishingPlay> plays);
  const TuningResults& results() const { return results_; }
  // The layers whose share it has played through.
  size_t layersDone() const { return layer_; }

 private:
  uint64_t firstOfLayer(size_t layer) const;

  const TuningSearch& search_;
  uint32_t worker_, workers_;
  TryPlayer player_;
  TuningResults results_;
  size_t layer_ = 0;
  uint64_t next_;
  uint64_t played_ = 0;
  std::vector<FinishingPlay> finishing_;
  size_t nextPlay_ = 0;
  bool inFinishing_ = false;
};

// Play k of the finishing round into the results.
void playFinishing(TryPlayer& player, const std::vector<FinishingPlay>& plays, size_t k, TuningResults& results);
