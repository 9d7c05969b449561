// The Vaulter with values at the ends of their types: parameters from a stored block, gravities, positions near the
// int32 limits, directions outside 0 to 31 and a host's odd timer coefficient. Every result is the defined one, and
// the native build checks under UndefinedBehaviorSanitizer that none is reached through undefined behaviour.
// The host moves an object speed / 8 pixels a frame and treats everything outside the map as free (simulated_host.h).

#include <gtest/gtest.h>

#include <limits>

#include "host_call_text.h"
#include "params.h"
#include "run_fixture.h"

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr uint32_t kAllOnes = 0xFFFFFFFF;

std::unique_ptr<RunFixture> walkerInTheAir(const VaulterParams& params, int32_t x, int32_t y) {
  auto fixture = std::make_unique<RunFixture>("Vaulter", ObjectSetup{x, y});
  loadVaulterParams(*fixture->definition, params);
  fixture->init();
  return fixture;
}

// Landed through a scripted blocked point, then put at (x, y) with the given direction and speed. From then on every
// point is free and Approach finds nothing, unless the caller scripts otherwise.
std::unique_ptr<RunFixture> walkerOnTheGround(const VaulterParams& params, int32_t x, int32_t y, int32_t dir,
                                              int32_t speed) {
  auto fixture = walkerInTheAir(params, x, y);
  fixture->obj->speed = 0;
  fixture->host.script.testPosition = [](int32_t, int32_t) { return 0; };
  fixture->run->Move(fixture->obj);
  fixture->host.script.testPosition = [](int32_t, int32_t) { return 1; };
  fixture->host.script.approach = [](int32_t, int32_t, int32_t, int32_t, int32_t*, int32_t*) { return 0; };
  fixture->obj->x = x;
  fixture->obj->y = y;
  fixture->obj->dir = dir;
  fixture->obj->speed = speed;
  return fixture;
}

TEST(VaulterBadInput, GravityBeyondTheSignedRangeFallsAtTheCapAndReadsAsTheLowestInteger) {
  auto walker = walkerInTheAir({.walkSpeed = 0, .gravity = kAllOnes}, 100, 100);
  EXPECT_EQ(walker->run->GetGravity(walker->obj), kMin) << "4294967295 is read unsigned, and does not fit";
  walker->run->Move(walker->obj);
  EXPECT_EQ(walker->obj->y, 115);
  EXPECT_EQ(walker->obj->anim, 8);

  walker->run->SetGravity(walker->obj, kMin);
  EXPECT_EQ(walker->run->GetGravity(walker->obj), kMin);
  walker->run->Move(walker->obj);
  EXPECT_EQ(walker->obj->y, 100 + 15 - 21474821) << "150 - 214748364.8, a tenth of it up";
}

TEST(VaulterBadInput, HighestJumpPowerRisesOffTheTopOfTheRange) {
  auto walker = walkerInTheAir({.walkSpeed = 0, .jumpPower = kAllOnes}, 100, 100);
  walker->run->Start(walker->obj);
  std::vector<int32_t> heights;
  for (int frame = 0; frame < 6; ++frame) {
    walker->run->Move(walker->obj);
    heights.push_back(walker->obj->y);
  }
  EXPECT_EQ(heights, (std::vector<int32_t>{-429496629, -858993358, -1288490087, -1717986816, -2147483544, kMin}))
      << "a sum below the range gives the lowest integer";
  EXPECT_EQ(walker->movedCalls(),
            (std::vector<std::string>{testAt(100, kMin, 1), "SetAnimation(7)", "MoveObject()", testAt(100, kMax, 1)}))
      << "the point above the lowest row wraps round, as the processor's subtraction does";
}

TEST(VaulterBadInput, HighestDistancesPutTheProbesAtTheLowestInteger) {
  for (int32_t dir : {0, 16}) {
    SCOPED_TRACE(dir);
    auto walker = walkerOnTheGround(
        {.walkSpeed = 0, .checkFlags = 0x1F, .wallDistance = kAllOnes, .holeDistance = kAllOnes}, 100, 200, dir, 0);
    walker->host.script.approach = [](int32_t x1, int32_t, int32_t, int32_t, int32_t* outX, int32_t* outY) {
      *outX = x1;
      *outY = 200;
      return 1;
    };
    const int32_t nearX = dir == 0 ? 101 : 99;
    const std::vector<std::string> calls = walker->movedCalls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 3, calls.end()),
              (std::vector<std::string>{testAt(nearX, 200, 1), testAt(kMin, 200, 1), testAt(nearX, 200, 1),
                                        testAt(kMin, 200, 1), testAt(kMin, 210, 1), testAt(kMin, 220, 1),
                                        testAt(kMin, 210, 1), testAt(kMin, 220, 1), testAt(100, 199, 1)}))
        << "4294967295 pixels ahead is beyond the range in both directions";
  }
}

