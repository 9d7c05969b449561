#include "scenery.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "level_error.h"
#include "stb_image.h"

namespace {

void checkSize(int64_t width, int64_t height, const std::string& where) {
  if (width < 1 || height < 1 || width > kMaxSceneryPixels || height > kMaxSceneryPixels) {
    throw LevelError(where, "the scenery is " + std::to_string(width) + " x " + std::to_string(height) +
                                " pixels; each side must be 1 to " + std::to_string(kMaxSceneryPixels));
  }
}

// The character that starts at `at`, whole even when it takes several bytes of UTF-8.
std::string characterAt(const std::string& row, size_t at) {
  size_t length = 1;
  const auto lead = static_cast<unsigned char>(row[at]);
  if (lead >= 0xF0) length = 4;
  else if (lead >= 0xE0) length = 3;
  else if (lead >= 0xC0) length = 2;
  return row.substr(at, length);
}

bool isFreeMark(char c) { return c == '.' || c == ' '; }

// Width and height from a PNG's header, which comes before anything a decoder might refuse to read; false when
// the bytes are not a PNG.
bool pngSize(const std::vector<unsigned char>& bytes, int64_t& width, int64_t& height) {
  static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                             'I',  'H', 'D', 'R'};
  if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return false;
  auto bigEndian = [&](size_t at) {
    return int64_t{bytes[at]} << 24 | int64_t{bytes[at + 1]} << 16 | int64_t{bytes[at + 2]} << 8 | bytes[at + 3];
  };
  width = bigEndian(16);
  height = bigEndian(20);
  return true;
}

}  // namespace

CollisionMap sceneryFromArt(const std::vector<std::string>& rows, int32_t cell, const std::string& where) {
  size_t columns = 0;
  for (size_t y = 0; y < rows.size(); ++y) {
    const std::string& row = rows[y];
    for (size_t x = 0; x < row.size(); ++x) {
      if (row[x] == '#' || isFreeMark(row[x])) continue;
      throw LevelError(where + "[" + std::to_string(y) + "]",
                       "column " + std::to_string(x + 1) + " holds \"" + characterAt(row, x) +
                           "\"; scenery art is drawn with \"#\" (solid) and \".\" or \" \" (free)");
    }
    columns = std::max(columns, row.size());
  }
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
  const int length = bytes.size() > INT32_MAX ? INT32_MAX : static_cast<int>(bytes.size());
  int64_t declaredWidth = 0, declaredHeight = 0;
  if (pngSize(bytes, declaredWidth, declaredHeight)) checkSize(declaredWidth, declaredHeight, where);
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
    throw LevelError(where, path + " is not a picture stb_image can read (" + stbi_failure_reason() + ")");
  }
  checkSize(width, height, where);
  std::unique_ptr<unsigned char, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) throw LevelError(where, "cannot decode " + path + " (" + stbi_failure_reason() + ")");
  CollisionMap map(width, height);
  bool anyFree = false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (pixels.get()[(static_cast<size_t>(y) * width + x) * 4 + 3] >= 128) map.fill(x, y, 1, 1);
      else anyFree = true;
    }
  }
  if (!anyFree) {
    const bool hasAlpha = channels == 2 || channels == 4;
    throw LevelError(where, path + (hasAlpha ? " is opaque everywhere" : " has no transparency (no alpha channel)") +
                                ", so the whole scenery would be solid: opaque pixels are solid, transparent ones "
                                "(alpha below 128) are free");
  }
  return map;
}
