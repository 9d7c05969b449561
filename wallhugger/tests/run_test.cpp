// The Wallhugger at run time against a host whose answers each test scripts: its probes, its turns, and what the
// game's actions do to it. The simulated host moves an object speed / 8 pixels a frame, so the default speed of 8
// steps one pixel along the axis directions; the positions below count on that.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "host_call_text.h"
#include "params.h"
#include "run_fixture.h"
#include "run_state_field.h"
#include "../description.h"

namespace {

using Texts = std::vector<std::string>;

struct Pixel {
  int32_t x, y;
  Pixel operator+(Pixel other) const { return {x + other.x, y + other.y}; }
  bool operator==(Pixel other) const { return x == other.x && y == other.y; }
};

std::ostream& operator<<(std::ostream& out, Pixel p) { return out << "(" << p.x << ", " << p.y << ")"; }

// One frame's motion along an axis direction at speed 8 in the simulated host.
Pixel stepAlong(int32_t dir) {
  switch (dir & 31) {
    case 0: return {1, 0};
    case 8: return {0, -1};
    case 16: return {-1, 0};
    default: return {0, 1};
  }
}

std::string testText(Pixel p, int32_t answer) { return testAt(p.x, p.y, answer); }

// Approach from the probe to the object; outs shows what the outs held when it returned.
std::string approachText(Pixel from, Pixel to, int32_t answer, Pixel outs) {
  return ::approachText(from.x, from.y, to.x, to.y, answer, outs.x, outs.y);
}

Texts frameCalls(std::initializer_list<std::string> probes) {
  Texts calls{"SetAnimation(1)", "MoveObject()"};
  calls.insert(calls.end(), probes);
  return calls;
}

// No operation of the host's interface reports attached or rotation, so the tests that need them read them where
// the crawler's description says they are.
struct CrawlerState {
  int32_t attached;
  int32_t rotation;
};

CrawlerState stateOf(const CRunMvt& run) {
  const MovementDescription& crawler = wallhugger::movement::kDescription;
  return {static_cast<int32_t>(readStateField(&run, crawler, "attached")),
          static_cast<int32_t>(readStateField(&run, crawler, "rotation"))};
}

class Wallhugger : public testing::Test {
 protected:
  // A one-pixel crawler at (100, 50) that the host starts in direction dir.
  void start(int32_t rotation, int32_t dir, WallhuggerParams params = {}) {
    params.rotateDir = rotation;
    fixture = std::make_unique<RunFixture>("Wallhugger", ObjectSetup{100, 50});
    loadWords(*fixture->definition, params.words());
    fixture->host.script.dirFromMask = [dir](uint32_t) { return dir; };
    fixture->host.script.approach = [](int32_t, int32_t, int32_t, int32_t, int32_t*, int32_t*) { return 1; };
    fixture->init();
    obj = fixture->obj;
  }
  CRunMvt& run() { return *fixture->run; }
  SimulatedHost& host() { return fixture->host; }
  Pixel position() const { return {obj->x, obj->y}; }

  void blockEverything() { host().script.testPosition = [](int32_t, int32_t) { return 0; }; }
  void freeEverywhere() { host().script.testPosition = [](int32_t, int32_t) { return 1; }; }
  void blockOnly(Pixel p) {
    host().script.testPosition = [p](int32_t x, int32_t y) { return x == p.x && y == p.y ? 0 : 1; };
  }

  // The first wall turn attaches it; then it heads dir again, the way free.
  void attachHeading(int32_t dir) {
    blockEverything();
    run().Move(obj);
    ASSERT_EQ(stateOf(run()).attached, 1);
    run().SetDirection(obj, dir);
    freeEverywhere();
  }

