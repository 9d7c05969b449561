// The Vaulter in sceneries a game maker would build: platforms, slopes, walls, gaps, pits and low ceilings.
// The walker is a box 4 pixels wide and 6 high standing on its hot spot at the middle of its bottom row. These runs
// rely on the simulated host's choices (simulated_host.h): speed 8 moves one pixel a frame, MoveObject ignores the
// scenery, Settle lifts a landed object out, and everything outside the map is free.

#include <gtest/gtest.h>

#include <algorithm>

#include "params.h"
#include "run_fixture.h"

namespace {

constexpr uint32_t kWallTurn = 0x01, kHoleTurn = 0x02, kHoleJump = 0x08, kPriority = 0x10;

// What one frame left.
struct Frame {
  int32_t x, y, dir, anim;
  bool startedInAir;  // the frame began with a vertical step
  bool landed;        // it ended in the host's Settle
  bool boxFree;       // the walker overlaps no scenery at the end of the frame
};

class Scenario {
 public:
  Scenario(const std::vector<std::string>& rows, int32_t x, int32_t y, int32_t dir, uint32_t checkFlags)
      : fixture_("Vaulter", ObjectSetup{.x = x, .y = y, .width = 4, .height = 6, .hotX = 2, .hotY = 5}, CollisionMap::fromRows(rows)) {
    loadVaulterParams(*fixture_.definition, {.initDirMask = dir == 0 ? 0x1u : 0x10000u, .checkFlags = checkFlags});
    fixture_.init();
  }

  std::vector<Frame> run(int frames) {
    std::vector<Frame> seen;
    for (int i = 0; i < frames; ++i) {
      const std::vector<std::string> calls = fixture_.movedCalls();
      const HostObject& obj = *fixture_.obj;
      seen.push_back({obj.x, obj.y, obj.dir, obj.anim, calls.front().rfind("TestPosition", 0) == 0,
                      std::count(calls.begin(), calls.end(), "Settle()") == 1, boxFree(obj.x, obj.y)});
    }
    return seen;
  }

  void jump() { fixture_.run->Start(fixture_.obj); }
  bool boxFree(int32_t x, int32_t y) const { return fixture_.host.boxIsFree(fixture_.obj, x, y); }
  // Standing at (x, y): free there, and the pixel below is ground.
  bool standsAt(int32_t x, int32_t y) const { return boxFree(x, y) && !boxFree(x, y + 1); }

