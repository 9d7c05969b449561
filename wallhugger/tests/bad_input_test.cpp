// The Wallhugger given values no editor offers: any direction, rotation sense, speed and timer coefficient. The
// native build runs these under UndefinedBehaviorSanitizer, which stops the run at the first undefined operation.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "params.h"
#include "run_fixture.h"

namespace {

constexpr uint32_t kEveryDirection = 0xFFFFFFFF;

// A host that keeps the object where it stands, so that every probe can be held against the object's pixel
// whatever speed it is given, and whose scenery answers blocked and free in turn.
class StillHost {
 public:
  StillHost(int32_t rotation, int32_t dir) : fixture_("Wallhugger", ObjectSetup{100, 50}) {
    WallhuggerParams params;
    params.initDirMask = params.wallTurnMask = params.skyTurnMask = kEveryDirection;
    params.rotateDir = rotation;
    loadWords(*fixture_.definition, params.words());
    fixture_.host.runHeader().moveObject = [](HostObject*) {};
    fixture_.host.script.dirFromMask = [dir](uint32_t) { return dir; };
    fixture_.host.script.approach = [](int32_t, int32_t, int32_t, int32_t, int32_t*, int32_t*) { return 1; };
    fixture_.host.script.testPosition = [this](int32_t, int32_t) { return answers_++ % 3 == 0 ? 0 : 1; };
    fixture_.init();
  }

  // One frame: it reports a step, keeps to the call budget and probes only its own pixel or a neighbour of it,
  // or, where the probe's arithmetic leaves the int32 range or meets NaN, INT32_MIN as the processor's conversion
  // gives it.
  void frame(bool int32MinAllowed = false) {
    const int32_t own[2] = {fixture_.obj->x, fixture_.obj->y};
    int tests = 0, approaches = 0;
    for (const HostCall& call : fixture_.callsDuring([&] { EXPECT_EQ(fixture_.run->Move(fixture_.obj), 1); })) {
      approaches += call.service == HostService::Approach;
      if (call.service != HostService::TestPosition) continue;
      ++tests;
      for (int axis = 0; axis < 2; ++axis) {
        const int64_t distance = std::llabs(int64_t{call.args[axis]} - own[axis]);
        EXPECT_TRUE(distance <= 1 || (int32MinAllowed && call.args[axis] == INT32_MIN)) << describe(call);
      }
    }
    EXPECT_GE(tests, 1);
    EXPECT_LE(tests, 2);
    EXPECT_LE(approaches, 1);
  }

  RunFixture& fixture() { return fixture_; }
  CRunMvt& run() { return *fixture_.run; }
  HostObject* obj() { return fixture_.obj; }

 private:
  RunFixture fixture_;
  int answers_ = 0;
};

const int32_t kDirections[] = {INT32_MIN, INT32_MIN + 1, -1000, -33, -8, -1, 0, 7, 24, 31, 32, 40, 1000, 75416,
                               INT32_MAX - 15, INT32_MAX};
const int32_t kRotations[] = {INT32_MIN, -16, -1, 0, 1, 16, 17, 31, 32, 48, INT32_MAX};
const int32_t kSpeeds[] = {INT32_MIN, -8, 0, 8, 100, INT32_MAX};

TEST(WallhuggerBadInput, AnyDirectionRotationAndSpeedProbesANeighbourWithinTheBudget) {
  for (int32_t dir : kDirections) {
    for (int32_t rotation : kRotations) {
      for (int32_t speed : kSpeeds) {
        SCOPED_TRACE(testing::Message() << "dir " << dir << ", rotation " << rotation << ", speed " << speed);
        StillHost still(rotation, dir);
        still.run().SetSpeed(still.obj(), speed);
        for (int frame = 0; frame < 4; ++frame) still.frame();
        still.run().Reverse(still.obj());
        still.frame();
        still.run().Bounce(still.obj(), 1);
        still.frame();
        still.run().Bounce(still.obj(), 0);
        still.run().SetDirection(still.obj(), dir);
        still.frame();
      }
    }
  }
}

TEST(WallhuggerBadInput, TimerCoefficientsOfAnySizeOrSign) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double coef;
    bool ownPixel;  // the product is 0, or too small for a single-precision float
  } cases[] = {{0.0, true},        {-0.0, true},         {1e-310, true},  {1e-50, true},      {-1.0, false},
               {1e300, false},     {-1e300, false},      {kInf, false},   {-kInf, false},
               {std::numeric_limits<double>::max(), false}};
  for (const Case& c : cases) {
    for (int32_t dir : {0, 8, 13, 24, 40, INT32_MAX}) {
      SCOPED_TRACE(testing::Message() << "coef " << c.coef << ", dir " << dir);
      StillHost still(0, dir);
      still.fixture().host.setTimerBased(true, c.coef);
      for (int frame = 0; frame < 3; ++frame) {
        still.frame();
        if (!c.ownPixel) continue;
        for (const HostCall& call : still.fixture().host.calls()) {
          if (call.service != HostService::TestPosition) continue;
          EXPECT_EQ(call.args[0], 100) << describe(call);
          EXPECT_EQ(call.args[1], 50) << describe(call);
        }
      }
    }
  }
}

TEST(WallhuggerBadInput, NanTimerCoefficientProbesWhereTheProcessorPutsNan) {
  for (int32_t dir : {0, 8, 13, 24, 40, INT32_MAX}) {
    SCOPED_TRACE(testing::Message() << "dir " << dir);
    StillHost still(0, dir);
    still.fixture().host.setTimerBased(true, std::numeric_limits<double>::quiet_NaN());
    for (int frame = 0; frame < 3; ++frame) still.frame(true);
  }
}

// Single-precision positions cannot hold these exactly; a probe beyond int32 comes back as INT32_MIN.
TEST(WallhuggerBadInput, ExtremePositionsAreProbedWithoutOverflow) {
  for (int32_t at : {INT32_MIN, INT32_MIN + 1, INT32_MAX - 1, INT32_MAX}) {
    for (int32_t dir : {0, 4, 8, 16, 24}) {
      SCOPED_TRACE(testing::Message() << "at " << at << ", dir " << dir);
      StillHost still(0, dir);
      still.obj()->x = at;
      still.obj()->y = at;
      for (int frame = 0; frame < 3; ++frame) still.frame(true);
    }
  }
}

TEST(WallhuggerBadInput, WithoutADefinitionNothingMoves) {
  RunFixture fixture("Wallhugger", ObjectSetup{.x = 100, .y = 50, .dir = 3, .speed = 8});
  fixture.run->Init(nullptr, fixture.obj);
  EXPECT_TRUE(fixture.callsDuring([&] { EXPECT_EQ(fixture.run->Move(fixture.obj), 0); }).empty());
  EXPECT_EQ(fixture.obj->dir, 3);
  EXPECT_EQ(fixture.obj->speed, 8);
}

}  // namespace