  std::unique_ptr<RunFixture> fixture;
  HostObject* obj = nullptr;
};

TEST_F(Wallhugger, InitTakesTheHostsDirectionTheSpeedAndTheRotationAndStartsFree) {
  WallhuggerParams params;
  params.crawlSpeed = 12;
  params.initDirMask = 0x00010100;
  start(16, 35, params);
  EXPECT_EQ(fixture->callTextsDuring([&] { run().Init(fixture->definition.get(), obj); }),
            Texts{"DirFromMask(0x00010100) -> 35"});
  EXPECT_EQ(obj->dir, 35) << "stored as the host gives it";
  EXPECT_EQ(obj->speed, 12);
  EXPECT_EQ(stateOf(run()).rotation, 16);
  EXPECT_EQ(stateOf(run()).attached, 0);
}

TEST_F(Wallhugger, InitAgainFreesAnAttachedCrawler) {
  start(0, 0);
  attachHeading(0);
  run().Init(fixture->definition.get(), obj);
  EXPECT_EQ(stateOf(run()).attached, 0);
  const Pixel next = position() + stepAlong(0);
  EXPECT_EQ(fixture->movedCalls(), frameCalls({testText(next + Pixel{1, 0}, 1)})) << "a free crawler never probes the side";
}

struct AxisRow {
  int32_t rotation, dir;
  Pixel ahead;
  int32_t wallTurn;
  Pixel side;
  int32_t skyTurn;
};

TEST_F(Wallhugger, AxisDirectionsProbeAndTurnAsTheirTableSays) {
  const AxisRow rows[] = {
      {0, 0, {1, 0}, 8, {-1, 1}, 24},   {0, 8, {0, -1}, 16, {1, 0}, 0},    {0, 16, {-1, 0}, 24, {0, -1}, 8},
      {0, 24, {0, 1}, 0, {-1, 0}, 16},  {16, 0, {1, 0}, 24, {0, -1}, 8},   {16, 8, {0, -1}, 0, {-1, 0}, 16},
      {16, 16, {-1, 0}, 8, {0, 1}, 24}, {16, 24, {0, 1}, 16, {1, -1}, 0},
  };
  for (const AxisRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "rotation " << row.rotation << ", dir " << row.dir);
    start(row.rotation, row.dir);
    const Pixel entry = position();
    const Pixel moved = entry + stepAlong(row.dir);

    // Free and blocked ahead: one probe, then the wall turn; the outs hold the entry position when Approach runs.
    blockEverything();
    EXPECT_EQ(fixture->movedCalls(),
              frameCalls({testText(moved + row.ahead, 0), approachText(moved + row.ahead, moved, 1, entry)}));
    EXPECT_EQ(obj->dir, row.wallTurn);
    EXPECT_EQ(position(), moved) << "Approach found a free place, so the position stays";
    EXPECT_EQ(stateOf(run()).attached, 1);

    // Attached and heading the row's direction, the way free: the side probe, and the sky turn when it is open.
    run().SetDirection(obj, row.dir);
    freeEverywhere();
    const Pixel second = moved + stepAlong(row.dir);
    EXPECT_EQ(fixture->movedCalls(), frameCalls({testText(second + row.ahead, 1), testText(second + row.side, 1)}));
    EXPECT_EQ(obj->dir, row.skyTurn);

    // With the surface still beside it, it holds its direction.
    run().SetDirection(obj, row.dir);
    const Pixel third = second + stepAlong(row.dir);
    blockOnly(third + row.side);
    EXPECT_EQ(fixture->movedCalls(), frameCalls({testText(third + row.ahead, 1), testText(third + row.side, 0)}));
    EXPECT_EQ(obj->dir, row.dir);
  }
}

TEST_F(Wallhugger, DirectionFortyUsesBitEightAndTheUncorrectedAngleFourHundredFifty) {
  start(0, 40);
  ASSERT_EQ(obj->dir, 40);
  blockEverything();
  // The simulated host moves along 40 mod 32 = 8: one pixel up. The probe is diagonal, as 450 is not corrected.
  EXPECT_EQ(fixture->movedCalls(), frameCalls({testText({101, 48}, 0), approachText({101, 48}, {100, 49}, 1,
                                                                                    {100, 50})}));
  EXPECT_EQ(obj->dir, 16);

  WallhuggerParams withoutEight;
  withoutEight.wallTurnMask = 0x01010001;
  start(0, 40, withoutEight);
  blockEverything();
  EXPECT_EQ(fixture->movedCalls(), frameCalls({testText({101, 48}, 0)})) << "no wall turn outside the set";
  EXPECT_EQ(obj->dir, 40);
}