 private:
  RunFixture fixture_;
};

// Index of the first frame that satisfies the test, or -1.
template <class Test>
int firstFrame(const std::vector<Frame>& frames, Test test, int from = 0) {
  for (int i = from; i < static_cast<int>(frames.size()); ++i) {
    if (test(frames[i])) return i;
  }
  return -1;
}

// A ground whose top row is `top` at every column from `from` to `to`, solid down to the bottom of the map.
void ground(std::vector<std::string>& rows, int from, int to, int top) {
  for (int x = from; x <= to; ++x) {
    for (int y = top; y < static_cast<int>(rows.size()); ++y) rows[y][x] = '#';
  }
}

std::vector<std::string> emptyRows(int width, int height) {
  return std::vector<std::string>(height, std::string(width, '.'));
}

TEST(VaulterScenario, WalksOffAnEdgeAndLandsOnTheFloorBelow) {
  std::vector<std::string> rows = emptyRows(90, 30);
  for (int x = 0; x < 30; ++x) rows[10][x] = rows[11][x] = '#';  // a ledge
  ground(rows, 0, 89, 25);                                       // the floor
  Scenario walker(rows, 5, 9, 0, 0);
  const std::vector<Frame> frames = walker.run(80);

  const int offEdge = firstFrame(frames, [](const Frame& f) { return f.x > 20 && f.startedInAir; });
  ASSERT_GE(offEdge, 0);
  EXPECT_EQ(frames[offEdge].x, 33) << "its box left the ledge, whose last column is 29, a frame before";
  const int landing = firstFrame(frames, [](const Frame& f) { return f.landed; }, offEdge);
  ASSERT_GE(landing, 0);
  EXPECT_EQ(frames[landing].anim, 1);
  for (int i = landing + 1; i < static_cast<int>(frames.size()); ++i) {
    EXPECT_FALSE(frames[i].startedInAir) << "frame " << i;
    EXPECT_EQ(frames[i].y, 24) << "frame " << i;
  }
  EXPECT_TRUE(walker.standsAt(frames.back().x, frames.back().y));
  for (const Frame& f : frames) EXPECT_LE(f.y, 24) << "never below the floor";
}

// A 2:1 hill, rising one pixel every two pixels across, eight pixels high, with a plateau, between two flats.
std::vector<std::string> hill() {
  std::vector<std::string> rows = emptyRows(110, 30);
  for (int x = 0; x < 110; ++x) {
    int top = 20;
    if (x >= 30 && x < 46) top = 20 - (x - 30 + 1) / 2;
    if (x >= 46 && x < 64) top = 12;
    if (x >= 64 && x < 80) top = 12 + (x - 64 + 1) / 2;
    ground(rows, x, x, top);
  }
  return rows;
}

TEST(VaulterScenario, FollowsAHillUpAndDownWithoutSinkingOrFloating) {
  struct Case {
    int32_t x, dir, step, endX;
  } cases[] = {{10, 0, 1, 100}, {100, 16, -1, 10}};  // 90 frames at a pixel a frame
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    Scenario walker(hill(), c.x, 19, c.dir, 0);
    const std::vector<Frame> frames = walker.run(90);
    const int landed = firstFrame(frames, [](const Frame& f) { return f.landed; });
    ASSERT_GE(landed, 0);
    int highest = 19;
    for (int i = landed + 1; i < static_cast<int>(frames.size()); ++i) {
      const Frame& f = frames[i];
      EXPECT_FALSE(f.startedInAir) << "it never leaves the ground: x " << f.x;
      // It stands on the ground one step ahead, where the next frame takes it.
      EXPECT_TRUE(walker.standsAt(f.x + c.step, f.y)) << f.x << ", " << f.y;
      highest = std::min(highest, f.y);
    }
    EXPECT_EQ(highest, 11) << "it went over the plateau";
    EXPECT_EQ(frames.back().x, c.endX);
    EXPECT_EQ(frames.back().y, 19);
  }
}

