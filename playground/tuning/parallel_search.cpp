/*
 * Plays the plan's candidates layer by layer on several threads, then the finishing plays that the
 * merged results ask for. Threads take work from atomic counters and, when settings or finishing
 * plays are shared out, collect into results of their own, merged once all have joined. One
 * Watchdog bounds the whole search: its flag goes to the players and is asked between tries. A
 * layer that comes up short of its planned count ends the search as cut short.
 */
#include "parallel_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "try_player.h"
#include "tuning_worker.h"

namespace {

using Clock = std::chrono::steady_clock;

// Tries taken from the shared counter at a time: few enough to share a layer's end evenly.
constexpr uint64_t kChunk = 4;

// The time bound: its flag is set once it is reached, by a thread of its own for the runs in progress, and by
// whoever asks between two tries.
class Watchdog {
 public:
  // A bound of zero or less means none: no thread is started and the flag stays false.
  explicit Watchdog(double maxSeconds) : bounded_(maxSeconds > 0) {
    if (!bounded_) return;
    deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(maxSeconds));
    thread_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      // The wait gives false only when the deadline passes with over_ still unset, so neither a
      // spurious wake-up nor the destructor sets the flag.
      if (!done_.wait_until(lock, deadline_, [this] { return over_; })) stop_ = true;
    });
  }
  bool reached() const {
    // Checks the clock itself, as the watching thread may wake late.
    if (bounded_ && Clock::now() >= deadline_) stop_ = true;
    return stop_;
  }
  const std::atomic<bool>& flag() const { return stop_; }
  ~Watchdog() {
    {
      // Setting over_ under the mutex keeps the notification from falling between the waiter's
      // test and its sleep. The join must come before the members the thread uses are destroyed.
      std::lock_guard<std::mutex> lock(mutex_);
      over_ = true;
    }
    done_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  mutable std::atomic<bool> stop_{false};
  bool bounded_;
  Clock::time_point deadline_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool over_ = false;
  std::thread thread_;
};

// Runs work(t, player) on `threads` threads, each with its own player; the first fault is thrown again.
template <typename Work>
void onThreads(const TuningSearch& search, unsigned threads, const Watchdog& bound, Work work) {
  std::vector<std::exception_ptr> faults(threads);
  auto body = [&](unsigned t) {
    try {
      // Made inside the try, so that a fault in making the player is also carried to the caller.
      // RunStopped is no fault: that thread just ends, and its unfinished try is not added.
      TryPlayer player(search, &bound.flag());
      work(t, player);
    } catch (const RunStopped&) {
    } catch (...) {
      faults[t] = std::current_exception();
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(body, t);
  // The calling thread is worker 0, so only threads - 1 are started.
  body(0);
  for (std::thread& thread : pool) thread.join();
  // First in thread order, not in time; the other threads have finished their work by then.
  for (const std::exception_ptr& fault : faults) {
    if (fault) std::rethrow_exception(fault);
  }
}

// Settings [begin, end) of the plan, each on one thread.
void settingsSideBySide(const TuningSearch& search, unsigned threads, const Watchdog& bound, uint64_t begin, uint64_t end, std::vector<TuningResults>& parts) {
  std::atomic<uint64_t> next{begin};
  onThreads(search, threads, bound, [&](unsigned t, TryPlayer& player) {
    for (uint64_t first; !bound.reached() && (first = next.fetch_add(kChunk)) < end;) {
      // The last chunk may reach past the end: from 10 to 17, the chunks are 10 to 13 and 14 to
      // 16.
      for (uint64_t i = first; i < std::min(end, first + kChunk); ++i) {
        const TryOutcome outcome = player.play(search.plan().candidate(i));
        parts[t].add(i, outcome);
      }
    }
  });
}

// Settings [begin, end) one after the other, the runs of each on every thread.
void runsSideBySide(const TuningSearch& search, unsigned threads, const Watchdog& bound, uint64_t begin, uint64_t end, TuningResults& results) {
  for (uint64_t i = begin; i < end && !bound.reached(); ++i) {
    const Setting setting = search.plan().candidate(i);
    // This player is made only to learn how many runs the setting has; each worker prepares the
    // setting again for its own player.
    const size_t runs = TryPlayer(search).prepare(setting).scenarios.size();
    std::vector<std::optional<RunOutcome>> outcomes(runs);
    std::atomic<size_t> next{0};
    std::atomic<bool> firstMissed{false};
    std::mutex mutex;
    onThreads(search, std::min<unsigned>(threads, static_cast<unsigned>(runs)), bound, [&](unsigned, TryPlayer& player) {
      player.prepare(setting);
      for (size_t run; (run = next.fetch_add(1)) < runs && !firstMissed;) {
        RunOutcome outcome = player.playRun(run);
        if (run == 0 && !outcome.met) firstMissed = true;
        std::lock_guard<std::mutex> lock(mutex);
        outcomes[run] = std::move(outcome);
      }
    });
    // A stopped run leaves its slot empty, so the setting is dropped whole, before outcomes[0] is
    // read.
    if (bound.reached()) return;
    // As one thread would have played them: no run after a miss of the first.
    if (!outcomes[0]->met) std::fill(outcomes.begin() + 1, outcomes.end(), std::nullopt);
    results.add(i, combined(outcomes));
  }
}

}  // namespace

SearchAnswer searchOnThreads(const TuningSearch& search, unsigned threads, double maxSeconds,
                             const LayerDone& layerDone) {
  threads = std::max(1u, threads);
  const Clock::time_point start = Clock::now();
  const Watchdog watchdog(maxSeconds);
  SearchAnswer answer{TuningResults(search)};
  const std::vector<PlanLayer>& layers = search.plan().layers();
  for (size_t layer = 0; layer < layers.size(); ++layer) {
    const uint64_t begin = layers[layer].begin, end = begin + layers[layer].count;
    std::vector<TuningResults> parts(threads, TuningResults(search));
    // With 8 threads, a layer of 8 or more settings gives each thread whole settings; one of 5
    // would leave threads idle, so the runs within each setting are shared out instead.
    if (end - begin >= threads) settingsSideBySide(search, threads, watchdog, begin, end, parts);
    else runsSideBySide(search, threads, watchdog, begin, end, parts[0]);
    const uint64_t before = answer.results.tried();
    for (const TuningResults& part : parts) answer.results.merge(part);
    // Settings dropped at the time bound show up as a shortfall here. Those that were played stay
    // in the answer, but the layer is not counted in layersDone.
    if (answer.results.tried() - before < layers[layer].count) {
      answer.cutShort = true;
      return answer;
    }
    answer.layersDone = layer + 1;
    if (layerDone) layerDone(layer, answer.results.tried(), std::chrono::duration<double>(Clock::now() - start).count());
    if (searchIsOver(answer.results, answer.layersDone, search.plan())) break;
  }
  const std::vector<FinishingPlay> plays = answer.results.finishing(answer.layersDone);
  std::vector<TuningResults> parts(threads, TuningResults(search));
  std::atomic<size_t> next{0}, played{0};
  onThreads(search, threads, watchdog, [&](unsigned t, TryPlayer& player) {
    // played rises only after playFinishing returns, so a play stopped midway is not counted. If
    // the bound is reached just after the last play, the search still counts as finished.
    for (size_t k; !watchdog.reached() && (k = next.fetch_add(1)) < plays.size(); ++played) {
      playFinishing(player, plays, k, parts[t]);
    }
  });
  for (const TuningResults& part : parts) answer.results.merge(part);
  answer.finished = played == plays.size();
  answer.cutShort = !answer.finished;
  return answer;
}