// A turn brings the angle back by one full turn at most, then the direction by 32 at most.
TEST_F(Wallhugger, TurnsFromDirectionsOutsideATurnComeBackOnce) {
  struct Case {
    int32_t rotation, dir, wallTurn, skyTurn;
  } cases[] = {{0, -8, 0, 16},  {0, -40, 0, 16}, {0, -72, 0, -16}, {0, 40, 16, 0},
               {0, 56, 0, 16},  {0, 72, 16, 0},  {0, 100, 44, 28}, {16, -8, 16, 0}};
  WallhuggerParams everyDirection;
  everyDirection.wallTurnMask = everyDirection.skyTurnMask = 0xFFFFFFFF;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << ", dir " << c.dir);
    start(c.rotation, 0, everyDirection);
    attachHeading(c.dir);
    blockEverything();
    run().Move(obj);
    EXPECT_EQ(obj->dir, c.wallTurn);
    run().SetDirection(obj, c.dir);
    freeEverywhere();
    run().Move(obj);
    EXPECT_EQ(obj->dir, c.skyTurn);
  }
}

TEST_F(Wallhugger, FarDirectionsProbeWhereTheDegreeToRadianFactorPutsThem) {
  // 75416 x 11.25 = 848430 degrees, an odd multiple of 90 that is not corrected. Its cosine is about -0.00049 with
  // the factor 3.1415926535 / 180 and +0.00049 with the exact pi / 180, so the factor decides the side of the probe.
  start(0, 0);
  run().SetDirection(obj, 75416);
  freeEverywhere();
  // The simulated host moves it along 75416 mod 32 = 24: one pixel down.
  EXPECT_EQ(fixture->movedCalls(), frameCalls({testText({99, 52}, 1)}));
}

TEST_F(Wallhugger, AtSpeedZeroAnAttachedCrawlerSpinsOnTheSpot) {
  start(0, 0);
  attachHeading(0);
  run().Stop(obj, 0);
  ASSERT_EQ(obj->speed, 0);
  const Pixel here = position();
  for (int32_t expected : {24, 16, 8, 0, 24}) {
    EXPECT_EQ(fixture->movedCalls(), frameCalls({testText(here, 1), testText(here, 1)}))
        << "both probes test its own position";
    EXPECT_EQ(obj->dir, expected);
    EXPECT_EQ(position(), here);
  }
}

// In the open an attached crawler turns round a corner whenever the side is open. At a whole number of pixels a
// frame that is every frame, whatever speeds the game sets in between; slower or at uneven steps, only once the host
// has moved it on from where it last turned, never twice on one pixel.
TEST_F(Wallhugger, InTheOpenItTurnsEveryFrameAtWholePixelsAndNeverTwiceOnOnePixel) {
  struct Case {
    std::optional<double> timerCoef;
    std::vector<int32_t> speeds;  // set in turn, forty frames each
    bool everyFrame;
  } cases[] = {
      {std::nullopt, {8}, true},        {std::nullopt, {16, 8, 24, 8}, true}, {2.0, {8, 16}, true},
      {3.0, {8}, true},                 {0.0, {8}, true},                     {std::nullopt, {0}, true},
      {0.5, {8}, false},                {0.1, {8}, false},                    {std::nullopt, {12, 4, 1}, false},
      {1.5, {8}, false},                {0.75, {16, 8}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "coefficient " << c.timerCoef.value_or(-1) << ", speeds "
                                    << testing::PrintToString(c.speeds));
    start(0, 0);
    if (c.timerCoef) host().setTimerBased(true, *c.timerCoef);
    attachHeading(0);
    int turns = 0, frames = 0;
    std::optional<Pixel> lastTurn;
    for (const int32_t speed : c.speeds) {
      run().SetSpeed(obj, speed);
      for (int frame = 0; frame < 40; ++frame, ++frames) {
        const int32_t before = obj->dir;
        run().Move(obj);
        const bool turned = obj->dir != before;
        turns += turned;
        if (c.everyFrame) {
          EXPECT_TRUE(turned) << "frame " << frames;
        } else if (turned) {
          EXPECT_FALSE(lastTurn && *lastTurn == position())
              << "turned again on " << position() << " in frame " << frames;
          lastTurn = position();
        }
      }
    }
    EXPECT_GE(turns, 3) << "it keeps turning";
  }
}

