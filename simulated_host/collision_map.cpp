#include "collision_map.h"

#include <algorithm>

CollisionMap::CollisionMap(int32_t width, int32_t height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), solid_(static_cast<size_t>(width_) * height_, 0) {}

CollisionMap CollisionMap::fromRows(const std::vector<std::string>& rows, char solidMark) {
  size_t width = 0;
  for (const std::string& row : rows) width = std::max(width, row.size());
  CollisionMap map(static_cast<int32_t>(width), static_cast<int32_t>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      if (rows[y][x] == solidMark) map.solid_[y * width + x] = 1;
    }
  }
  return map;
}

bool CollisionMap::isSolid(int64_t x, int64_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return solid_[static_cast<size_t>(y) * width_ + static_cast<size_t>(x)] != 0;
}

void CollisionMap::fill(int32_t left, int32_t top, int32_t width, int32_t height, bool solid) {
  for (int64_t y = std::max<int64_t>(top, 0); y < std::min<int64_t>(int64_t{top} + height, height_); ++y) {
    for (int64_t x = std::max<int64_t>(left, 0); x < std::min<int64_t>(int64_t{left} + width, width_); ++x) {
      solid_[static_cast<size_t>(y) * width_ + static_cast<size_t>(x)] = solid ? 1 : 0;
    }
  }
}

bool CollisionMap::anySolid(int64_t left, int64_t top, int32_t width, int32_t height) const {
  const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(left + width, width_);
  const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(top + height, height_);
  for (int64_t y = y0; y < y1; ++y) {
    const uint8_t* row = &solid_[static_cast<size_t>(y) * width_];
    for (int64_t x = x0; x < x1; ++x) {
      if (row[x]) return true;
    }
  }
  return false;
}
