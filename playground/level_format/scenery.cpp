/*
 * Turns level scenery, drawn as text or held in a PNG, into a CollisionMap whose solid parts are
 * filled in and whose remainder stays free. Both routes check the size before they make the map,
 * and report faults as LevelError at the place the caller names. A picture file is read whole into
 * memory first, then takes the same path as picture bytes handed in directly.
 */
#include "scenery.h"

#include <algorithm>

#include "input_file.h"
#include "level_error.h"

namespace {

// Takes 64-bit sides so that columns times cell can be judged before it is narrowed to 32 bits.
// Empty art comes out as 0 x 0 and is refused here.
void checkSize(int64_t width, int64_t height, const std::string& where) {
  if (width < 1 || height < 1 || width > kMaxSceneryPixels || height > kMaxSceneryPixels) {
    throw LevelError(where, "the scenery is " + std::to_string(width) + " x " + std::to_string(height) +
                                " pixels; each side must be 1 to " + std::to_string(kMaxSceneryPixels));
  }
}

// The character that starts at `at`, whole even when it takes several bytes of UTF-8.
std::string characterAt(std::string_view row, size_t at) {
  size_t length = 1;
  // The lead byte alone gives the length: 0xC3 gives 2 bytes, 0xE2 gives 3. A sequence cut off by
  // the row's end is clipped by substr.
  const auto lead = static_cast<unsigned char>(row[at]);
  if (lead >= 0xF0) length = 4;
  else if (lead >= 0xE0) length = 3;
  else if (lead >= 0xC0) length = 2;
  return std::string(row.substr(at, length));
}

bool isFreeMark(char c) { return c == '.' || c == ' '; }

const std::string kAllSolid =
    ", so the whole scenery would be solid: opaque pixels are solid, transparent ones (alpha below 128) are free";

}  // namespace

CollisionMap sceneryFromArt(const std::vector<std::string_view>& rows, int32_t cell, const std::string& where) {
  size_t columns = 0;
  for (size_t y = 0; y < rows.size(); ++y) {
    const std::string_view row = rows[y];
    for (size_t x = 0; x < row.size(); ++x) {
      if (row[x] == '#' || isFreeMark(row[x])) continue;
      throw LevelError(where + "[" + std::to_string(y) + "]",
                       "column " + std::to_string(x + 1) + " holds \"" + characterAt(row, x) +
                           "\"; scenery art is drawn with \"#\" (solid) and \".\" or \" \" (free)");
    }
    // The longest row sets the width; shorter rows are free from their end to the right edge.
    columns = std::max(columns, row.size());
  }
  checkSize(static_cast<int64_t>(columns) * cell, static_cast<int64_t>(rows.size()) * cell, where);
  CollisionMap map(static_cast<int32_t>(columns) * cell, static_cast<int32_t>(rows.size()) * cell);
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      // With a cell of 16, a "#" at x 3, y 2 fills 16 x 16 pixels from (48, 32).
      if (rows[y][x] == '#') map.fill(static_cast<int32_t>(x) * cell, static_cast<int32_t>(y) * cell, cell, cell);
    }
  }
  return map;
}

CollisionMap sceneryFromPicture(const std::string& path, const std::string& where) {
  return sceneryFromPng(readInputFile({path, "picture", where, true}, kMaxPictureFileBytes), path, where);
}

CollisionMap sceneryFromPng(const std::string& bytes, const std::string& name, const std::string& where) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  PngOpacity picture;
  try {
    // The declared size is checked before decoding, so an oversized picture is refused before its
    // pixels are unpacked.
    const PngSize declared = pngSize(data, bytes.size());
    checkSize(declared.width, declared.height, where);
    picture = readPngOpacity(data, bytes.size());
  } catch (const PngError& error) {
    throw LevelError(where, name + " " + error.what());
  }
  if (!picture.hasAlpha) {
    throw LevelError(where, name + " has no transparency (no alpha channel or tRNS chunk)" + kAllSolid);
  }
  CollisionMap map(picture.width, picture.height);
  bool anyFree = false;
  for (int32_t y = 0; y < picture.height; ++y) {
    const uint8_t* row = &picture.opaque[static_cast<size_t>(y) * static_cast<size_t>(picture.width)];
    for (int32_t x = 0; x < picture.width;) {
      // Equal neighbours are taken as one run, so 0 1 1 1 0 needs a single fill, 3 wide from x 1.
      int32_t end = x;
      while (end < picture.width && row[end] == row[x]) ++end;
      if (row[x]) map.fill(x, y, end - x, 1);
      else anyFree = true;
      x = end;
    }
  }
  if (!anyFree) throw LevelError(where, name + " is opaque everywhere" + kAllSolid);
  return map;
}
