/*
 * Stores solid pixels as bits and answers whether a box touches one. Edits clip their box, take
 * sole hold of the bits, rewrite level 0 and mark what they touched as stale. A box test clips
 * too, rebuilds the stale part of the higher levels if there is one, then looks at pairs of rows
 * from a single level. Single-pixel reads and the export to bytes use level 0 alone, so they need
 * no rebuild.
 */
#include "collision_map.h"

#include <algorithm>

namespace {

// value must not be 0, for which __builtin_clz is undefined. 40 gives 5.
int32_t floorLog2(uint32_t value) { return 31 - __builtin_clz(value); }

// Levels 0 to floorLog2(height), as many as 4 bytes a pixel allow, and at least the bitset itself.
int32_t levelsFor(int32_t width, int32_t height, int32_t stride, int32_t wordBytes) {
  if (height <= 0) return 0;
  // With 64-bit words, a map 10 wide has one word a row, so 40 / 8 allows 5 levels, even where a
  // height of 768 would call for 10.
  const int64_t allowed = int64_t{4} * width / (int64_t{stride} * wordBytes);
  return static_cast<int32_t>(std::clamp<int64_t>(allowed, 1, floorLog2(static_cast<uint32_t>(height)) + 1));
}

// Whether any bit of a | b is set in words first to last, head masking the first and tail the last.
template <typename Word>
inline bool anyBetween(const Word* a, const Word* b, int32_t first, int32_t last, Word head, Word tail) {
  // When the box starts and ends in the same word, both masks must hold at once; testing them
  // separately would count pixels beside the box.
  if (first == last) return ((a[first] | b[first]) & head & tail) != 0;
  if ((a[first] | b[first]) & head) return true;
  for (int32_t i = first + 1; i < last; ++i) {
    if (a[i] | b[i]) return true;
  }
  return ((a[last] | b[last]) & tail) != 0;
}

// [from, from + length) within [0, size), when not empty; CollisionMap::clip in 64 bits.
bool clip64(int64_t from, int32_t length, int32_t size, int32_t& low, int32_t& high) {
  const int64_t end = from + length;
  // The last comparison turns away a zero or negative length.
  if (size <= 0 || from >= size || end <= 0 || end <= from) return false;
  low = from < 0 ? 0 : static_cast<int32_t>(from);
  high = end > size ? size : static_cast<int32_t>(end);
  return true;
}


}  // namespace

CollisionMap::CollisionMap(int32_t width, int32_t height) {
  // An empty map keeps zero sizes and no bits, so every operation has to be stopped by its bounds
  // or clipping before it reaches bits_.
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  stride_ = static_cast<int32_t>((int64_t{width} + kWordBits - 1) / kWordBits);
  levels_ = levelsFor(width, height, stride_, static_cast<int32_t>(sizeof(Word)));
  bits_ = std::make_shared<Bits>();
  // All levels start at zero and so agree with each other, which is why nothing is marked stale
  // here.
  bits_->words.assign(static_cast<size_t>(levels_) * height_ * stride_, 0);
}

CollisionMap CollisionMap::fromRows(const std::vector<std::string>& rows, char solidMark) {
  size_t width = 0;
  for (const std::string& row : rows) width = std::max(width, row.size());
  // Rows shorter than the widest keep these zeros, so their missing right end is free.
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
    for (int32_t word = 0; word < map.stride_; ++word) {
      const int32_t x0 = word * kWordBits, count = std::min(kWordBits, map.width_ - x0);
      Word bits = 0;
      for (int32_t bit = 0; bit < count; ++bit) bits |= Word{source[x0 + bit] != 0} << bit;
      target[word] = bits;
    }
  }
  map.markStale(0, map.height_, 0, map.stride_);
  return map;
}

bool CollisionMap::isSolid(int64_t x, int64_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  // The bounds check above makes the narrowing of y harmless. With 64-bit words, x = 70 is bit 6
  // of word 1.
  return (row(0, static_cast<int32_t>(y))[x >> kWordShift] >> (x & (kWordBits - 1)) & 1) != 0;
}

CollisionMap::Bits& CollisionMap::ownBits() {
  // Copies the bits, stale marks included, when another map shares them. Row pointers taken
  // earlier would still point into the shared block, so callers fetch theirs afterwards.
  if (bits_.use_count() > 1) bits_ = std::make_shared<Bits>(*bits_);
  return *bits_;
}

void CollisionMap::fill(int32_t left, int32_t top, int32_t width, int32_t height, bool solid) {
  int32_t x0, x1, y0, y1;
  if (!clip(left, width, width_, x0, x1) || !clip(top, height, height_, y0, y1)) return;
  // Comes after clipping, so that a box outside the map costs no copy, and before ownRow, which
  // does not check for sharing.
  ownBits();
  const int32_t first = x0 >> kWordShift, last = (x1 - 1) >> kWordShift;
  for (int32_t y = y0; y < y1; ++y) {
    Word* words = ownRow(0, y);
    for (int32_t i = first; i <= last; ++i) {
      // For x from 5 up to but not including 70, with 64-bit words, word 0 gets bits 5 to 63 and
      // word 1 bits 0 to 5. A box within one word gets both cuts.
      Word mask = ~Word{0};
      if (i == first) mask &= ~Word{0} << (x0 & (kWordBits - 1));
      if (i == last) mask &= ~Word{0} >> (kWordBits - 1 - ((x1 - 1) & (kWordBits - 1)));
      words[i] = solid ? words[i] | mask : words[i] & ~mask;
    }
  }
  markStale(y0, y1, first, last + 1);
}