TEST(VaulterBadInput, HighestDistancesUphillAndWithAWallFound) {
  auto walker = walkerOnTheGround(
      {.walkSpeed = 0, .checkFlags = 0x05, .wallDistance = kAllOnes, .holeDistance = kAllOnes}, 99, 202, 0, 8);
  walker->host.script.testPosition = [](int32_t x, int32_t) { return x == kMin ? 0 : 1; };
  walker->host.script.approach = [](int32_t x1, int32_t, int32_t x2, int32_t, int32_t* outX, int32_t* outY) {
    *outX = x1 == x2 ? x1 : kMin;
    *outY = 200;
    return 1;
  };
  const std::vector<std::string> calls = walker->movedCalls();
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 3, calls.end()),
            (std::vector<std::string>{testAt(101, 196, 1), testAt(kMin, kMin, 0),
                                      "Approach(-2147483648, -2147483648, 100, 200, 0, 1) -> 1 (-2147483648, 200)",
                                      testAt(kMin, 190, 0), testAt(101, 196, 1), testAt(100, 199, 1)}))
      << "uphill the far probe's height is beyond the range as well; one pixel past the lowest x stays there";
}

TEST(VaulterBadInput, SpeedsAtTheEndsOfTheRange) {
  struct Case {
    int32_t speed, dir;
    int32_t xAfter;
    const char* approach;
  } cases[] = {
      // reach 206488816 ahead and 184689216 up and down, in single precision
      {kMax, 0, 268435555, "Approach(474924352, 184689418, 474924352, -184689019, 0, 1) -> 1 (474924352, 200)"},
      {kMin, 16, 268435556, "Approach(474924352, 184689418, 474924352, -184689019, 0, 1) -> 1 (474924352, 200)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    auto walker = walkerOnTheGround({.walkSpeed = 0}, 100, 200, c.dir, c.speed);
    walker->host.script.approach = [](int32_t x1, int32_t, int32_t, int32_t, int32_t* outX, int32_t* outY) {
      *outX = x1;
      *outY = 200;
      return 1;
    };
    const std::vector<std::string> calls = walker->movedCalls();
    EXPECT_EQ(walker->obj->x, c.xAfter);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[2], c.approach);
  }
}

TEST(VaulterBadInput, PositionsNearTheLimits) {
  // Near the top of the range the point two pixels below does not fit, nor the start of the ground segment.
  auto low = walkerOnTheGround({}, 100, kMax - 1, 0, 0);
  EXPECT_EQ(low->movedCalls(),
            (std::vector<std::string>{"SetAnimation(1)", "MoveObject()",
                                      "Approach(100, -2147483648, 100, 2147483643, 0, 1) -> 0", testAt(100, kMin, 1)}));
  // One pixel ahead of the highest x does not fit either; far from zero single precision loses the pixel.
  struct Case {
    int32_t x, dir, nearX;
  } cases[] = {{kMax, 0, kMin}, {kMin, 16, kMin}, {100000000, 0, 100000000}, {-100000000, 16, -100000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    auto walker = walkerOnTheGround({.checkFlags = 0x01, .wallDistance = 0}, c.x, 200, c.dir, 0);
    const std::vector<std::string> calls = walker->movedCalls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[3], testAt(c.nearX, 200, 1));
  }
  // A walker falling at the cap just above the highest row comes out at the lowest one.
  auto falling = walkerInTheAir({.walkSpeed = 0, .gravity = 1500}, 0, kMax - 5);
  falling->run->Move(falling->obj);
  EXPECT_EQ(falling->obj->y, kMin);
}

TEST(VaulterBadInput, DirectionsOutsideTheCircleLookAtTheirOwnColumnAndReverseWrapping) {
  struct Case {
    int32_t dir, reversed;
  } cases[] = {{40, 24}, {-16, 0}, {32, 16}, {kMax, kMin + 15}, {kMin, kMin + 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    auto walker = walkerOnTheGround({.checkFlags = 0x01}, 100, 200, c.dir, 0);
    walker->host.script.testPosition = [](int32_t, int32_t y) { return y > 200 ? 0 : y == 200 || y == 196 ? 0 : 1; };
    walker->host.script.approach = [](int32_t, int32_t, int32_t, int32_t, int32_t* outX, int32_t* outY) {
      *outX = 100;
      *outY = 200;
      return 1;
    };
    const std::vector<std::string> calls = walker->movedCalls();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[3], testAt(100, 200, 0)) << "the near probe on the walker's own column";
    EXPECT_EQ(calls[4], testAt(100, 196, 0));
    EXPECT_EQ(walker->obj->dir, c.reversed);
    EXPECT_EQ(walker->obj->anim, 5);
  }
}

TEST(VaulterBadInput, OddTimerCoefficientsGiveDefinedHeights) {
  const double coefs[] = {1e300, -1e300};
  for (double coef : coefs) {
    SCOPED_TRACE(coef);
    auto walker = walkerInTheAir({.walkSpeed = 0, .checkFlags = 0x1F}, 100, 100);
    walker->host.setTimerBased(true, coef);
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_EQ(walker->run->Move(walker->obj), 1);
      EXPECT_EQ(walker->obj->y, kMin);
    }
  }
}

}  // namespace
