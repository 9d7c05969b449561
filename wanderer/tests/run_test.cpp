// The Wanderer at run time: timed phases counted in frames, directions from the host, and the outside actions.

#include <gtest/gtest.h>

#include <cstdlib>

#include "run_fixture.h"

namespace {

// The C library's generator on the host's platform, from seed 1, as the shares are drawn from it.
class HostRand {
 public:
  uint32_t next() {
    state_ = state_ * 214013u + 2531011u;
    return (state_ >> 16) & 0x7FFFu;
  }

 private:
  uint32_t state_ = 1;
};

// The plug-in's defaults unless a test names another value.
struct Params {
  int32_t moveSpeed = 4;
  uint32_t moveTime = 90;
  uint32_t waitTime = 120;
  uint32_t moveDir = 0xFFFFFFFF;
  uint32_t waitRandom = 30;
  std::vector<uint32_t> words() const { return {static_cast<uint32_t>(moveSpeed), moveTime, waitTime, moveDir, waitRandom}; }
};

class Wanderer : public testing::Test {
 protected:
  void start(const Params& params, const ObjectSetup& setup = {}) {
    fixture = std::make_unique<RunFixture>("Wanderer", setup);
    loadWords(*fixture->definition, params.words());
    std::srand(1);
    fixture->init();
  }
  // Speed of the object in each of the next frames, as MoveObject saw it.
  std::vector<int32_t> speeds(int frames) {
    std::vector<int32_t> seen;
    for (int i = 0; i < frames; ++i) {
      fixture->run->Move(fixture->obj);
      seen.push_back(fixture->obj->speed);
    }
    return seen;
  }
  std::unique_ptr<RunFixture> fixture;
};

// Lengths of the runs of frames with and without speed, the first one standing.
std::vector<int> phaseLengths(const std::vector<int32_t>& speeds) {
  std::vector<int> lengths;
  bool moving = false;
  int length = 0;
  for (int32_t speed : speeds) {
    if ((speed != 0) != moving) {
      lengths.push_back(length);
      moving = !moving;
      length = 0;
    }
    ++length;
  }
  lengths.push_back(length);
  return lengths;
}

int atLeastOne(int64_t frames) { return frames < 1 ? 1 : static_cast<int>(frames); }

TEST_F(Wanderer, InitStandsAndPicksADirectionFromMoveDir) {
  fixture = std::make_unique<RunFixture>("Wanderer", ObjectSetup{.x = 10, .y = 20, .dir = 3, .speed = 9});
  loadWords(*fixture->definition, Params{.moveDir = 0x00F0F000}.words());
  fixture->host.script.dirFromMask = [](uint32_t) { return 35; };
  EXPECT_EQ(fixture->callTextsDuring([&] { fixture->init(); }),
            std::vector<std::string>{"DirFromMask(0x00F0F000) -> 35"});
  EXPECT_EQ(fixture->obj->dir, 35) << "Init stores the direction as the host returns it";
  EXPECT_EQ(fixture->obj->speed, 0);
}

TEST_F(Wanderer, PhaseLengthsInFrames) {
  struct Case {
    Params params;
  } cases[] = {
      {{4, 90, 120, 0xFFFFFFFF, 30}},  // the defaults
      {{4, 0, 5, 1, 1}},                // a moving phase of 0 still moves one frame
      {{4, 1, 5, 1, 1}},
      {{4, 10, 3, 1, 10}},              // waitTime at or below the share: one frame of waiting
      {{4, 7, 0, 1, 0}},                // waitRandom 0: a share of 0
      {{-3, 5, 6, 1, 4}},               // a negative speed moves as well
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.params.moveTime << " " << c.params.waitTime << " " << c.params.waitRandom);
    HostRand rand;
    const auto share = [&] { return c.params.waitRandom ? rand.next() % c.params.waitRandom : (rand.next(), 0u); };
    std::vector<int> expected;
    int frames = 0;
    // The first moving phase begins in Move number max(1, waitTime - share) after Init.
    expected.push_back(atLeastOne(int64_t{c.params.waitTime} - share()) - 1);
    while (frames < 600) {
      expected.push_back(atLeastOne(c.params.moveTime));
      expected.push_back(atLeastOne(int64_t{c.params.waitTime} - share()));
      frames = 0;
      for (int length : expected) frames += length;
    }
    start(c.params);
    std::vector<int> seen = phaseLengths(speeds(frames));
    seen.pop_back();  // the last phase may be cut short
    expected.resize(seen.size());
    EXPECT_EQ(seen, expected);
  }
}

