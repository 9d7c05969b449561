// The Vaulter's ground following: the segment it hands to Approach one step ahead, and what it makes of the answer.
// The host moves an object speed / 8 pixels a frame (simulated_host.h); the positions before each frame allow for it.

#include <gtest/gtest.h>

#include "host_call_text.h"
#include "params.h"
#include "run_fixture.h"

namespace {

// A 1 x 1 walker standing at (100, 200) on a floor whose top row is 201, with the given switches.
std::unique_ptr<RunFixture> standingWalker(uint32_t checkFlags = 0) {
  CollisionMap floor(400, 300);
  floor.fill(0, 201, 400, 99);
  auto fixture = std::make_unique<RunFixture>("Vaulter", ObjectSetup{100, 201}, std::move(floor));
  loadVaulterParams(*fixture->definition, {.walkSpeed = 0, .checkFlags = checkFlags});
  fixture->init();
  fixture->run->Move(fixture->obj);  // one pixel into the floor: lands, and the host lifts it to y 200
  EXPECT_EQ(fixture->obj->y, 200);
  return fixture;
}

TEST(VaulterGround, SegmentRunsFromBelowToAboveOneStepAhead) {
  struct Case {
    int32_t speed, dir, xBefore, yBefore;
    const char* approach;
  } cases[] = {
      // footStep 1.0 (0.7692308 pushed to a pixel), slopeReach 0.6880209
      {8, 0, 99, 200, "Approach(101, 202, 101, 196, 0, 1) -> 1 (101, 200)"},
      {8, 16, 101, 200, "Approach(99, 202, 99, 196, 0, 1) -> 1 (99, 200)"},
      // footStep 4.8076925, slopeReach 4.3001308
      {50, 0, 94, 200, "Approach(104, 206, 104, 192, 0, 1) -> 1 (104, 200)"},
      {50, 16, 106, 200, "Approach(95, 206, 95, 192, 0, 1) -> 1 (95, 200)"},
      // a negative speed looks behind, over the same heights: the reach is never negative
      {-8, 0, 101, 200, "Approach(99, 202, 99, 196, 0, 1) -> 1 (99, 200)"},
      // any other direction probes the walker's own column, from y0 + 2 up to y0 - 3
      {8, 8, 100, 201, "Approach(100, 202, 100, 197, 0, 1) -> 1 (100, 200)"},
      {8, 40, 100, 201, "Approach(100, 202, 100, 197, 0, 1) -> 1 (100, 200)"},
      {0, 0, 100, 200, "Approach(100, 202, 100, 197, 0, 1) -> 1 (100, 200)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " dir " << c.dir);
    auto walker = standingWalker();
    HostObject* obj = walker->obj;
    obj->x = c.xBefore;
    obj->y = c.yBefore;
    obj->speed = c.speed;
    obj->dir = c.dir;
    const std::vector<std::string> calls = walker->movedCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "SetAnimation(1)");
    EXPECT_EQ(calls[1], "MoveObject()");
    EXPECT_EQ(calls[2], c.approach);
    EXPECT_EQ(calls[3], testAt(obj->x, 202, 0)) << "the edge test";
    EXPECT_EQ(obj->y, 200);
  }
}

// The slope the ground following found shows in the height of the near probe (wallTurn looks there first).
TEST(VaulterGround, TheAnswerSetsTheHeightAndTheSlope) {
  struct Case {
    int32_t found, outY;
    int32_t y;
    int32_t nearProbeY;
  } cases[] = {
      {1, 198, 198, 194},  // the ground rose: uphill, the near probe four pixels higher
      {1, 201, 201, 199},  // the ground fell: downhill, two pixels higher
      {1, 200, 200, 200},  // level
      {0, 150, 200, 200},  // nothing found: the height stays and the slope is level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.found << " " << c.outY);
    auto walker = standingWalker(0x01);
    walker->host.script.testPosition = [](int32_t, int32_t) { return 1; };
    walker->host.script.approach = [&c](int32_t, int32_t, int32_t, int32_t, int32_t* outX, int32_t* outY) {
      *outX = 555;
      if (c.found) *outY = c.outY;
      return c.found;
    };
    const std::vector<std::string> calls = walker->movedCalls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[3], testAt(101, c.nearProbeY, 1));
    EXPECT_EQ(walker->obj->y, c.y);
    EXPECT_EQ(walker->obj->x, 100) << "the out x is not used";
  }
}

}  // namespace
