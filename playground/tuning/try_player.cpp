/*
 * Plays a setting's runs on the simulated level and folds them into one outcome or one
 * measurement. prepare turns the setting into settings_ and picks_, which playRun reads, so it has
 * to come first; play and measure call it themselves. sharing_ keeps the address of settings_, so
 * a new setting reaches the next run without further wiring, and the player must stay where it was
 * constructed.
 */
#include "try_player.h"

#include <algorithm>
#include <cstdlib>

#include "c_runtime_rand.h"
#include "level_run.h"
#include "solid_watch.h"

namespace {

// How often a run looks whether it is to stop.
constexpr int32_t kFramesBetweenStopChecks = 256;

// Bytes go in lowest first, whatever the machine's byte order; as an unsigned number, -2 is fed as
// FE FF FF FF.
void hashPlace(uint64_t& path, int32_t x, int32_t y) {
  for (const int32_t coordinate : {x, y}) {
    for (int byte = 0; byte < 4; ++byte) {
      path = (path ^ ((static_cast<uint32_t>(coordinate) >> (8 * byte)) & 0xFFu)) * 0x100000001b3u;  // FNV-1a
    }
  }
}

}  // namespace

TryPlayer::TryPlayer(const TuningSearch& search, const std::atomic<bool>* stop)
    : search_(search), stop_(stop), bounds_{0, 0, search.level().scenery.width(), search.level().scenery.height()} {
  sharing_.pluginsOf = &search.reference();
  sharing_.settings = &settings_;
}

const RandomPicks& TryPlayer::prepare(const Setting& setting) {
  settings_ = search_.settingsFor(setting);
  const std::vector<ObjectChance> chances = search_.chances(setting);
  std::vector<bool> watched = search_.watched();
  // The members count as watched even without goals, since their places make up the path.
  for (const size_t member : search_.target().members) watched[member] = true;
  std::vector<int32_t> own;
  if (enumeratesStarts(chances, watched)) {
    // The generator is reset just as playRun resets it, so these picks are drawn from the same
    // start.
    std::srand(kCRuntimeRandStart);
    own = ownPicks(search_.level(), search_.pluginDir(), sharing_);
  }
  picks_ = randomPicks(chances, watched, own);
  return picks_;
}

RunOutcome TryPlayer::playRun(size_t run, bool measuring) {
  // On the host's platform the generator is per thread, and natively the stand-in for it is too.
  std::srand(kCRuntimeRandStart);
  LevelRun played(search_.level(), search_.pluginDir(), conditionsOf(picks_, run, sharing_));
  const std::vector<Watch>& watches = search_.watches();
  std::vector<GoalTracker> trackers;
  std::vector<SolidWatch> solids(watches.size());
  std::vector<bool> ground;
  for (const Watch& watch : watches) {
    trackers.emplace_back(watch, search_.level().frames, bounds_, measuring);
    ground.push_back(watch.needsGround());
  }
  std::vector<bool> open(watches.size(), true);
  RunOutcome outcome;
  outcome.path = 0xcbf29ce484222325u;
  for (;;) {
    const int32_t frame = played.frameNumber();
    // Thrown rather than returned, so that half a run never passes for an outcome.
    if (stop_ && frame % kFramesBetweenStopChecks == 0 && stop_->load(std::memory_order_relaxed)) throw RunStopped{};
    // Hashed before the goals are looked at, so the path includes the frame that settles the run.
    for (const size_t member : search_.target().members) {
      hashPlace(outcome.path, played.object(member).x, played.object(member).y);
    }
    size_t stillOpen = 0;
    for (size_t w = 0; w < watches.size(); ++w) {
      if (!open[w]) continue;
      const HostObject& obj = played.object(watches[w].object);
      const SimulatedHost& host = played.host();
      const Sight sight{frame, obj.x, obj.y, ground[w] && host.standsOnSolid(&obj),
                        watches[w].solid && solids[w].observe(host, obj)};
      if (trackers[w].observe(sight)) {
        open[w] = false;
        if (trackers[w].missed()) {
          outcome.miss = trackers[w].miss();
          return outcome;
        }
      } else {
        ++stillOpen;
      }
    }
    // The loop has no frame limit of its own: it relies on every tracker settling, met or missed.
    if (stillOpen == 0) break;
    played.playFrame();
  }
  outcome.met = true;
  if (measuring) {
    for (const GoalTracker& tracker : trackers) {
      for (const Clearance& clearance : tracker.clearances()) outcome.clearances.push_back(clearance);
    }
  }
  return outcome;
}

TryOutcome TryPlayer::play(const Setting& setting) {
  prepare(setting);
  std::vector<std::optional<RunOutcome>> runs;
  for (size_t run = 0; run < picks_.scenarios.size(); ++run) {
    runs.push_back(playRun(run));
    if (!runs.front()->met) break;
  }
  // Padded with empty entries so that combined still counts them: 16 scenarios whose first run
  // missed give runs 16 and held 0.
  runs.resize(picks_.scenarios.size());
  return combined(runs);
}

std::optional<Measurement> TryPlayer::measure(const Setting& setting) {
  prepare(setting);
  Measurement least;
  for (size_t run = 0; run < picks_.scenarios.size(); ++run) {
    const RunOutcome outcome = playRun(run, true);
    if (!outcome.met) return std::nullopt;
    if (run == 0) {
      least = outcome.clearances;
      continue;
    }
    // Matched by position, which relies on every run listing the same goals in the same order;
    // only the room is lowered.
    for (size_t c = 0; c < least.size(); ++c) least[c].room = std::min(least[c].room, outcome.clearances[c].room);
  }
  return least;
}

// The first entry must hold an outcome, and counting ends at the first empty one. Met, missed, met
// gives held 2, run 1 and not met.
TryOutcome combined(const std::vector<std::optional<RunOutcome>>& runs) {
  TryOutcome outcome;
  outcome.runs = static_cast<int32_t>(runs.size());
  outcome.path = runs.front()->path;
  bool missed = false;
  for (size_t run = 0; run < runs.size(); ++run) {
    if (!runs[run]) break;
    if (runs[run]->met) {
      ++outcome.held;
    } else if (!missed) {
      missed = true;
      outcome.miss = runs[run]->miss;
      outcome.run = static_cast<int32_t>(run);
    }
  }
  outcome.met = !missed;
  if (!runs.front()->met) outcome.held = 0;
  return outcome;
}
