#pragma once
// The scenery as the simulated host sees it: a grid of solid and free pixels. Everything outside the grid is free.

#include <cstdint>
#include <string>
#include <vector>

class CollisionMap {
 public:
  CollisionMap() = default;
  CollisionMap(int32_t width, int32_t height);

  // One string a row; solidMark marks a solid pixel, any other character a free one. Rows may differ in length.
  static CollisionMap fromRows(const std::vector<std::string>& rows, char solidMark = '#');

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  bool isSolid(int64_t x, int64_t y) const;
  void fill(int32_t left, int32_t top, int32_t width, int32_t height, bool solid = true);
  // True when any pixel of the box [left, left + width) x [top, top + height) is solid.
  bool anySolid(int64_t left, int64_t top, int32_t width, int32_t height) const;

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint8_t> solid_;
};
