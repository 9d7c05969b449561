// The Wallhugger in scenery as a game maker sets it up: default speed and turn sets, a rotation sense of 0 or 16,
// a crawler placed beside a block, inside a room or on a ledge.

#include <gtest/gtest.h>

#include "crawl.h"
#include "sceneries.h"

#if !defined(_WIN32)
#include "allocation_probe.h"
#endif

namespace {

struct Lap {
  bool closed = false;
  long turns = 0;  // around the given centre
  std::vector<int32_t> wallTurns;
  int skyTurns = 0;
};

// Crawls until the first wall turn, then on until it is back where and as it was just after it; every frame of the
// lap ends free and within margin pixels of the scenery.
Lap lapAfterFirstTouch(Crawl& crawl, double cx, double cy, int32_t margin) {
  constexpr int kMaxFrames = 200;
  Lap lap;
  int frames = 0;
  while (!crawl.frame()) {
    EXPECT_EQ(crawl.spot().dir, 0) << "a free crawler goes straight";
    if (++frames > kMaxFrames) {
      ADD_FAILURE() << "never touched the scenery";
      return lap;
    }
  }
  const Spot touch = crawl.spot();
  Winding winding(cx, cy);
  winding.add(touch);
  for (frames = 0; frames < kMaxFrames && !lap.closed; ++frames) {
    const int32_t before = crawl.spot().dir;
    if (crawl.frame()) {
      lap.wallTurns.push_back(crawl.spot().dir);
    } else if (crawl.spot().dir != before) {
      ++lap.skyTurns;
    }
    const Spot now = crawl.spot();
    EXPECT_TRUE(crawl.boxFree()) << "inside the scenery at " << now;
    EXPECT_TRUE(crawl.near(margin)) << "lost the surface at " << now;
    winding.add(now);
    lap.closed = now == touch;
  }
  EXPECT_TRUE(lap.closed) << "never came back to " << touch;
  lap.turns = winding.turns();
  return lap;
}

TEST(WallhuggerScenery, ReachingABlockItCrawlsRoundItsOutsideAndBackToWhereItTouched) {
  struct Case {
    int32_t rotation;
    long turns;  // clockwise on the screen with rotation 0, the surface on its right
  } cases[] = {{0, -1}, {16, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotation " << c.rotation);
    Crawl crawl(kBlockRows, 1, 5, 0, c.rotation);
    // Round a corner it swings out by a pixel before the surface beside it is found again.
    const Lap lap = lapAfterFirstTouch(crawl, 17.0, 7.0, 2);
    EXPECT_TRUE(lap.closed);
    EXPECT_EQ(lap.turns, c.turns);
    EXPECT_GE(lap.skyTurns, 4) << "one at each outer corner at least";
  }
}

const std::vector<std::string> kRoom = roomRows(18, 9);

TEST(WallhuggerScenery, InsideARoomItRunsRoundTheInnerWallsTurningOnlyAtThem) {
  struct Case {
    int32_t rotation;
    long turns;  // anticlockwise on the screen with rotation 0
    std::vector<int32_t> wallTurns;  // after the first one, which heads it up (rotation 0) or down (16)
  } cases[] = {{0, 1, {16, 24, 0, 8}}, {16, -1, {16, 8, 0, 24}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotation " << c.rotation);
    Crawl crawl(kRoom, 6, 3, 0, c.rotation);
    const Lap lap = lapAfterFirstTouch(crawl, 9.0, 4.5, 1);
    EXPECT_TRUE(lap.closed);
    EXPECT_EQ(lap.turns, c.turns);
    EXPECT_EQ(lap.wallTurns, c.wallTurns);
    EXPECT_EQ(lap.skyTurns, 0);
  }
}

TEST(WallhuggerScenery, BeforeTouchingAWallItWalksOffAnEdge) {
  const std::vector<std::string> ledge = {
      "                              ",
      "                              ",
      "                              ",
      "                              ",
      "############                  ",
      "############                  ",
  };
  for (int32_t rotation : {0, 16}) {
    SCOPED_TRACE(testing::Message() << "rotation " << rotation);
    Crawl crawl(ledge, 2, 0, 0, rotation);  // standing on the ledge
    for (int frame = 1; frame <= 20; ++frame) {
      EXPECT_FALSE(crawl.frame());
      EXPECT_EQ(crawl.fixture().host.calls().size(), 3u) << "animation, motion and the ahead probe only";
      EXPECT_EQ(crawl.spot(), (Spot{2 + frame, 0, 0}));
    }
    EXPECT_GT(crawl.obj()->x, 12) << "past the end of the ledge";
  }
}

#if !defined(_WIN32)
TEST(WallhuggerScenery, CrawlsWithoutAllocating) {
  Crawl crawl(kRoom, 6, 3, 0, 0);
  const int64_t before = allocation_probe::allocationCount();
  for (int frame = 0; frame < 300; ++frame) crawl.fixture().run->Move(crawl.fixture().obj);
  EXPECT_EQ(allocation_probe::allocationCount(), before);
  EXPECT_NE(crawl.spot(), (Spot{6, 3, 0})) << "it did crawl";
}
#endif

}  // namespace