TEST_F(Wanderer, EveryFrameAnimatesThenMoves) {
  start({.moveTime = 2, .waitTime = 3, .moveDir = 0x00000104, .waitRandom = 1});
  fixture->host.script.dirFromMask = [](uint32_t) { return 8; };
  const std::vector<std::string> standing = {"SetAnimation(1)", "MoveObject()"};
  const std::vector<std::string> starting = {"DirFromMask(0x00000104) -> 8", "SetAnimation(1)", "MoveObject()"};
  EXPECT_EQ(fixture->movedCalls(), standing);
  EXPECT_EQ(fixture->movedCalls(), standing);
  EXPECT_EQ(fixture->movedCalls(), starting) << "the new phase already moves in the frame it begins";
  EXPECT_EQ(fixture->obj->speed, 4);
  EXPECT_EQ(fixture->obj->dir, 8);
  EXPECT_EQ(fixture->movedCalls(), standing);
  EXPECT_EQ(fixture->movedCalls(), standing);
  EXPECT_EQ(fixture->obj->speed, 0);
}

TEST_F(Wanderer, PickedDirectionsAreBroughtBackOnce) {
  struct Case {
    int32_t picked, stored;
  } cases[] = {{35, 3}, {-3, 29}, {70, 38}, {31, 31}, {32, 0}, {0, 0}, {INT32_MIN, INT32_MIN + 32}, {INT32_MAX, INT32_MAX - 32}};
  for (const Case& c : cases) {
    start({.moveTime = 5, .waitTime = 0, .waitRandom = 1});
    fixture->host.script.dirFromMask = [&](uint32_t) { return c.picked; };
    fixture->run->Move(fixture->obj);
    EXPECT_EQ(fixture->obj->dir, c.stored) << c.picked;
  }
}

TEST_F(Wanderer, TimerCoefficientScalesPhasesOnlyUnderTimerBasedMovement) {
  struct Case {
    bool timerBased;
    double coef;
    int waitFrames, moveFrames;
  } cases[] = {{true, 0.5, 20, 12}, {false, 0.5, 10, 6}, {true, 2.0, 5, 3}, {false, 2.0, 10, 6}, {true, 1.0, 10, 6}};
  for (const Case& c : cases) {
    start({.moveTime = 6, .waitTime = 10, .moveDir = 1, .waitRandom = 1});
    fixture->host.setTimerBased(c.timerBased, c.coef);
    std::vector<int> seen = phaseLengths(speeds(100));
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], c.waitFrames - 1) << c.timerBased << " " << c.coef;
    EXPECT_EQ(seen[1], c.moveFrames) << c.timerBased << " " << c.coef;
    EXPECT_EQ(seen[2], c.waitFrames) << c.timerBased << " " << c.coef;
  }
}

TEST_F(Wanderer, WithoutSpeedItOnlyTurnsEveryWaitTime) {
  start({.moveSpeed = 0, .moveTime = 5, .waitTime = 7});
  fixture->host.record(true);
  for (int i = 0; i < 70; ++i) EXPECT_EQ(fixture->run->Move(fixture->obj), 1);
  int picks = 0;
  for (const HostCall& call : fixture->host.calls()) picks += call.service == HostService::DirFromMask;
  // The share drawn at Init is below 30, so the first turn comes within 7 frames; then one every 7.
  EXPECT_GE(picks, 10);
  EXPECT_LE(picks, 11);
  HostRand rand;
  rand.next();
  EXPECT_EQ(static_cast<uint32_t>(std::rand()), rand.next()) << "no share is drawn after Init's";
  EXPECT_EQ(fixture->obj->speed, 0);
}

