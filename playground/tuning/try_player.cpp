/*
 * Plays the level for one candidate: puts its params into the private level, resets the generator,
 * then steps a new run until the tracker knows the outcome.
 */
#include "try_player.h"

#include <cstdlib>

#include "c_runtime_rand.h"
#include "level_run.h"

TryPlayer::TryPlayer(const TuningSearch& search) : search_(search), level_(search.level()) {}

TryOutcome TryPlayer::play(uint64_t index) {
  const size_t object = search_.object();
  const std::string path = "objects[" + std::to_string(object) + "].params.";
  std::vector<LevelParameter>& parameters = level_.objects[object].parameters;
  // Nothing of the candidate played before may remain.
  parameters.clear();
  const nlohmann::json params = search_.params(index);
  for (const auto& [key, value] : params.items()) parameters.push_back({key, path + key, value});

  // On the host's platform the generator is per thread, and natively the stand-in for it is too.
  std::srand(kCRuntimeRandStart);
  LevelRun run(level_, search_.pluginDir());
  GoalTracker tracker(level_.objects[object].goals, level_.frames);
  for (;;) {
    // The starting position is judged before any frame is played. The loop has no limit of its own
    // and relies on the tracker deciding by the last frame.
    const ObjectFrame& frame = run.current()[object];
    if (tracker.observe(run.frameNumber(), frame.x, frame.y)) return tracker.outcome();
    run.playFrame();
  }
}