TEST_F(Wallhugger, WallTurnFallsBackToTheOutsOnlyWhenApproachFindsNothing) {
  struct Case {
    int32_t answer;
    bool hostWrites;
    Pixel end;
  } cases[] = {
      {1, false, {101, 50}},  // where MoveObject put it
      {1, true, {101, 50}},
      {0, false, {100, 50}},  // back to where the frame began
      {0, true, {7, 9}},      // where the host said
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "answer " << c.answer << ", host writes " << c.hostWrites);
    start(0, 0);
    blockEverything();
    host().script.approach = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* outX, int32_t* outY) {
      EXPECT_EQ((std::vector<int32_t>{x1, y1, x2, y2, *outX, *outY}), (std::vector<int32_t>{102, 50, 101, 50, 100, 50}));
      if (c.hostWrites) *outX = 7, *outY = 9;
      return c.answer;
    };
    EXPECT_EQ(run().Move(obj), 1);
    EXPECT_EQ(position(), c.end);
    EXPECT_EQ(obj->dir, 8) << "it turns whatever Approach answers";
    EXPECT_EQ(stateOf(run()).attached, 1);
  }
}

TEST_F(Wallhugger, BlockedOutsideTheWallTurnSetStillProbesTheSideWhenAttached) {
  start(0, 0);
  attachHeading(0);
  CPropDataValue noWallTurns(16, std::vector<uint32_t>{0, 0x01010100, 4, 0}.data());
  fixture->definition->SetPropertyValue(nullptr, PropIdBase + 3, &noWallTurns);
  blockEverything();
  const Pixel moved = position() + stepAlong(0);
  EXPECT_EQ(fixture->movedCalls(), frameCalls({testText(moved + Pixel{1, 0}, 0), testText(moved + Pixel{-1, 1}, 0)}))
      << "the turn sets are read every frame: no Approach, no turn";
  EXPECT_EQ(obj->dir, 0);

  const Pixel next = position() + stepAlong(0);
  host().script.testPosition = [next](int32_t x, int32_t y) { return x == next.x - 1 && y == next.y + 1; };
  fixture->movedCalls();
  EXPECT_EQ(obj->dir, 24) << "blocked ahead, the open side still makes the sky turn";
}

TEST_F(Wallhugger, RotationSenseActsOnlyThroughInit) {
  start(0, 0);
  CPropDataValue mirrored(16, std::vector<uint32_t>{16, 0, 2, 0}.data());
  fixture->definition->SetPropertyValue(nullptr, PropIdBase + 2, &mirrored);
  blockEverything();
  run().Move(obj);
  EXPECT_EQ(obj->dir, 8) << "still the sense Init copied";
  run().Init(fixture->definition.get(), obj);
  run().Move(obj);
  EXPECT_EQ(obj->dir, 24);
}

TEST_F(Wallhugger, DefaultRotationHoldsItsDirection) {
  fixture = std::make_unique<RunFixture>("Wallhugger", ObjectSetup{100, 50});
  fixture->host.script.dirFromMask = [](uint32_t) { return 0; };
  fixture->host.script.approach = [](int32_t, int32_t, int32_t, int32_t, int32_t*, int32_t*) { return 1; };
  fixture->init();  // the defaults: rotateDir 1
  obj = fixture->obj;
  blockEverything();
  EXPECT_EQ(fixture->movedCalls(), frameCalls({testText({102, 50}, 0), approachText({102, 50}, {101, 50}, 1, {100, 50})}));
  EXPECT_EQ(obj->dir, 0);
  EXPECT_EQ(stateOf(run()).attached, 1);

  freeEverywhere();
  EXPECT_EQ(fixture->movedCalls(), frameCalls({testText({103, 50}, 1), testText({103, 50}, 1)}))
      << "the side probe repeats the ahead probe";
  EXPECT_EQ(obj->dir, 0);

  run().Reverse(obj);
  EXPECT_EQ(stateOf(run()).rotation, 17);
  blockEverything();
  run().Move(obj);
  EXPECT_EQ(obj->dir, 16) << "rotation 17 holds its direction as well";
}

TEST_F(Wallhugger, ReverseSwapsTheRotationSoTheSameSurfaceIsFollowedBack) {
  start(0, 0);
  attachHeading(0);
  run().Reverse(obj);
  EXPECT_EQ(obj->dir, 16);
  EXPECT_EQ(stateOf(run()).rotation, 16);
  const Pixel moved = position() + stepAlong(16);
  EXPECT_EQ(fixture->movedCalls(), frameCalls({testText(moved + Pixel{-1, 0}, 1), testText(moved + Pixel{0, 1}, 1)}))
      << "the side probe still looks down, where the surface was";

  start(0, 0);
  attachHeading(0);
  run().Reverse(obj);
  run().Reverse(obj);
  EXPECT_EQ(obj->dir, 0);
  EXPECT_EQ(stateOf(run()).rotation, 0);
  EXPECT_EQ(stateOf(run()).attached, 1);
}

