#pragma once
// One run of a level in the engine: the level as loaded, played frame by frame on its own simulated host. Each
// run keeps its own state of the C library's generator, so that several runs in one module never disturb each
// other: each frame plays with the run's state put back and taken again afterwards.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level.h"
#include "level_run.h"
#include "solid_watch.h"

class EngineRun {
 public:
  // Throws LevelError, as the command-line playground reports it.
  explicit EngineRun(Level level);
  // The level played on `scenery` instead of the one it describes.
  EngineRun(Level level, CollisionMap scenery);

  const Level& level() const { return *level_; }
  // The level as loaded with its defaults filled in: the params are every parameter of the object's movement, and
  // frameSeconds how long one of its frames lasts.
  nlohmann::json description() const;
  // width x height bytes, 1 where solid, as the run plays (painted too).
  std::vector<uint8_t> scenery() const { return level_->scenery.solidBytes(); }
  // Makes the box [x, x + width) x [y, y + height), clipped to the scenery, solid or free, in place (in time
  // proportional to the rows and words it covers), and replays from frame 0.
  void paint(int32_t x, int32_t y, int32_t width, int32_t height, bool solid);

  int32_t frame() const { return run_->frameNumber(); }
  // False, playing nothing, once the level has ended.
  bool step();
  // Replays from frame 0 when n lies behind; n is kept within 0 to the level's length.
  void seek(int32_t n);
  // x, y, dir, speed, anim of each object in the current frame.
  const std::vector<int32_t>& positions() const { return positions_; }
  // One byte an object: 1 while it is inside solid scenery in the current frame, by the rule a search keeps tuned
  // objects to (solid_watch.h), whatever the object.
  const std::vector<uint8_t>& insideSolid() const { return insideSolid_; }
  // The current frame, object by object (LevelRun's record).
  const LevelRun& run() const { return *run_; }
  const MovementDescription* movementOf(size_t object) const { return run_->movementOf(object); }

 private:
  void restart();
  void takePositions();

  std::unique_ptr<Level> level_;  // LevelRun keeps a reference: the level stays in place
  std::unique_ptr<LevelRun> run_;
  unsigned int randState_ = 1;
  std::vector<int32_t> positions_;
  std::vector<SolidWatch> solids_;
  std::vector<uint8_t> insideSolid_;
};
