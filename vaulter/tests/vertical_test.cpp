// The Vaulter's vertical motion: falling, jumping, landing, walking off an edge and meeting a ceiling, pinned to the
// pixel through the host calls each frame makes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host_call_text.h"
#include "params.h"
#include "run_fixture.h"
#include "run_state_field.h"
#include "../description.h"

namespace {

// The walker's own state. The host reaches the run object only through its operations, and nothing the walker
// does shows its vertical speed to the pixel, so the tests read the fields where the walker keeps them.
struct WalkerState {
  // Hundredths of a pixel per frame squared, positive downwards: each normal frame adds a tenth of
  // it to vSpeed, so gravity 12 adds 1.2.
  double curGravity;
  // Tenths of a pixel a frame, negative while rising. A speed of 10.8 moves the walker 1.08 pixels
  // before the height is cut to a whole pixel.
  double vSpeed;
  int32_t state;
};

// Looks the fields up by name in the walker's description and returns a copy, so a test has to
// call it again after each operation it wants to observe. The state is read as a number like the
// other two and cast back.
WalkerState stateOf(const CRunMvt& run) {
  const MovementDescription& walker = vaulter::movement::kDescription;
  return {readStateField(&run, walker, "curGravity"), readStateField(&run, walker, "vSpeed"),
          static_cast<int32_t>(readStateField(&run, walker, "state"))};
}

// The state alone does not tell which way the walker moves: a jump that meets a ceiling goes down
// again and is still kJumping. The sign of vSpeed tells.
constexpr int32_t kFalling = 0, kOnGround = 1, kJumping = 2;

// A 1 x 1 walker in dir 0 at speed 0, so that the host's move leaves it in place, over a floor whose top row is 201.
class VaulterVertical : public testing::Test {
 protected:
  static CollisionMap floorFrom201() {
    CollisionMap map(400, 300);
    // 99 rows from 201 reach the bottom of the 300-row map, so there is no free space underneath
    // the floor.
    map.fill(0, 201, 400, 99);
    return map;
  }
  // Builds a new host, object and map on each call, so a test can call it again for a fresh case;
  // scenery, scripts, gates and timer settings have to be applied afterwards. Parameters passed in
  // replace the default argument as a whole, so a caller has to repeat walkSpeed = 0 or the walker
  // gets speed 8.
  void start(const VaulterParams& params = {.walkSpeed = 0}, int32_t y = 100) {
    fixture = std::make_unique<RunFixture>("Vaulter", ObjectSetup{100, y}, floorFrom201());
    loadVaulterParams(*fixture->definition, params);
    // The parameters have to be loaded by now, because init copies speed and gravity from them.
    fixture->init();
  }
  // Placed one pixel into the floor, the walker lands at once and the host puts it on the floor at y 200.
  void standOnFloor(const VaulterParams& params = {.walkSpeed = 0}) {
    start(params, 201);
    // One frame of gravity 12 gives 201.12, cut to 201, which is inside the floor, so the step
    // counts as a landing. It leaves vSpeed at 1.2, not at 0.
    fixture->run->Move(obj());
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_EQ(stateOf(run()).state, kOnGround);
    ASSERT_EQ(obj()->y, 200);
  }
  std::vector<int32_t> heights(int frames) {
    std::vector<int32_t> seen;
    for (int i = 0; i < frames; ++i) {
      run().Move(obj());
      seen.push_back(obj()->y);
    }
    return seen;
  }
  HostObject* obj() { return fixture->obj; }
  CRunMvt& run() { return *fixture->run; }
  std::unique_ptr<RunFixture> fixture;
};

TEST_F(VaulterVertical, InitStartsFallingWithTheParameters) {
  // Direction 3 and speed 99 differ from what init should store, so a value left untouched would
  // show. The fixture is built by hand because the direction script has to be in place before init
  // asks the host.
  fixture = std::make_unique<RunFixture>("Vaulter", ObjectSetup{.x = 10, .y = 20, .dir = 3, .speed = 99, .anim = 6});
  loadVaulterParams(*fixture->definition, {.walkSpeed = 37, .gravity = 25, .initDirMask = 0x00F00000,
                                           .checkFlags = 0x1F, .wallDistance = 1, .holeDistance = 2, .jumpPower = 3});
  fixture->host.script.dirFromMask = [](uint32_t) { return 44; };
  EXPECT_EQ(fixture->callTextsDuring([&] { fixture->init(); }),
            std::vector<std::string>{"DirFromMask(0x00F00000) -> 44"});
  EXPECT_EQ(obj()->speed, 37);
  EXPECT_EQ(obj()->dir, 44) << "stored as the host returns it";
  EXPECT_EQ(obj()->anim, 6) << "left as the host has it";
  const WalkerState seen = stateOf(run());
  EXPECT_EQ(seen.state, kFalling);
  EXPECT_EQ(seen.vSpeed, 0.0);
  EXPECT_EQ(seen.curGravity, 25.0);
  EXPECT_EQ(run().GetGravity(obj()), 25);
}

// The fixture is created without init. Start would otherwise set animation 7, so the animation
// still being 0 shows that it returned early too.
TEST_F(VaulterVertical, BeforeInitMoveDoesNothing) {
  fixture = std::make_unique<RunFixture>("Vaulter", ObjectSetup{10, 20});
  const std::vector<HostCall>& calls = fixture->callsDuring([&] {
    EXPECT_EQ(run().Move(obj()), 0);
    run().Start(obj());
  });
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(obj()->y, 20);
  EXPECT_EQ(obj()->anim, 0);
}

TEST_F(VaulterVertical, FallFromRestMovesTheFirstPixelInTheNinthFrame) {
  start();
  // After n frames vSpeed is 1.2 * n. The height is cut to a whole pixel each frame and the
  // fraction is lost, so nothing moves until the step reaches a pixel: frame 8 gives 100.96, cut
  // to 100, and frame 9 gives 101.08, cut to 101.
  EXPECT_EQ(heights(9), (std::vector<int32_t>{100, 100, 100, 100, 100, 100, 100, 100, 101}));
  EXPECT_NEAR(stateOf(run()).vSpeed, 10.8, 1e-12);
  // The tenth frame: vSpeed 12 takes 101 to 102.2, cut to 102.
  EXPECT_EQ(fixture->movedCalls(), (std::vector<std::string>{testAt(100, 102, 1), "SetAnimation(0)", "MoveObject()"}))
      << "in the air: the vertical step, the animation and the host's move, and nothing else";
}

TEST_F(VaulterVertical, StartJumpsFourPixelsUpInTheFirstFrame) {
  start();
  obj()->anim = 3;
  run().Start(obj());
  EXPECT_EQ(obj()->anim, 7);
  EXPECT_EQ(stateOf(run()).state, kJumping);
  EXPECT_EQ(stateOf(run()).vSpeed, -32.0);
  // Gravity is added before the step: -32 + 1.2 = -30.8, and 100 - 3.08 = 96.92.
  EXPECT_EQ(fixture->movedCalls(),
            (std::vector<std::string>{testAt(100, 96, 1), "SetAnimation(7)", "MoveObject()", testAt(100, 95, 1)}))
      << "96.92 is cut toward zero; a rising walker looks for a ceiling one pixel above";
  EXPECT_NEAR(stateOf(run()).vSpeed, -30.8, 1e-12);
  EXPECT_EQ(stateOf(run()).state, kJumping);
}

TEST_F(VaulterVertical, FallSpeedIsCappedAtFifteenPixelsAFrame) {
  start();
  // One frame of this gravity gives vSpeed 149, just under the cap, and 100 + 14.9 is cut to 114.
  run().SetGravity(obj(), 1490);
  EXPECT_EQ(heights(1), std::vector<int32_t>{114});
  EXPECT_EQ(stateOf(run()).vSpeed, 149.0);
  run().SetGravity(obj(), 12);
  EXPECT_EQ(heights(3), (std::vector<int32_t>{129, 144, 159}));
  EXPECT_EQ(stateOf(run()).vSpeed, 150.0) << "149 + 1.2 is cut to 150, not kept at 150.2";
}

TEST_F(VaulterVertical, FastFallAnimationBeginsAboveTwenty) {
  struct Case {
    int32_t gravity;
    int32_t anim;
  } cases[] = {{200, 3}, {205, 8}, {-300, 3}};
  // The first frame's vSpeed is a tenth of the gravity: 20 is not yet fast, 20.5 is, and -30 is
  // not, since the sign counts and not the size.
  for (const Case& c : cases) {
    start();
    obj()->anim = 3;
    run().SetGravity(obj(), c.gravity);
    const std::vector<std::string> calls = fixture->movedCalls();
    EXPECT_EQ(obj()->anim, c.anim) << c.gravity;
    // calls[0] is the position test of the vertical step.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[1], "SetAnimation(" + std::to_string(c.anim) + ")") << "the host is shown the new number at once";
  }
}

// From a coefficient of 1 up, it multiplies both the gain in speed and the step. With 1.5 and
// gravity 100, vSpeed becomes 15 and the step 1.5 * 1.5 = 2.25, so y is 102; then vSpeed 30 and a
// step of 4.5 give 106.5, cut to 106.
TEST_F(VaulterVertical, TimerBasedMovementScalesTheGravityAndTheStep) {
  struct Case {
    bool timerBased;
    double timerCoef;
    double vSpeeds[2];
    int32_t heights[2];
  } cases[] = {
      {true, 2.0, {20.0, 40.0}, {104, 112}},
      {true, 1.5, {15.0, 30.0}, {102, 106}},
      {true, 0.5, {0.0, 10.0}, {100, 101}},  // below 1: the normal frame's step, once two frames make one
      {false, 2.0, {10.0, 20.0}, {101, 103}},  // the coefficient counts only while the flag is set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.timerBased << " " << c.timerCoef);
    start();
    fixture->host.setTimerBased(c.timerBased, c.timerCoef);
    run().SetGravity(obj(), 100);
    for (int frame = 0; frame < 2; ++frame) {
      run().Move(obj());
      EXPECT_EQ(stateOf(run()).vSpeed, c.vSpeeds[frame]);
      EXPECT_EQ(obj()->y, c.heights[frame]);
    }
  }
}

// Below a coefficient of 1 the walker's height and vertical speed are those of the normal rate at the same time:
// through a fall from the start, a landing, a jump from the floor and its landing again, compared at every frame
// that ends a whole number of normal frames' time.
TEST_F(VaulterVertical, BelowACoefficientOfOneItRisesAndFallsAsAtTheNormalRateInTheSameTime) {
  struct Sample {
    int32_t y, state;
    double vSpeed;
  };
  constexpr int kNormalFrames = 160, kJumpAfter = 99;  // normal frames' time
  // Plays the same stretch of time at any coefficient. At 0.75 that is 213 frames, with the jump
  // just before frame 133, when 132 * 0.75 = 99 normal frames have passed.
  const auto play = [&](double coef) {
    start({.walkSpeed = 0}, 150);
    fixture->host.setTimerBased(true, coef);
    std::vector<Sample> samples;
    const int frames = static_cast<int>(std::lround(kNormalFrames / coef));
    for (int frame = 1; frame <= frames; ++frame) {
      if (frame == std::lround(kJumpAfter / coef) + 1) run().Start(obj());
      run().Move(obj());
      samples.push_back({obj()->y, stateOf(run()).state, stateOf(run()).vSpeed});
    }
    return samples;
  };
  const std::vector<Sample> normal = play(1.0);
  ASSERT_EQ(normal[60].state, kOnGround) << "it has landed before the jump";
  ASSERT_LT(normal[110].y, 190) << "and jumps";
  ASSERT_EQ(normal.back().state, kOnGround) << "and lands again";
  for (const double coef : {0.75, 0.5, 0.3, 0.25, 0.1}) {
    SCOPED_TRACE(testing::Message() << "coefficient " << coef);
    const std::vector<Sample> slow = play(coef);
    int compared = 0, mismatches = 0;
    for (size_t frame = 1; frame <= slow.size(); ++frame) {
      const double time = frame * coef;
      const long normalFrames = std::lround(time);
      // Skips frames that end between two normal ones; at 0.75 every fourth frame is compared. The
      // tolerance absorbs the rounding in products such as 10 * 0.3. It also skips times that
      // round to 0, which would index before the first sample.
      if (std::fabs(time - normalFrames) > 1e-9) continue;
      ++compared;
      const Sample& seen = slow[frame - 1];
      const Sample& expected = normal[normalFrames - 1];
      // The speeds are compared exactly: a slow run has to take whole normal steps, since adding
      // up scaled fractions would round differently and lose other parts of pixels.
      if (seen.y == expected.y && seen.state == expected.state && seen.vSpeed == expected.vSpeed) continue;
      // Only the first three mismatches are printed; the rest are just counted for the check
      // below.
      if (mismatches++ < 3) {
        ADD_FAILURE() << "frame " << frame << ": y " << seen.y << ", vSpeed " << seen.vSpeed
                      << " where the normal rate has y " << expected.y << ", vSpeed " << expected.vSpeed << " after "
                      << normalFrames << " frames";
      }
    }
    EXPECT_GE(compared, kNormalFrames / 10);
    EXPECT_EQ(mismatches, 0);
  }
}

TEST_F(VaulterVertical, LandingFrameSettlesAndMovesWithoutAnimating) {
  start({.walkSpeed = 0}, 195);
  run().SetGravity(obj(), 100);
  // vSpeed 10 and 20 give steps of one and two pixels. The next frame's three pixels lead from 198
  // to 201, the floor's top row.
  EXPECT_EQ(heights(2), (std::vector<int32_t>{196, 198}));
  EXPECT_EQ(fixture->movedCalls(), (std::vector<std::string>{testAt(100, 201, 0), "Settle()", "MoveObject()"}));
  EXPECT_EQ(obj()->y, 200) << "the host's Settle took it out of the floor";
  EXPECT_EQ(obj()->anim, 1);
  EXPECT_EQ(stateOf(run()).state, kOnGround);
  EXPECT_EQ(stateOf(run()).vSpeed, 30.0) << "the vertical speed stays until the walker leaves the ground";
  EXPECT_EQ(fixture->movedCalls(),
            (std::vector<std::string>{"SetAnimation(1)", "MoveObject()",
                                      "Approach(100, 202, 100, 197, 0, 1) -> 1 (100, 200)", testAt(100, 202, 0)}));
  EXPECT_EQ(stateOf(run()).state, kOnGround);
}

TEST_F(VaulterVertical, RisingIntoACeilingCountsAsALanding) {
  start({.walkSpeed = 0}, 100);
  // The first step, to 96, just fits under this ceiling, so only the look one pixel above, at 95,
  // meets it.
  fixture->host.scenery().fill(0, 90, 400, 6);  // rows 90 to 95
  run().Start(obj());
  EXPECT_EQ(fixture->movedCalls(),
            (std::vector<std::string>{testAt(100, 96, 1), "SetAnimation(7)", "MoveObject()", testAt(100, 95, 0)}));
  EXPECT_EQ(stateOf(run()).vSpeed, 10.0) << "a ceiling one pixel above turns the jump into a fall";
  EXPECT_EQ(stateOf(run()).state, kJumping);

  start({.walkSpeed = 0}, 100);
  fixture->host.scenery().fill(0, 90, 400, 8);  // rows 90 to 97: the first step goes into it
  run().Start(obj());
  EXPECT_EQ(fixture->movedCalls(), (std::vector<std::string>{testAt(100, 96, 0), "Settle()", "MoveObject()"}));
  EXPECT_EQ(stateOf(run()).state, kOnGround);
  EXPECT_EQ(obj()->anim, 1);
}

// With the floor gone, the lower end of the Approach segment, y 202, is itself free, so the walker
// drops two pixels at once. The edge test then looks two pixels below that, at 204.
TEST_F(VaulterVertical, WalkingOffTheGroundStartsAFallAtOnePixelATenth) {
  standOnFloor();
  fixture->host.scenery().fill(0, 201, 400, 99, false);
  EXPECT_EQ(fixture->movedCalls(),
            (std::vector<std::string>{"SetAnimation(1)", "MoveObject()",
                                      "Approach(100, 202, 100, 197, 0, 1) -> 1 (100, 202)", testAt(100, 204, 1)}));
  EXPECT_EQ(obj()->y, 202) << "the ground following found the lowest free point";
  EXPECT_EQ(stateOf(run()).state, kFalling);
  EXPECT_EQ(stateOf(run()).vSpeed, 1.0);
}

TEST_F(VaulterVertical, StartJumpsFromAnyStateWithTheCurrentJumpPower) {
  standOnFloor();
  CPropDWordValue jumpPower(45);
  // Changed after init, so a run object that had kept its own copy of the jump power would still
  // jump with 32.
  fixture->definition->SetPropertyValue(nullptr, PropIdBase + 9, &jumpPower);
  run().Start(obj());
  EXPECT_EQ(stateOf(run()).state, kJumping);
  EXPECT_EQ(stateOf(run()).vSpeed, -45.0) << "read through the definition object when the jump starts";
  run().Move(obj());
  // The frame in between brought vSpeed to -43.8; the new jump sets it afresh and does not add to
  // it.
  run().Start(obj());
  EXPECT_EQ(stateOf(run()).vSpeed, -45.0) << "a new jump in mid-air";

  jumpPower.value = 0;
  fixture->definition->SetPropertyValue(nullptr, PropIdBase + 9, &jumpPower);
  run().Start(obj());
  EXPECT_EQ(stateOf(run()).vSpeed, 0.0);
  const int32_t y = obj()->y;
  // The frame's gravity makes vSpeed 1.2, and the step of 0.12 pixels is cut away.
  run().Move(obj());
  EXPECT_EQ(obj()->y, y) << "a jump of power 0 falls at once";
  EXPECT_GT(stateOf(run()).vSpeed, 0.0);
}

TEST_F(VaulterVertical, CommonOperationsKeepTheVerticalState) {
  standOnFloor();
  obj()->prevX = 90;
  obj()->prevY = 150;
  const WalkerState before = stateOf(run());
  // The walker ends up at y 150, far above the floor, yet its state stays kOnGround: these
  // operations move the object without looking at the ground.
  run().SetY(obj(), 150);
  run().Stop(obj(), 1);
  run().Bounce(obj(), 1);
  run().SetPosition(obj(), 100, 150);
  const WalkerState after = stateOf(run());
  EXPECT_EQ(after.state, before.state);
  EXPECT_EQ(after.vSpeed, before.vSpeed);
  EXPECT_EQ(after.curGravity, before.curGravity);
  run().Move(obj());
  EXPECT_EQ(stateOf(run()).state, kFalling) << "lifted into the air, it falls from the next edge test on";
  EXPECT_EQ(stateOf(run()).vSpeed, 1.0);
}

TEST_F(VaulterVertical, GravityTravelsAsASignedWholeNumber) {
  start({.walkSpeed = 0});
  EXPECT_EQ(run().GetGravity(obj()), 12);
  // No frame runs in this loop, so the extreme values test only storing and reading back.
  for (int32_t gravity : {-5, 0, 51, INT32_MIN, INT32_MAX}) {
    run().SetGravity(obj(), gravity);
    EXPECT_EQ(run().GetGravity(obj()), gravity);
    EXPECT_EQ(stateOf(run()).curGravity, static_cast<double>(gravity));
  }
  run().SetGravity(obj(), -20);
  // Cutting toward zero favours rising: -0.2 pixels already takes 100 to 99.8, cut to 99, while a
  // fall has to gain a whole pixel first. The next frames give 98.6 and 97.4.
  EXPECT_EQ(heights(3), (std::vector<int32_t>{99, 98, 97})) << "a negative gravity lifts a walker in the air";
  EXPECT_NEAR(stateOf(run()).vSpeed, -6.0, 1e-12);
}

TEST_F(VaulterVertical, ClosedGatesStopTheFrameAfterTheGroundFollowing) {
  // Each pair leaves one gate at 1 and makes the other zero, negative or not a number, so a single
  // such gate is enough. NaN fails every ordered comparison, so a check rewritten as "closed if <=
  // 0" would let it through.
  const float closed[][2] = {{0.0f, 1.0f}, {1.0f, -0.5f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
  for (const auto& gates : closed) {
    SCOPED_TRACE(testing::Message() << gates[0] << " " << gates[1]);
    // All the switches are on, so an unchanged direction shows that the decisions were not
    // reached.
    standOnFloor({.walkSpeed = 0, .checkFlags = 0x1F});
    fixture->host.scenery().fill(0, 201, 400, 99, false);  // nothing left to stand on
    obj()->gateA = gates[0];
    obj()->gateB = gates[1];
    EXPECT_EQ(fixture->movedCalls(), (std::vector<std::string>{"SetAnimation(1)", "MoveObject()",
                                                               "Approach(100, 202, 100, 197, 0, 1) -> 1 (100, 202)"}));
    EXPECT_EQ(stateOf(run()).state, kOnGround) << "no edge test: it does not start to fall";
    EXPECT_EQ(obj()->dir, 0) << "no decisions";

    // A new fixture brings the floor and the default gates back, so the gates have to be set
    // again.
    start();
    obj()->gateA = gates[0];
    obj()->gateB = gates[1];
    EXPECT_EQ(heights(9).back(), 101) << "the vertical step goes on";
  }
}

}  // namespace
