/*
 * Plays every workers_-th candidate of each plan layer, in slices of at most maxTries, and keeps
 * its results and place between calls.
 */
#include "tuning_worker.h"

TuningWorker::TuningWorker(const TuningSearch& search, uint32_t worker, uint32_t workers)
    : search_(search), worker_(worker), workers_(workers), player_(search), results_(search), next_(firstOfLayer(0)) {}

uint64_t TuningWorker::firstOfLayer(size_t layer) const {
  const std::vector<PlanLayer>& layers = search_.plan().layers();
  return layer < layers.size() ? layers[layer].begin + worker_ : search_.plan().size();
}

WorkerProgress TuningWorker::step(uint64_t maxTries) {
  const std::vector<PlanLayer>& layers = search_.plan().layers();
  if (layer_ >= layers.size()) return {results_.tried(), layer_, false};
  const uint64_t end = layers[layer_].begin + layers[layer_].count;
  // Worker 1 of 3, on a layer of 5 beginning at 10, plays 11 and 14; next_ is then 17, past the
  // end of 15.
  for (uint64_t played = 0; played < maxTries && next_ < end; ++played, next_ += workers_) {
    results_.add(next_, player_.play(next_));
  }
  if (next_ < end) return {results_.tried(), layer_, false};
  ++layer_;
  next_ = firstOfLayer(layer_);
  return {results_.tried(), layer_ - 1, true};
}
