#pragma once
// The scenery as the simulated host sees it: a grid of solid and free pixels. Everything outside the grid is free.
//
// Box tests read row bitsets, not pixels. Each row is a bitset of words (level 0), and level k holds, for each
// row y, the OR of rows y to y + 2^k - 1: any box then takes the OR of two rows of one level, tested a word at a time,
// whatever its height, and a box no wider than a word (64 pixels in WebAssembly, 32 on a 32-bit native host) reads
// at most two words of each. Measured against a summed-area table and row prefix counts (natively and in
// WebAssembly, boxes of 4 x 4 to 1024 x 1024 on 1024 x 768 and 4096 x 4096 maps), it came within 1.5 times the
// table on the small map natively and beat it in WebAssembly, and was 2 to 5 times faster on the large map, where
// the table's four reads miss the cache; a 64 x 64 cell painted on a 4096 x 4096 map takes 0.1 ms instead of the
// table's 20 to 70 ms; and it takes 1.6 bytes a pixel there where the table takes 4 (row prefix counts took 2 and
// read every row of the box). The levels are capped so that a map at least a word wide takes at most 4 bytes a
// pixel; a box taller than the highest level reads one row of it per 2^k rows.
//
// Edits change the level-0 bits at once and mark the rows and words they touched; the levels above are brought up
// to date over those rows and words only, by the next box test. Copies share the bits until one of them is edited.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CollisionMap {
 public:
  CollisionMap() = default;
  CollisionMap(int32_t width, int32_t height);

  // One string a row; solidMark marks a solid pixel, any other character a free one. Rows may differ in length.
  static CollisionMap fromRows(const std::vector<std::string>& rows, char solidMark = '#');
  // width x height bytes, row by row, nonzero where solid; a negative side makes an empty map.
  static CollisionMap fromSolidBytes(int32_t width, int32_t height, const uint8_t* bytes);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  bool isSolid(int64_t x, int64_t y) const;
  // Makes the box [left, left + width) x [top, top + height), clipped to the map, solid or free, in time
  // proportional to the rows and words it covers.
  void fill(int32_t left, int32_t top, int32_t width, int32_t height, bool solid = true);
  // Sets the box [left, left + width) x [top, top + height), clipped to the map, to `bytes` (width x height, row
  // by row, nonzero where solid), in place, in time proportional to its pixels.
  void paint(int32_t left, int32_t top, int32_t width, int32_t height, const uint8_t* bytes);
  // True when any pixel of the box [left, left + width) x [top, top + height) is solid. The same answers for a
  // corner given in 32 bits, found several times faster by the 32-bit builds.
  bool anySolid(int64_t left, int64_t top, int32_t width, int32_t height) const;
  bool anySolid(int32_t left, int32_t top, int32_t width, int32_t height) const {
    int32_t x0, x1, y0, y1;
    if (!clip(left, width, width_, x0, x1) || !clip(top, height, height_, y0, y1)) return false;
    return anySolidWithin(x0, x1, y0, y1);
  }
  // width x height bytes, row by row, 1 where solid.
  std::vector<uint8_t> solidBytes() const;

 private:
#if defined(__wasm__) || defined(__x86_64__) || defined(__aarch64__)
  using Word = uint64_t;
  static constexpr int32_t kWordShift = 6;
#else
  using Word = uint32_t;  // with 32-bit registers, each 64-bit shift or mask takes several instructions
  static constexpr int32_t kWordShift = 5;
#endif
  static constexpr int32_t kWordBits = 1 << kWordShift;

  // What copies share: the levels one after another, each height x stride words, and the rows and words whose
  // levels above 0 are out of date.
  struct Bits {
    std::vector<Word> words;
    int32_t staleTop = 0, staleBottom = 0;  // rows [top, bottom) of level 0 changed since the levels were made
    int32_t staleFirstWord = 0, staleEndWord = 0;
  };

  const Word* row(int32_t level, int32_t y) const {
    return bits_->words.data() + (static_cast<size_t>(level) * height_ + static_cast<size_t>(y)) * stride_;
  }
  Word* ownRow(int32_t level, int32_t y) {
    return bits_->words.data() + (static_cast<size_t>(level) * height_ + static_cast<size_t>(y)) * stride_;
  }
  Bits& ownBits();
  void markStale(int32_t top, int32_t bottom, int32_t firstWord, int32_t endWord);
  // [from, from + length) within [0, size), when not empty. The distances from + length and size - from are taken
  // as unsigned, where they fit.
  static bool clip(int32_t from, int32_t length, int32_t size, int32_t& low, int32_t& high) {
    if (size <= 0 || length <= 0 || from >= size) return false;
    if (from < 0 && static_cast<uint32_t>(length) <= 0u - static_cast<uint32_t>(from)) return false;
    low = from < 0 ? 0 : from;
    high = static_cast<uint32_t>(length) >= static_cast<uint32_t>(size) - static_cast<uint32_t>(from) ? size
                                                                                                   : from + length;
    return true;
  }
  // Kept out of anySolid, which it would slow by its registers and stack.
  [[gnu::noinline]] void refreshLevels() const;
  bool anySolidWithin(int32_t x0, int32_t x1, int32_t y0, int32_t y1) const;  // a box clipped to the map

  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t stride_ = 0;  // words a row
  int32_t levels_ = 0;
  std::shared_ptr<Bits> bits_;
};
