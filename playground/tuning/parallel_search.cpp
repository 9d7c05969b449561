/*
 * Plays the plan layer by layer. Within a layer the threads draw runs of indexes from a shared
 * counter and collect results privately; after the join the calling thread merges them and decides
 * whether another layer is needed.
 */
#include "parallel_search.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "try_player.h"

namespace {

// Tries taken from the shared counter at a time: few enough to share a layer's end evenly.
constexpr uint64_t kChunk = 4;

}  // namespace

TuningResults searchOnThreads(const TuningSearch& search, unsigned threads, const LayerDone& layerDone) {
  threads = std::max(1u, threads);
  TuningResults all(search);
  const std::vector<PlanLayer>& layers = search.plan().layers();
  for (size_t layer = 0; layer < layers.size(); ++layer) {
    const uint64_t end = layers[layer].begin + layers[layer].count;
    std::atomic<uint64_t> next{layers[layer].begin};
    std::vector<TuningResults> parts(threads, TuningResults(search));
    std::vector<std::exception_ptr> faults(threads);
    auto work = [&](unsigned t) {
      try {
        TryPlayer player(search);
        // The counter may run past the end, so the inner bound trims the last run: ten candidates
        // from 0 go out as 0-3, 4-7 and 8-9.
        for (uint64_t first; (first = next.fetch_add(kChunk)) < end;) {
          for (uint64_t i = first; i < std::min(end, first + kChunk); ++i) parts[t].add(i, player.play(i));
        }
      } catch (...) {
        // An exception leaving a thread's function would end the process, so it is kept for
        // rethrowing after the join.
        faults[t] = std::current_exception();
        next = end;
      }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work, t);
    work(0);
    for (std::thread& thread : pool) thread.join();
    for (const std::exception_ptr& fault : faults) {
      if (fault) std::rethrow_exception(fault);
    }
    for (const TuningResults& part : parts) all.merge(part);
    if (layerDone) layerDone(layer, all.tried());
    if (searchIsOver(all, layer + 1, search.plan())) break;
  }
  return all;
}
