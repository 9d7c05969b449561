/*
 * Builds the collision map of a level from rows of text or from a picture's alpha channel. Both
 * ways check the size before the map is made and report errors at `where`.
 */
#include "scenery.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "level_error.h"
#include "stb_image.h"

namespace {

// Takes 64-bit sides so that columns times cell can be checked before it is narrowed to 32 bits.
void checkSize(int64_t width, int64_t height, const std::string& where) {
  if (width < 1 || height < 1 || width > kMaxSceneryPixels || height > kMaxSceneryPixels) {
    throw LevelError(where, "the scenery is " + std::to_string(width) + " x " + std::to_string(height) +
                                " pixels; each side must be 1 to " + std::to_string(kMaxSceneryPixels));
  }
}

}  // namespace

CollisionMap sceneryFromArt(const std::vector<std::string>& rows, int32_t cell, const std::string& where) {
  size_t columns = 0;
  // The longest row sets the width, and shorter rows are free beyond their end. The rows "#" and
  // "..#" with a cell of 16 make a 48 x 32 map with solid squares at (0, 0) and (32, 16).
  for (const std::string& row : rows) columns = std::max(columns, row.size());
  checkSize(static_cast<int64_t>(columns) * cell, static_cast<int64_t>(rows.size()) * cell, where);
  CollisionMap map(static_cast<int32_t>(columns) * cell, static_cast<int32_t>(rows.size()) * cell);
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      if (rows[y][x] == '#') map.fill(static_cast<int32_t>(x) * cell, static_cast<int32_t>(y) * cell, cell, cell);
    }
  }
  return map;
}

CollisionMap sceneryFromPicture(const std::string& path, const std::string& where) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw LevelError(where, "cannot open the picture " + path);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // stb_image takes the length as an int, so it is capped.
  const int length = bytes.size() > INT32_MAX ? INT32_MAX : static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // Reads only the picture's header, so one with too large a side is refused before its pixels are
  // decoded.
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
    throw LevelError(where, path + " is not a picture stb_image can read (" + stbi_failure_reason() + ")");
  }
  checkSize(width, height, where);
  // The 4 asks for RGBA whatever the file holds; a picture without alpha comes out opaque and thus
  // wholly solid.
  std::unique_ptr<unsigned char, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) throw LevelError(where, "cannot decode " + path + " (" + stbi_failure_reason() + ")");
  CollisionMap map(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Alpha is the fourth byte of a pixel: in a picture 10 wide, pixel (2, 1) has it at (10 + 2)
      // * 4 + 3 = 51. An alpha of 128 is solid, 127 is free.
      if (pixels.get()[(static_cast<size_t>(y) * width + x) * 4 + 3] >= 128) map.fill(x, y, 1, 1);
    }
  }
  return map;
}
