/*
 * Plays one worker's share of a search slice by slice and gathers the outcomes in results of its
 * own. step strides through the current layer until finish hands over the closing round, and from
 * then on plays only from that list.
 */
#include "tuning_worker.h"

TuningWorker::TuningWorker(const TuningSearch& search, uint32_t worker, uint32_t workers)
    : search_(search), worker_(worker), workers_(workers), player_(search), results_(search), next_(firstOfLayer(0)) {}

uint64_t TuningWorker::firstOfLayer(size_t layer) const {
  const std::vector<PlanLayer>& layers = search_.plan().layers();
  // With 4 workers, worker 1 in a layer of 6 candidates beginning at 10 plays 11 and 15. A share
  // can be empty when workers outnumber candidates; step then reports the layer done without a
  // play.
  return layer < layers.size() ? layers[layer].begin + worker_ : search_.plan().size();
}

void TuningWorker::finish(std::vector<FinishingPlay> plays) {
  finishing_ = std::move(plays);
  nextPlay_ = worker_;
  inFinishing_ = true;
}

WorkerProgress TuningWorker::step(uint64_t maxTries) {
  if (inFinishing_) {
    for (uint64_t played = 0; played < maxTries && nextPlay_ < finishing_.size(); ++played, nextPlay_ += workers_) {
      playFinishing(player_, finishing_, nextPlay_, results_);
      ++played_;
    }
    return {played_, layer_, false, nextPlay_ >= finishing_.size()};
  }
  const std::vector<PlanLayer>& layers = search_.plan().layers();
  if (layer_ >= layers.size()) return {played_, layer_, false, false};
  const uint64_t end = layers[layer_].begin + layers[layer_].count;
  for (uint64_t played = 0; played < maxTries && next_ < end; ++played, next_ += workers_) {
    results_.add(next_, player_.play(search_.plan().candidate(next_)));
    ++played_;
  }
  if (next_ < end) return {played_, layer_, false, false};
  ++layer_;
  next_ = firstOfLayer(layer_);
  // layer_ has already moved on, so the layer just completed is one less.
  return {played_, layer_ - 1, true, false};
}

void playFinishing(TryPlayer& player, const std::vector<FinishingPlay>& plays, size_t k, TuningResults& results) {
  const FinishingPlay& play = plays[k];
  if (play.measure) results.addMeasurement(k, player.measure(play.setting));
  else results.addProbe(k, player.play(play.setting).met);
}
