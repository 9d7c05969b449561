#pragma once
// A level's frames as PNG pictures: the scenery, each object's box and its trail so far.

#include <cstdint>
#include <string>
#include <vector>

#include "level_run.h"

struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgb;  // row by row, three bytes a pixel
};

// Each level pixel becomes scale x scale picture pixels.
Picture drawFrame(const LevelRun& run, size_t frame, int32_t scale);

// Writes every `every`-th frame, and the last, as directory/frame_00000.png and so on; false when a file fails.
bool writeFramePictures(const LevelRun& run, const std::string& directory, int32_t scale, int32_t every);
