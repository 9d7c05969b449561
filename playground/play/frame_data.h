#pragma once
// A level and its frames as JSON: what --data writes and the replay page shows. A file is one object, keys in
// order: "frames" (per frame, per object: anim, c (host calls: s service, a arguments, r answer, o outs), dir,
// e (events, when any), m (the movement's own state), speed, x, y), height, objects, scenery, seed, timerCoef,
// title, width.

#include <ostream>

#include <nlohmann/json.hpp>

#include "level.h"
#include "level_run.h"

nlohmann::json frameData(const FrameRecord& frame);

// Everything but the frames, of the level `run` plays. Scenery rows are run lengths, alternately free and solid,
// starting with free.
nlohmann::json levelData(const LevelRun& run);

// Writes the file as frames come, the same bytes as the whole object's dump(1) would be, without holding it.
class FrameDataStream {
 public:
  explicit FrameDataStream(std::ostream& out) : out_(out) {}
  void add(const FrameRecord& frame);
  // After the last frame.
  void finish(const LevelRun& run);

 private:
  std::ostream& out_;
  bool first_ = true;
};