TEST(VaulterScenario, WallTurnTurnsBeforeTheWall) {
  std::vector<std::string> rows = emptyRows(90, 30);
  ground(rows, 0, 89, 20);
  for (int y = 0; y < 20; ++y) rows[y][60] = rows[y][61] = rows[y][5] = '#';
  Scenario walker(rows, 30, 19, 0, kWallTurn);
  const std::vector<Frame> frames = walker.run(140);

  const int turn = firstFrame(frames, [](const Frame& f) { return f.dir == 16; });
  ASSERT_GE(turn, 0);
  EXPECT_EQ(frames[turn].anim, 5);
  const int32_t rightmost =
      std::max_element(frames.begin(), frames.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
  EXPECT_LE(rightmost + 1, 46) << "its right side stayed about fifteen pixels from the wall";
  const int back = firstFrame(frames, [](const Frame& f) { return f.dir == 0; }, turn);
  ASSERT_GE(back, 0) << "it turned at the left wall as well";
  for (const Frame& f : frames) {
    EXPECT_TRUE(f.boxFree);
    EXPECT_EQ(f.y, 19);
  }
}

TEST(VaulterScenario, HoleJumpClearsAGap) {
  std::vector<std::string> rows = emptyRows(150, 40);
  ground(rows, 0, 49, 20);
  ground(rows, 70, 149, 20);
  Scenario walker(rows, 10, 19, 0, kHoleJump);
  const std::vector<Frame> frames = walker.run(95);

  const int takeOff = firstFrame(frames, [](const Frame& f) { return f.anim == 7; });
  ASSERT_GE(takeOff, 0);
  EXPECT_LT(frames[takeOff].x, 50) << "it jumps from its own side";
  const int landing = firstFrame(frames, [](const Frame& f) { return f.landed; }, takeOff);
  ASSERT_GE(landing, 0);
  EXPECT_GE(frames[landing].x, 70) << "and lands beyond the gap";
  EXPECT_EQ(frames.back().y, 19);
  EXPECT_GT(frames.back().x, 100);
  for (const Frame& f : frames) EXPECT_LE(f.y, 19) << "it never drops into the gap";
  const auto takeOffs =
      std::count_if(frames.begin(), frames.end(), [](const Frame& f) { return f.anim == 7 && !f.startedInAir; });
  EXPECT_EQ(takeOffs, 1);
}

TEST(VaulterScenario, HoleTurnPatrolsItsPlatform) {
  std::vector<std::string> rows = emptyRows(110, 40);
  ground(rows, 0, 99, 20);  // beyond either end the ground stops, outside the map as well
  Scenario walker(rows, 50, 19, 0, kHoleTurn);
  const std::vector<Frame> frames = walker.run(200);

  int turns = 0;
  for (size_t i = 1; i < frames.size(); ++i) turns += frames[i].dir != frames[i - 1].dir;
  EXPECT_GE(turns, 3) << "it turns at both edges";
  for (const Frame& f : frames) {
    EXPECT_EQ(f.y, 19);
    EXPECT_GE(f.x, 0);
    EXPECT_LE(f.x, 99);
  }
  const int firstTurn = firstFrame(frames, [](const Frame& f) { return f.dir == 16; });
  ASSERT_GE(firstTurn, 0);
  EXPECT_EQ(frames[firstTurn].x, 70) << "the hole probe 32 pixels ahead left the ground";
}

TEST(VaulterScenario, HoleJumpTurnAndPriorityJumpsBackFromTheEdge) {
  std::vector<std::string> rows = emptyRows(110, 40);
  ground(rows, 0, 99, 20);
  Scenario walker(rows, 50, 19, 0, kHoleJump | kHoleTurn | kPriority);
  const std::vector<Frame> frames = walker.run(120);

  const int leap = firstFrame(frames, [](const Frame& f) { return f.dir == 16; });
  ASSERT_GE(leap, 0);
  EXPECT_EQ(frames[leap].anim, 5) << "turned in the frame the jump started";
  EXPECT_LT(frames[leap + 1].y, frames[leap].y) << "and rose in the next";
  const int landing = firstFrame(frames, [](const Frame& f) { return f.landed; }, leap);
  ASSERT_GE(landing, 0);
  EXPECT_LT(frames[landing].x, frames[leap].x) << "it came down behind where it jumped, on its platform";
  for (const Frame& f : frames) {
    EXPECT_GE(f.x, 0);
    EXPECT_LE(f.x, 99);
    EXPECT_LE(f.y, 19);
  }
}

TEST(VaulterScenario, AJumpUnderALowCeilingFallsBack) {
  std::vector<std::string> rows = emptyRows(80, 30);
  ground(rows, 0, 79, 20);
  for (int x = 0; x < 80; ++x) rows[8][x] = rows[9][x] = '#';  // four free rows above the walker's head
  Scenario walker(rows, 10, 19, 0, 0);
  walker.run(12);  // lands and walks
  walker.jump();
  const std::vector<Frame> frames = walker.run(30);
  int32_t top = 19;
  for (const Frame& f : frames) {
    top = std::min(top, f.y);
    EXPECT_TRUE(f.boxFree) << f.x << ", " << f.y;
  }
  EXPECT_EQ(top, 15) << "its head stopped just below the ceiling";
  const int landing = firstFrame(frames, [](const Frame& f) { return f.landed; });
  ASSERT_GE(landing, 0);
  EXPECT_LE(landing, 8) << "it fell back at once, not after a full jump";
  EXPECT_EQ(frames.back().y, 19);
}

}  // namespace