TEST_F(Wanderer, StopWithoutBackOutKeepsTheMovingTimer) {
  start({.moveTime = 100, .waitTime = 20, .moveDir = 1, .waitRandom = 1});
  std::vector<int32_t> seen = speeds(25);  // the moving phase begins in frame 20
  ASSERT_EQ(phaseLengths(seen), (std::vector<int>{19, 6}));
  fixture->run->Stop(fixture->obj, 0);
  EXPECT_EQ(fixture->obj->speed, 0);
  // The moving phase's timer (5 units after its first frame) goes on under the waiting test until it reaches waitTime.
  seen = speeds(20);
  EXPECT_EQ(phaseLengths(seen), (std::vector<int>{14, 6}));
}

TEST_F(Wanderer, StopWithBackOutPutsBackStandsAndWaits) {
  struct Case {
    int32_t answer;
    bool hostWrites;
    int32_t x, y;
  } cases[] = {{1, true, 93, 44}, {0, true, 93, 44}, {0, false, 100, 50}};
  for (const Case& c : cases) {
    start({.moveTime = 100, .waitTime = 20, .moveDir = 1, .waitRandom = 1}, {100, 50});
    speeds(25);
    fixture->obj->x = 100, fixture->obj->y = 50, fixture->obj->prevX = 90, fixture->obj->prevY = 40;
    fixture->host.script.approach = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* outX, int32_t* outY) {
      EXPECT_EQ(std::vector<int32_t>({x1, y1, x2, y2}), std::vector<int32_t>({100, 50, 90, 40}));
      if (c.hostWrites) *outX = 93, *outY = 44;
      return c.answer;
    };
    fixture->run->Stop(fixture->obj, 1);
    EXPECT_EQ(fixture->obj->x, c.x) << "a host that writes no position leaves the object where it is";
    EXPECT_EQ(fixture->obj->y, c.y);
    EXPECT_EQ(fixture->obj->speed, 0);
    // Waiting now, with the moving phase's timer of 5: a new phase once it reaches waitTime.
    EXPECT_EQ(phaseLengths(speeds(20)), (std::vector<int>{14, 6}));
  }
}

TEST_F(Wanderer, StartWhileWaitingMovesInTheOldDirectionUntilThePhaseEnds) {
  start({.moveSpeed = 6, .moveTime = 3, .waitTime = 10, .waitRandom = 1}, {});
  fixture->host.script.dirFromMask = [](uint32_t) { return 24; };
  speeds(2);
  fixture->obj->dir = 5;
  fixture->run->Start(fixture->obj);
  EXPECT_EQ(fixture->obj->speed, 6);
  std::vector<int32_t> seen = speeds(8);
  EXPECT_EQ(seen, std::vector<int32_t>(8, 6)) << "the waiting phase runs on at the started speed";
  EXPECT_EQ(fixture->obj->dir, 24) << "the new moving phase takes a new direction";
  EXPECT_EQ(speeds(3), (std::vector<int32_t>{6, 6, 0}));
}

TEST_F(Wanderer, SetDirectionIsIgnoredButReverseAndBounceTurn) {
  start({}, {.dir = 7});
  const int32_t dir = fixture->obj->dir;
  fixture->run->SetDirection(fixture->obj, dir + 3);
  EXPECT_EQ(fixture->obj->dir, dir);
  fixture->obj->dir = 7;
  fixture->run->Reverse(fixture->obj);
  EXPECT_EQ(fixture->obj->dir, 23);
  fixture->run->Bounce(fixture->obj, 0);
  EXPECT_EQ(fixture->obj->dir, 7);
}

TEST_F(Wanderer, HasNoGravity) {
  start({});
  fixture->run->SetGravity(fixture->obj, 12);
  EXPECT_EQ(fixture->run->GetGravity(fixture->obj), 0);
}

TEST_F(Wanderer, ExtremeParametersStayDefined) {
  for (const Params& params : {Params{INT32_MIN, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFFFFFFFF},
                               Params{INT32_MAX, 0, 0, 0xFFFFFFFF, 0x80000000}}) {
    start(params);
    fixture->host.setTimerBased(true, 1e300);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fixture->run->Move(fixture->obj), 1);
  }
}

}  // namespace
