// Every surface follower of the repository's levels (a movement whose description offers a lap) keeps going along
// its surface at timer coefficients from 0.1 to 3: played long enough to crawl a few hundred pixels at its pace, it
// never dwells on a few pixels once it has touched the scenery, and stays near the surface.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "level.h"
#include "level_run.h"
#include "movements.h"
#include "shipped_levels.h"

namespace {

constexpr double kPixelsPerSpeedUnit = 1.0 / 8.0;  // the simulated host's
constexpr double kCoefficients[] = {0.1, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0};
constexpr double kPixelsToCrawl = 400.0;

const FigureDescription* lapOf(const MovementDescription* movement) {
  if (!movement) return nullptr;
  for (const FigureDescription& figure : movement->figures) {
    if (figure.kind == FigureKind::Lap) return &figure;
  }
  return nullptr;
}

bool anyMovementHasALap() {
  for (const MovementDescription* movement : describedMovements()) {
    if (lapOf(movement)) return true;
  }
  return false;
}

// One follower's frames from the first in which it follows a surface.
struct Follower {
  size_t index = 0;
  size_t field = 0;  // of the state that says it follows a surface
  double followingValue = 0;
  double pixelsAFrame = 0;
  bool following = false;
  std::vector<std::pair<int32_t, int32_t>> path;
  int32_t farthest = 0;  // pixels from its box to the nearest scenery, at most kFar
};

constexpr int32_t kFar = 16;

int32_t pixelsFromScenery(const LevelRun& run, size_t index) {
  const HostObject& obj = run.object(index);
  const ObjectSetup& box = run.level().objects[index].setup;
  const int64_t left = int64_t{obj.x} - box.hotX, top = int64_t{obj.y} - box.hotY;
  for (int32_t margin = 0; margin < kFar; ++margin) {
    if (run.host().scenery().anySolid(left - margin, top - margin, box.width + 2 * margin, box.height + 2 * margin)) {
      return margin;
    }
  }
  return kFar;
}

// Within a pixel or two at a pixel a frame or less; faster, a frame may carry it past a corner by up to a step.
int32_t marginAt(double pixelsAFrame) {
  return pixelsAFrame <= 1.0 ? 2 : 1 + static_cast<int32_t>(std::ceil(pixelsAFrame));
}

// The fewest distinct positions in any run of frames long enough to crawl 32 pixels at its pace: a crawler that
// turns on the spot has 1, one that circles a square of open pixels 4.
size_t fewestPositionsInAWindow(const Follower& follower) {
  const size_t window = static_cast<size_t>(std::ceil(32.0 / follower.pixelsAFrame));
  size_t fewest = SIZE_MAX;
  for (size_t from = 0; from + window <= follower.path.size(); from += std::max<size_t>(1, window / 4)) {
    const std::set<std::pair<int32_t, int32_t>> seen(follower.path.begin() + from,
                                                     follower.path.begin() + from + window);
    fewest = std::min(fewest, seen.size());
  }
  return fewest;
}

TEST(SurfaceFollowersTest, KeepGoingAlongTheirSurfaceAtEveryCoefficient) {
  if (!anyMovementHasALap()) GTEST_SKIP() << "no movement of the build's list follows surfaces";
  size_t checked = 0;
  const auto levels = levelFilesIn({DEMO_LEVEL_DIR, TEST_LEVEL_DIR, PROJECT_DIR "/benchmarks/tuning"}, true);
  for (const std::string& path : levels) {
    const Level shipped = loadLevel(path);
    if (!usesOnlyListedMovements(shipped)) continue;
    for (const double coefficient : kCoefficients) {
      SCOPED_TRACE(testing::Message() << path << " at coefficient " << coefficient);
      Level level = shipped;
      level.timerCoef = coefficient;
      level.frames = kMaxFrames;
      LevelRun run(level, MVX_PLUGIN_DIR);
      std::vector<Follower> followers;
      int32_t frames = 0;
      for (size_t i = 0; i < run.objectCount(); ++i) {
        const FigureDescription* lap = lapOf(run.movementOf(i));
        const double pixelsAFrame = std::fabs(run.object(i).speed * kPixelsPerSpeedUnit * coefficient);
        if (!lap || pixelsAFrame == 0.0) continue;
        Follower& follower = followers.emplace_back();
        follower.index = i;
        follower.field = description::stateIndex(*run.movementOf(i), lap->stateField);
        follower.followingValue = lap->stateValue;
        follower.pixelsAFrame = pixelsAFrame;
        frames = std::max(frames, static_cast<int32_t>(std::ceil(kPixelsToCrawl / pixelsAFrame)));
      }
      frames = std::min(frames, kMaxFrames);
      for (int32_t frame = 0; frame < frames; ++frame) {
        run.playFrame();
        for (Follower& follower : followers) {
          follower.following = follower.following ||
                               run.state(follower.index).at(follower.field).get<double>() == follower.followingValue;
          if (!follower.following) continue;
          const HostObject& obj = run.object(follower.index);
          follower.path.emplace_back(obj.x, obj.y);
          follower.farthest = std::max(follower.farthest, pixelsFromScenery(run, follower.index));
        }
      }
      for (const Follower& follower : followers) {
        if (follower.path.empty()) continue;
        SCOPED_TRACE(testing::Message() << "object " << follower.index << ", " << follower.pixelsAFrame
                                        << " px a frame");
        ++checked;
        EXPECT_GE(fewestPositionsInAWindow(follower), 5u) << "dwells on a few pixels";
        EXPECT_LE(follower.farthest, marginAt(follower.pixelsAFrame)) << "pixels off its surface";
      }
    }
  }
  EXPECT_GT(checked, 0u) << "no level has a follower that touches its scenery";
}

}  // namespace
