// The collision map's box test against a plain scan of the pixels it was given, on small random maps, after edits
// in place (boxes made solid or free, boxes of any pixels painted), and against the same map built afresh.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "collision_map.h"

namespace {

// The same pixels, one byte each, scanned one by one.
struct PixelGrid {
  int32_t width, height;
  std::vector<uint8_t> solid;

  bool anySolid(int64_t left, int64_t top, int64_t boxWidth, int64_t boxHeight) const {
    for (int64_t y = std::max<int64_t>(top, 0); y < std::min<int64_t>(top + boxHeight, height); ++y) {
      for (int64_t x = std::max<int64_t>(left, 0); x < std::min<int64_t>(left + boxWidth, width); ++x) {
        if (solid[static_cast<size_t>(y * width + x)]) return true;
      }
    }
    return false;
  }
  void paint(int64_t left, int64_t top, int64_t boxWidth, int64_t boxHeight, const std::vector<uint8_t>& bytes) {
    for (int64_t y = std::max<int64_t>(top, 0); y < std::min<int64_t>(top + boxHeight, height); ++y) {
      for (int64_t x = std::max<int64_t>(left, 0); x < std::min<int64_t>(left + boxWidth, width); ++x) {
        solid[static_cast<size_t>(y * width + x)] = bytes[static_cast<size_t>((y - top) * boxWidth + x - left)] != 0;
      }
    }
  }
  void fill(int64_t left, int64_t top, int64_t boxWidth, int64_t boxHeight, bool on) {
    for (int64_t y = std::max<int64_t>(top, 0); y < std::min<int64_t>(top + boxHeight, height); ++y) {
      for (int64_t x = std::max<int64_t>(left, 0); x < std::min<int64_t>(left + boxWidth, width); ++x) {
        solid[static_cast<size_t>(y * width + x)] = on;
      }
    }
  }
};

PixelGrid randomGrid(std::mt19937& random, int32_t width, int32_t height, double density) {
  PixelGrid grid{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
  std::bernoulli_distribution solid(density);
  for (uint8_t& pixel : grid.solid) pixel = solid(random);
  return grid;
}

struct Box {
  int32_t left, top, width, height;
};

// Boxes inside, across the edges, wholly outside, 1 pixel wide or high, wider and higher than the map.
Box randomBox(std::mt19937& random, const PixelGrid& grid) {
  auto pick = [&](int32_t from, int32_t to) { return std::uniform_int_distribution<int32_t>(from, to)(random); };
  const int32_t sizes[] = {1, 1, 2, 3, pick(1, 8), pick(1, 70), pick(1, 300), grid.width + pick(0, 5),
                           grid.height + pick(0, 5)};
  const int32_t width = sizes[pick(0, 8)], height = sizes[pick(0, 8)];
  return {pick(-width - 4, grid.width + 4), pick(-height - 4, grid.height + 4), width, height};
}

void expectSameAnswers(const CollisionMap& map, const PixelGrid& grid, std::mt19937& random, int32_t boxes) {
  for (int32_t i = 0; i < boxes; ++i) {
    const Box box = randomBox(random, grid);
    ASSERT_EQ(map.anySolid(box.left, box.top, box.width, box.height),
              grid.anySolid(box.left, box.top, box.width, box.height))
        << grid.width << " x " << grid.height << " map, box " << box.width << " x " << box.height << " at ("
        << box.left << ", " << box.top << ")";
  }
}

TEST(CollisionMapTest, BoxesOnAKnownMap) {
  // Solid: the pixel (2, 1) and the column x = 70 from y = 3 down, past the first 64-bit word of each row.
  CollisionMap map(80, 40);
  map.fill(2, 1, 1, 1);
  map.fill(70, 3, 1, 37);
  struct Case {
    int64_t left, top;
    int32_t width, height;
    bool solid;
  } cases[] = {
      {2, 1, 1, 1, true},        // the pixel itself
      {0, 0, 2, 40, false},      // beside it
      {3, 0, 67, 40, false},     // between the two
      {-100, -100, 103, 102, true},  // from far outside, its corner on the pixel
      {-5, 1, 7, 1, false},      // up to the pixel, not on it
      {63, 0, 2, 40, false},     // across a word boundary, nothing there
      {64, 39, 7, 1, true},      // the column's foot, from the second word
      {70, 0, 1, 3, false},      // above the column
      {70, 2, 1, 2, true},
      {0, 40, 80, 10, false},    // below the map
      {80, 0, 5, 40, false},     // right of it
      {-1000000, 0, 2000000, 1, false},
      {-1000000, -1000000, 2000000000, 2000000000, true},
      {5, 5, 0, 10, false},      // no width
      {5, 5, 10, -3, false},     // negative height
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map.anySolid(c.left, c.top, c.width, c.height), c.solid)
        << c.width << " x " << c.height << " at (" << c.left << ", " << c.top << ")";
  }
}

TEST(CollisionMapTest, RandomMapsAnswerAsAPixelScan) {
  std::mt19937 random(19);
  // Widths on and off word boundaries; heights that need many levels; narrow maps have fewer levels than their
  // height would take, so tall boxes read several rows of the highest.
  const std::pair<int32_t, int32_t> sides[] = {{1, 1},   {1, 200}, {7, 300},  {9, 400},  {31, 97},  {63, 64},
                                               {64, 63}, {65, 5},  {130, 33}, {200, 1}, {129, 257}, {300, 17}};
  for (const auto& [width, height] : sides) {
    for (const double density : {0.002, 0.05, 0.5}) {
      const PixelGrid grid = randomGrid(random, width, height, density);
      const CollisionMap map = CollisionMap::fromSolidBytes(width, height, grid.solid.data());
      expectSameAnswers(map, grid, random, 2000);
      for (int32_t y = -1; y <= height; ++y) {
        for (int32_t x = -1; x <= width; ++x) {
          ASSERT_EQ(map.isSolid(x, y), grid.anySolid(x, y, 1, 1)) << x << ", " << y;
        }
      }
    }
  }
}

TEST(CollisionMapTest, EditsInPlaceAnswerAsTheMapBuiltAfresh) {
  std::mt19937 random(7);
  for (const auto& [width, height] : {std::pair{70, 90}, std::pair{1, 64}, std::pair{256, 20}, std::pair{9, 400}}) {
    PixelGrid grid = randomGrid(random, width, height, 0.1);
    CollisionMap map = CollisionMap::fromSolidBytes(width, height, grid.solid.data());
    for (int32_t edit = 0; edit < 60; ++edit) {
      const Box box = randomBox(random, grid);
      if (edit % 5 == 4) {
        // A box of any pixels, its bytes as the page's patches give them (nonzero solid).
        std::vector<uint8_t> bytes(static_cast<size_t>(box.width) * static_cast<size_t>(box.height));
        std::uniform_int_distribution<int> byte(0, 3);
        for (uint8_t& pixel : bytes) pixel = static_cast<uint8_t>(byte(random) == 0 ? 0 : byte(random) * 85);
        map.paint(box.left, box.top, box.width, box.height, bytes.data());
        grid.paint(box.left, box.top, box.width, box.height, bytes);
      } else {
        const bool solid = edit % 3 != 0;
        map.fill(box.left, box.top, box.width, box.height, solid);
        grid.fill(box.left, box.top, box.width, box.height, solid);
      }
      // Sometimes edits pile up before the next test, sometimes each is tested at once.
      if (edit % 4 == 3) continue;
      expectSameAnswers(map, grid, random, 60);
      const CollisionMap rebuilt = CollisionMap::fromSolidBytes(width, height, grid.solid.data());
      ASSERT_EQ(map.solidBytes(), rebuilt.solidBytes());
      expectSameAnswers(rebuilt, grid, random, 20);
    }
  }
}

TEST(CollisionMapTest, ACopyKeepsItsPixelsWhenTheOriginalIsEdited) {
  CollisionMap original = CollisionMap::fromRows({"....", ".##.", "...."});
  const CollisionMap copy = original;
  EXPECT_TRUE(copy.anySolid(0, 0, 4, 3));
  original.fill(0, 0, 4, 3, false);
  original.fill(0, 0, 1, 1);
  EXPECT_TRUE(copy.anySolid(1, 1, 1, 1));
  EXPECT_FALSE(copy.anySolid(0, 0, 1, 1));
  EXPECT_FALSE(original.anySolid(1, 1, 2, 2));
  EXPECT_TRUE(original.anySolid(0, 0, 1, 1));
  EXPECT_EQ(copy.solidBytes(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}));
}

TEST(CollisionMapTest, RowsAndBytesMakeTheSameMap) {
  // Rows may differ in length; the map is as wide as the longest.
  const CollisionMap fromRows = CollisionMap::fromRows({"#.x#", "", ".#"}, '#');
  const std::vector<uint8_t> bytes{1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0};
  EXPECT_EQ(fromRows.width(), 4);
  EXPECT_EQ(fromRows.height(), 3);
  EXPECT_EQ(fromRows.solidBytes(), bytes);
  const std::vector<uint8_t> nonzero{7, 0, 0, 255, 0, 0, 0, 0, 0, 1, 0, 0};
  EXPECT_EQ(CollisionMap::fromSolidBytes(4, 3, nonzero.data()).solidBytes(), bytes);
  // No side, no pixels, and every box free.
  const CollisionMap empty = CollisionMap::fromSolidBytes(-3, 5, nullptr);
  EXPECT_EQ(empty.width(), 0);
  EXPECT_FALSE(empty.anySolid(-10, -10, 100, 100));
}

}  // namespace