TEST_F(Wallhugger, ReversedRotationWrapsUnlessTheSumIsADirection) {
  struct Case {
    int32_t rotation, reversed;
  } cases[] = {{0, 16},   {16, 0},  {1, 17},   {17, 1},
               {31, 15},  {15, 31}, {40, 24},  {-16, 0},
               {-17, -33}, {-20, -36}, {INT32_MAX, INT32_MAX - 16}, {INT32_MIN, INT32_MAX - 15}};
  for (const Case& c : cases) {
    start(c.rotation, 3);
    run().Reverse(obj);
    EXPECT_EQ(stateOf(run()).rotation, c.reversed) << c.rotation;
    EXPECT_EQ(obj->dir, 19);
  }
}

TEST_F(Wallhugger, BounceWithoutBackOutTurnsRoundAndLooksAwayFromTheSurface) {
  start(0, 0);
  attachHeading(0);
  const Pixel here = position();
  EXPECT_TRUE(fixture->callsDuring([&] { run().Bounce(obj, 0); }).empty());
  EXPECT_EQ(obj->dir, 16);
  EXPECT_EQ(position(), here);
  EXPECT_EQ(stateOf(run()).rotation, 0);
  EXPECT_EQ(stateOf(run()).attached, 1);
  const Pixel moved = here + stepAlong(16);
  EXPECT_EQ(fixture->movedCalls(), frameCalls({testText(moved + Pixel{-1, 0}, 1), testText(moved + Pixel{0, -1}, 1)}));
}

TEST_F(Wallhugger, BounceWithBackOutMovesBackAndKeepsToTheSurface) {
  struct Case {
    int32_t answer;
    bool hostWrites;
    Pixel end;
  } cases[] = {{1, true, {93, 44}}, {0, true, {93, 44}}, {0, false, {101, 50}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "answer " << c.answer << ", host writes " << c.hostWrites);
    start(0, 0);
    attachHeading(0);
    obj->prevX = 90, obj->prevY = 40;
    host().script.approach = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* outX, int32_t* outY) {
      EXPECT_EQ((std::vector<int32_t>{x1, y1, x2, y2}), (std::vector<int32_t>{101, 50, 90, 40}));
      if (c.hostWrites) *outX = 93, *outY = 44;
      return c.answer;
    };
    run().Bounce(obj, 1);
    EXPECT_EQ(position(), c.end) << "the outs, which start at the object's own position";
    EXPECT_EQ(obj->dir, 16);
    EXPECT_EQ(stateOf(run()).rotation, 16);
    EXPECT_EQ(obj->speed, 8);
  }
  const Pixel moved = position() + stepAlong(16);
  EXPECT_EQ(fixture->movedCalls(), frameCalls({testText(moved + Pixel{-1, 0}, 1), testText(moved + Pixel{0, 1}, 1)}))
      << "the side probe still looks down";
}

// The probe components are reduced to their signs, so only the sign of speed x timerCoef shows in the probe.
TEST_F(Wallhugger, TimerCoefficientScalesTheProbeOnlyUnderTimerBasedMovement) {
  struct Case {
    bool timerBased;
    double coef;
    int32_t speed;
    int32_t offset;  // of the probe from the position MoveObject gave
  } cases[] = {{false, 0.0, 8, 1},  {false, -3.0, 8, 1}, {true, 1.0, 8, 1},   {true, 0.25, 8, 1}, {true, 3.0, 8, 1},
               {true, 0.0, 8, 0},   {true, -2.0, 8, -1}, {true, -2.0, -8, 1}, {false, 1.0, -8, -1},
               {false, 1.0, 800, 1}, {false, 1.0, 1, 1},  {false, 1.0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "timer " << c.timerBased << ", coef " << c.coef << ", speed " << c.speed);
    start(0, 0);
    host().setTimerBased(c.timerBased, c.coef);
    run().SetSpeed(obj, c.speed);
    freeEverywhere();
    const Texts calls = fixture->movedCalls();
    EXPECT_EQ(calls, frameCalls({testText(position() + Pixel{c.offset, 0}, 1)}));
  }
}

}  // namespace
