#pragma once
// A level's frames as PNG pictures: the scenery, each object's box and its trail so far.

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "level.h"
#include "level_run.h"
#include "output_file.h"

struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgb;  // row by row, three bytes a pixel
};

// Keeps the trails, one byte a level pixel, so that a frame can be drawn without the frames before it.
class FramePainter {
 public:
  // Each level pixel becomes scale x scale picture pixels.
  FramePainter(const Level& level, int32_t scale);

  // Adds the run's current positions to the trails; frames come in order, from frame 0.
  void add(const LevelRun& run);
  // The last frame added, its boxes over the trails over the scenery.
  Picture draw() const;

 private:
  const Level& level_;
  int32_t scale_;
  std::vector<uint8_t> trailOwner_;  // per level pixel: 1 + the highest object index whose trail is there, or 0
  std::vector<std::pair<int32_t, int32_t>> last_;  // each object's position in the last frame added
};

// Writes every `every`-th frame, and the level's last, as directory/frame_00000.png and so on: the frames as a
// whole. Each is written into a new file in the folder as it is made and closed; once the last is written,
// finish() flushes them all to the disk and commit() moves every one into its place, so that a run which fails
// or is stopped before leaves the folder as it was (OutputFile).
class FramePictureWriter {
 public:
  FramePictureWriter(const Level& level, std::string directory, int32_t scale, int32_t every)
      : painter_(level, scale), directory_(std::move(directory)), every_(every), lastFrame_(level.frames) {}

  // Takes the run's current frame into the trails, and writes its picture when it is one of those written.
  // Throws LevelError naming the picture when it cannot be written.
  void add(const LevelRun& run);
  // After the last frame; each throws LevelError as add does.
  void finish();
  void commit();
  // Every file the run writes, in order.
  std::vector<std::string> paths() const;

 private:
  bool written(int32_t frameNumber) const { return frameNumber % every_ == 0 || frameNumber == lastFrame_; }
  std::string pathOf(int32_t frameNumber) const;

  FramePainter painter_;
  std::string directory_;
  int32_t every_;
  int32_t lastFrame_;
  std::deque<OutputFile> written_;  // a deque, as a file never moves
};