void CollisionMap::paint(int32_t left, int32_t top, int32_t width, int32_t height, const uint8_t* bytes) {
  int32_t x0, x1, y0, y1;
  if (!clip(left, width, width_, x0, x1) || !clip(top, height, height_, y0, y1)) return;
  ownBits();
  const int32_t first = x0 >> kWordShift, last = (x1 - 1) >> kWordShift;
  for (int32_t y = y0; y < y1; ++y) {
    // The byte of pixel x of this row is source[x - left].
    const uint8_t* source = bytes + static_cast<size_t>(y - top) * static_cast<size_t>(width);
    Word* words = ownRow(0, y);
    for (int32_t i = first; i <= last; ++i) {
      const int32_t from = std::max(x0, i * kWordBits), to = std::min(x1, (i + 1) * kWordBits);
      Word mask = 0, bits = 0;
      for (int32_t x = from; x < to; ++x) {
        const Word bit = Word{1} << (x & (kWordBits - 1));
        mask |= bit;
        if (source[x - left]) bits |= bit;
      }
      // Bits outside the box keep their value, while a zero byte inside it frees its pixel.
      words[i] = (words[i] & ~mask) | bits;
    }
  }
  markStale(y0, y1, first, last + 1);
}

void CollisionMap::markStale(int32_t top, int32_t bottom, int32_t firstWord, int32_t endWord) {
  Bits& bits = *bits_;
  // An empty range is replaced, not widened, because its word bounds are left over from before the
  // last rebuild. Otherwise the result is one rectangle around all edits: rows 0 to 9 and 90 to 99
  // make 0 to 99.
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
  // Levels must go upwards, since each is built from the one below.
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
        // The lower half would lie below the map, where everything is free, so the upper half is
        // the whole answer.
        for (int32_t i = bits.staleFirstWord; i < bits.staleEndWord; ++i) target[i] = upper[i];
      }
    }
  }
  bits.staleTop = bits.staleBottom = 0;
}

bool CollisionMap::anySolid(int64_t left, int64_t top, int32_t width, int32_t height) const {
  int32_t x0, x1, y0, y1;
  if (!clip64(left, width, width_, x0, x1) || !clip64(top, height, height_, y0, y1)) return false;
  return anySolidWithin(x0, x1, y0, y1);
}

bool CollisionMap::anySolidWithin(int32_t x0, int32_t x1, int32_t y0, int32_t y1) const {
  const Bits& bits = *bits_;
  if (bits.staleTop < bits.staleBottom) refreshLevels();
  // A box 10 rows high uses level 3: its rows at y0 and y0 + 2 cover 8 rows each, and their
  // overlap does no harm to an OR.
  const int32_t level = std::min(floorLog2(static_cast<uint32_t>(y1 - y0)), levels_ - 1);
  const int32_t span = 1 << level;
  const size_t stride = static_cast<size_t>(stride_);
  const Word* levelRows = bits.words.data() + static_cast<size_t>(level) * static_cast<size_t>(height_) * stride;
  const int32_t first = x0 >> kWordShift, last = (x1 - 1) >> kWordShift;
  const Word head = ~Word{0} << (x0 & (kWordBits - 1));
  const Word tail = ~Word{0} >> (kWordBits - 1 - ((x1 - 1) & (kWordBits - 1)));
  // A row of the level covers span rows, so two cover up to 2 x span: the box's top one and its bottom one, unless
  // the levels were capped below its height; none reaches below the box.
  for (int32_t y = y0;; y += 2 * span) {
    const bool final = y + 2 * span >= y1;
    const Word* upper = levelRows + static_cast<size_t>(std::min(y, y1 - span)) * stride;
    const Word* lower = levelRows + static_cast<size_t>(final ? y1 - span : y + span) * stride;
    if (anyBetween(upper, lower, first, last, head, tail)) return true;
    if (final) return false;
  }
}

std::vector<uint8_t> CollisionMap::solidBytes() const {
  std::vector<uint8_t> bytes(static_cast<size_t>(width_) * height_);
  for (int32_t y = 0; y < height_; ++y) {
    const Word* words = row(0, y);
    uint8_t* target = bytes.data() + static_cast<size_t>(y) * width_;
    for (int32_t word = 0; word < stride_; ++word) {
      // The last word may have bits beyond the map's width; count keeps them from spilling into
      // the next row's bytes.
      const int32_t x0 = word * kWordBits, count = std::min(kWordBits, width_ - x0);
      const Word bits = words[word];
      for (int32_t bit = 0; bit < count; ++bit) target[x0 + bit] = static_cast<uint8_t>(bits >> bit & 1);
    }
  }
  return bytes;
}
