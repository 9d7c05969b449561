// The Wallhugger in scenery as a game maker sets it up: default speed and turn sets, a rotation sense of 0 or 16,
// a crawler placed beside a block, inside a room or on a ledge. These runs rely on the simulated host's choices:
// the box placed by its hot spot, speed / 8 pixels a frame (one pixel at the default speed of 8), Approach walking
// the segment from its start, and everything outside the map free.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "params.h"
#include "run_fixture.h"

#if !defined(_WIN32)
#include "allocation_probe.h"
#endif

namespace {

struct Spot {
  int32_t x, y, dir;
  bool operator==(const Spot& other) const { return x == other.x && y == other.y && dir == other.dir; }
  bool operator!=(const Spot& other) const { return !(*this == other); }
};

std::ostream& operator<<(std::ostream& out, const Spot& s) {
  return out << "(" << s.x << ", " << s.y << ") heading " << s.dir;
}

// A 4 x 4 crawler with its hot spot at the top-left corner, started heading dir.
class Crawl {
 public:
  Crawl(const std::vector<std::string>& rows, int32_t x, int32_t y, int32_t dir, int32_t rotation)
      : fixture_("Wallhugger", ObjectSetup{x, y, 4, 4}, CollisionMap::fromRows(rows)) {
    loadWords(*fixture_.definition, WallhuggerParams{.rotateDir = rotation}.words());
    fixture_.host.script.dirFromMask = [dir](uint32_t) { return dir; };
    fixture_.init();
    fixture_.host.script.dirFromMask = nullptr;
  }

  // One frame, checked against the host-call budget; true when it made a wall turn.
  bool frame() {
    int tests = 0, approaches = 0;
    for (const HostCall& call : fixture_.callsDuring([&] { EXPECT_EQ(fixture_.run->Move(fixture_.obj), 1); })) {
      tests += call.service == HostService::TestPosition;
      approaches += call.service == HostService::Approach;
    }
    EXPECT_LE(tests, 2);
    EXPECT_LE(approaches, 1);
    return approaches == 1;
  }

  Spot spot() const { return {obj()->x, obj()->y, obj()->dir}; }
  const HostObject* obj() const { return fixture_.obj; }
  bool boxFree() const { return fixture_.host.boxIsFree(obj(), obj()->x, obj()->y); }
  // True when the box, grown by margin pixels on every side, covers scenery.
  bool near(int32_t margin) const {
    return fixture_.host.scenery().anySolid(int64_t{obj()->x} - margin, int64_t{obj()->y} - margin, 4 + 2 * margin,
                                            4 + 2 * margin);
  }
  RunFixture& fixture() { return fixture_; }

 private:
  RunFixture fixture_;
};

constexpr double kHalfTurn = 3.14159265358979323846;

// Turns of the crawler's centre around (cx, cy), anticlockwise on the screen counted positive.
class Winding {
 public:
  Winding(double cx, double cy) : cx_(cx), cy_(cy) {}
  void add(const Spot& s) {
    const double angle = std::atan2(-(s.y + 2 - cy_), s.x + 2 - cx_);
    if (started_) {
      double step = angle - last_;
      if (step > kHalfTurn) step -= 2 * kHalfTurn;
      if (step < -kHalfTurn) step += 2 * kHalfTurn;
      total_ += step;
    }
    last_ = angle;
    started_ = true;
  }
  long turns() const { return std::lround(total_ / (2 * kHalfTurn)); }

 private:
  double cx_, cy_, last_ = 0, total_ = 0;
  bool started_ = false;
};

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

const std::vector<std::string> kBlock = {
    "                                  ",
    "                                  ",
    "                                  ",
    "                                  ",
    "            ##########            ",
    "            ##########            ",
    "            ##########            ",
    "            ##########            ",
    "            ##########            ",
    "            ##########            ",
    "                                  ",
    "                                  ",
    "                                  ",
    "                                  ",
};

TEST(WallhuggerScenery, ReachingABlockItCrawlsRoundItsOutsideAndBackToWhereItTouched) {
  struct Case {
    int32_t rotation;
    long turns;  // clockwise on the screen with rotation 0, the surface on its right
  } cases[] = {{0, -1}, {16, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotation " << c.rotation);
    Crawl crawl(kBlock, 1, 5, 0, c.rotation);
    // Round a corner it swings out by a pixel before the surface beside it is found again.
    const Lap lap = lapAfterFirstTouch(crawl, 17.0, 7.0, 2);
    EXPECT_TRUE(lap.closed);
    EXPECT_EQ(lap.turns, c.turns);
    EXPECT_GE(lap.skyTurns, 4) << "one at each outer corner at least";
  }
}

const std::vector<std::string> kRoom = {
    "##################",
    "#                #",
    "#                #",
    "#                #",
    "#                #",
    "#                #",
    "#                #",
    "#                #",
    "##################",
};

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
