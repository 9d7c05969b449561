#include "collision_map.h"

#include <algorithm>

namespace {

int32_t floorLog2(uint64_t value) { return 63 - __builtin_clzll(value); }

// Levels 0 to floorLog2(height), as many as 4 bytes a pixel allow, and at least the bitset itself.
int32_t levelsFor(int32_t width, int32_t height, int32_t stride) {
  if (height <= 0) return 0;
  const int64_t allowed = int64_t{4} * width / (int64_t{stride} * 8);
  return static_cast<int32_t>(std::clamp<int64_t>(allowed, 1, floorLog2(static_cast<uint64_t>(height)) + 1));
}

// Whether any bit in [x0, x1) of a | b is set, x0 < x1.
bool anyBetween(const uint64_t* a, const uint64_t* b, int64_t x0, int64_t x1) {
  const int64_t first = x0 >> 6, last = (x1 - 1) >> 6;
  const uint64_t head = ~uint64_t{0} << (x0 & 63);
  const uint64_t tail = ~uint64_t{0} >> (63 - ((x1 - 1) & 63));
  if (first == last) return ((a[first] | b[first]) & head & tail) != 0;
  if ((a[first] | b[first]) & head) return true;
  for (int64_t i = first + 1; i < last; ++i) {
    if (a[i] | b[i]) return true;
  }
  return ((a[last] | b[last]) & tail) != 0;
}

}  // namespace

CollisionMap::CollisionMap(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  stride_ = static_cast<int32_t>((int64_t{width} + kWordBits - 1) / kWordBits);
  levels_ = levelsFor(width, height, stride_);
  bits_ = std::make_shared<Bits>();
  bits_->words.assign(static_cast<size_t>(levels_) * height_ * stride_, 0);
}

CollisionMap CollisionMap::fromRows(const std::vector<std::string>& rows, char solidMark) {
  size_t width = 0;
  for (const std::string& row : rows) width = std::max(width, row.size());
  std::vector<uint8_t> bytes(width * rows.size(), 0);
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) bytes[y * width + x] = rows[y][x] == solidMark;
  }
  return fromSolidBytes(static_cast<int32_t>(width), static_cast<int32_t>(rows.size()), bytes.data());
}

CollisionMap CollisionMap::fromSolidBytes(int32_t width, int32_t height, const uint8_t* bytes) {
  CollisionMap map(width, height);
  if (!map.bits_) return map;
  for (int32_t y = 0; y < map.height_; ++y) {
    const uint8_t* source = bytes + static_cast<size_t>(y) * map.width_;
    Word* target = map.ownRow(0, y);
    for (int32_t x = 0; x < map.width_; ++x) target[x >> 6] |= Word{source[x] != 0} << (x & 63);
  }
  map.markStale(0, map.height_, 0, map.stride_);
  return map;
}

bool CollisionMap::isSolid(int64_t x, int64_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return (row(0, y)[x >> 6] >> (x & 63) & 1) != 0;
}

CollisionMap::Bits& CollisionMap::ownBits() {
  if (bits_.use_count() > 1) bits_ = std::make_shared<Bits>(*bits_);
  return *bits_;
}

void CollisionMap::fill(int32_t left, int32_t top, int32_t width, int32_t height, bool solid) {
  const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(int64_t{left} + width, width_);
  const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(int64_t{top} + height, height_);
  if (x0 >= x1 || y0 >= y1) return;
  ownBits();
  const int64_t first = x0 >> 6, last = (x1 - 1) >> 6;
  for (int64_t y = y0; y < y1; ++y) {
    Word* words = ownRow(0, y);
    for (int64_t i = first; i <= last; ++i) {
      Word mask = ~Word{0};
      if (i == first) mask &= ~Word{0} << (x0 & 63);
      if (i == last) mask &= ~Word{0} >> (63 - ((x1 - 1) & 63));
      words[i] = solid ? words[i] | mask : words[i] & ~mask;
    }
  }
  markStale(static_cast<int32_t>(y0), static_cast<int32_t>(y1), static_cast<int32_t>(first),
            static_cast<int32_t>(last + 1));
}

void CollisionMap::markStale(int32_t top, int32_t bottom, int32_t firstWord, int32_t endWord) {
  Bits& bits = *bits_;
  if (bits.staleTop >= bits.staleBottom) {
    bits.staleTop = top;
    bits.staleBottom = bottom;
    bits.staleFirstWord = firstWord;
    bits.staleEndWord = endWord;
    return;
  }
  bits.staleTop = std::min(bits.staleTop, top);
  bits.staleBottom = std::max(bits.staleBottom, bottom);
  bits.staleFirstWord = std::min(bits.staleFirstWord, firstWord);
  bits.staleEndWord = std::max(bits.staleEndWord, endWord);
}

// A cache brought up to date: the answers of the const operations do not change, so it is done in one.
void CollisionMap::refreshLevels() const {
  Bits& bits = *bits_;
  for (int32_t level = 1; level < levels_; ++level) {
    const int32_t half = 1 << (level - 1);
    // Row y of this level covers rows y to y + 2^level - 1 of level 0.
    const int32_t from = std::max(0, bits.staleTop - (1 << level) + 1);
    for (int32_t y = from; y < bits.staleBottom; ++y) {
      Word* target = bits.words.data() + (static_cast<size_t>(level) * height_ + y) * stride_;
      const Word* upper = row(level - 1, y);
      if (y + half < height_) {
        const Word* lower = row(level - 1, y + half);
        for (int32_t i = bits.staleFirstWord; i < bits.staleEndWord; ++i) target[i] = upper[i] | lower[i];
      } else {
        for (int32_t i = bits.staleFirstWord; i < bits.staleEndWord; ++i) target[i] = upper[i];
      }
    }
  }
  bits.staleTop = bits.staleBottom = 0;
}

bool CollisionMap::anySolid(int64_t left, int64_t top, int32_t width, int32_t height) const {
  const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(left + width, width_);
  const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(top + height, height_);
  if (x0 >= x1 || y0 >= y1) return false;
  if (bits_->staleTop < bits_->staleBottom) refreshLevels();
  const int64_t rows = y1 - y0;
  const int32_t level = std::min(floorLog2(static_cast<uint64_t>(rows)), levels_ - 1);
  const int64_t span = int64_t{1} << level;
  // Rows y0 and y1 - span of the level cover the box when it is at most twice the level's span high.
  if (rows <= 2 * span) return anyBetween(row(level, y0), row(level, y1 - span), x0, x1);
  for (int64_t y = y0; y < y1 - span; y += span) {
    if (anyBetween(row(level, y), row(level, y), x0, x1)) return true;
  }
  return anyBetween(row(level, y1 - span), row(level, y1 - span), x0, x1);
}

std::vector<uint8_t> CollisionMap::solidBytes() const {
  std::vector<uint8_t> bytes(static_cast<size_t>(width_) * height_);
  for (int32_t y = 0; y < height_; ++y) {
    const Word* words = row(0, y);
    uint8_t* target = bytes.data() + static_cast<size_t>(y) * width_;
    for (int32_t x = 0; x < width_; ++x) target[x] = static_cast<uint8_t>(words[x >> 6] >> (x & 63) & 1);
  }
  return bytes;
}
