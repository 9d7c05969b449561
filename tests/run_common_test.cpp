// The runtime operations every plug-in shares, and the reserved ones every plug-in leaves alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "run_fixture.h"

namespace {

class RunCommon : public PluginTest {
 protected:
  // Must be declared before obj and run, which are initialised from it; members are initialised in
  // order of declaration.
  RunFixture fixture{GetParam().name, {.x = 100, .y = 50, .width = 4, .height = 4, .speed = 8}};
  HostObject* obj = fixture.obj;
  CRunMvt& run = *fixture.run;
  void SetUp() override { fixture.init(); }
  const RuntimeForms& forms() const { return GetParam().runtime; }
};

TEST_P(RunCommon, KindCodeIsOne) { EXPECT_EQ(run.GetKindCode(), 1); }

TEST_P(RunCommon, CoordinatesAreTheLowHalfWidenedWithItsSign) {
  struct Case {
    int32_t slot;
    // Only the low 16 bits count, read as a signed number: 0x7FFF8000 keeps 0x8000, which is
    // -32768, while 0x00017FFF keeps 0x7FFF, which is 32767.
    int32_t stored;
  } cases[] = {{-1, -1}, {0xFFFF, -1}, {0x12345678, 0x5678}, {0x7FFF8000, -32768}, {0x00017FFF, 32767}, {0, 0}};
  for (const Case& c : cases) {
    run.SetX(obj, c.slot);
    EXPECT_EQ(obj->x, c.stored) << std::hex << c.slot;
    run.SetY(obj, c.slot);
    EXPECT_EQ(obj->y, c.stored) << std::hex << c.slot;
  }
  obj->prevX = 11;
  obj->prevY = 12;
  run.SetPosition(obj, 0x00010005, static_cast<int32_t>(0xFFFF8001));
  EXPECT_EQ(obj->x, 5);
  EXPECT_EQ(obj->y, -32767);
  EXPECT_EQ(obj->prevX, 11) << "the previous position stays";
  EXPECT_EQ(obj->prevY, 12);
}

TEST_P(RunCommon, SpeedIsSetWithoutLimits) {
  for (int32_t speed : {0, 7, -5, 1000000, INT32_MIN, INT32_MAX}) {
    run.SetSpeed(obj, speed);
    EXPECT_EQ(obj->speed, speed);
    EXPECT_EQ(run.GetSpeed(obj), speed);
  }
}

TEST_P(RunCommon, ReverseAddsSixteenAndWrapsOnce) {
  struct Case {
    int32_t dir;
    // Sixteen is added, and 32 taken off once if the sum is above 31: 31 becomes 47, then 15,
    // while 100 becomes 116, then only 84. Negative sums stay as they are. INT32_MAX wraps to a
    // negative sum in the addition, so nothing is taken off.
    int32_t reversed;
  } cases[] = {{0, 16}, {16, 0}, {31, 15}, {40, 24}, {-20, -4}, {100, 84}, {INT32_MAX, INT32_MIN + 15},
               {INT32_MIN, INT32_MIN + 16}};
  for (const Case& c : cases) {
    obj->dir = c.dir;
    run.Reverse(obj);
    EXPECT_EQ(obj->dir, c.reversed) << c.dir;
    obj->dir = c.dir;
    // Without a back-out, Bounce must turn the object just as Reverse does. This holds for
    // plug-ins with a Bounce of their own too, as the test skips none.
    run.Bounce(obj, 0);
    EXPECT_EQ(obj->dir, c.reversed) << c.dir;
  }
}

TEST_P(RunCommon, SetDirectionStoresAnyValueUnlessTheMovementPicksItsOwn) {
  for (int32_t dir : {5, 40, -3}) {
    // Reset to a value not among the tried ones, so that an ignored call shows as 9.
    obj->dir = 9;
    run.SetDirection(obj, dir);
    EXPECT_EQ(obj->dir, forms().setDirection == Form::Default ? 9 : dir);
  }
}

TEST_P(RunCommon, StopWithoutBackOutOnlyStops) {
  run.Stop(obj, 0);
  EXPECT_EQ(obj->speed, 0);
  EXPECT_EQ(obj->x, 100);
  EXPECT_EQ(obj->y, 50);
}

// The back-out asks the host for the first free point from the object towards its previous position.
struct BackOut {
  int32_t answer;
  bool hostWrites;
};

TEST_P(RunCommon, StopWithBackOutMovesOnlyWhenTheHostFoundAPlace) {
  if (forms().stop == Form::Own) GTEST_SKIP() << GetParam().name << "'s Stop is its own";
  // In the middle case the host writes a point but answers 0. Stop must then leave the object at
  // 100, 50, so it has to go by the answer and not by what was written.
  for (const BackOut& back : {BackOut{1, true}, BackOut{0, true}, BackOut{0, false}}) {
    // Set anew for each case, because a successful back-out moves the object.
    obj->x = 100, obj->y = 50, obj->prevX = 90, obj->prevY = 40, obj->speed = 8;
    fixture.host.script.approach = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* outX, int32_t* outY) {
      EXPECT_EQ(std::vector<int32_t>({x1, y1, x2, y2}), std::vector<int32_t>({100, 50, 90, 40}));
      if (back.hostWrites) *outX = 93, *outY = 44;
      return back.answer;
    };
    run.Stop(obj, 1);
    EXPECT_EQ(obj->x, back.answer ? 93 : 100);
    EXPECT_EQ(obj->y, back.answer ? 44 : 50);
    EXPECT_EQ(obj->speed, 8) << "a back-out does not stop";
  }
}

TEST_P(RunCommon, BounceWithBackOutTakesWhatTheHostWroteAndNeverTheOrigin) {
  if (forms().bounce == Form::Own) GTEST_SKIP() << GetParam().name << "'s Bounce is its own";
  struct Case {
    BackOut back;
    // Unlike Stop, Bounce goes by what was written: a point given with answer 0 is still taken. If
    // nothing is written the object stays at 100, 50 and does not jump to 0, 0. The direction
    // turns from 0 to 16 in all three cases.
    int32_t x, y;
  } cases[] = {{{1, true}, 93, 44}, {{0, true}, 93, 44}, {{0, false}, 100, 50}};
  for (const Case& c : cases) {
    obj->x = 100, obj->y = 50, obj->prevX = 90, obj->prevY = 40, obj->dir = 0, obj->speed = 8;
    fixture.host.script.approach = [&](int32_t, int32_t, int32_t, int32_t, int32_t* outX, int32_t* outY) {
      if (c.back.hostWrites) *outX = 93, *outY = 44;
      return c.back.answer;
    };
    run.Bounce(obj, 1);
    EXPECT_EQ(obj->x, c.x) << "answer " << c.back.answer;
    EXPECT_EQ(obj->y, c.y) << "answer " << c.back.answer;
    EXPECT_EQ(obj->dir, 16);
    EXPECT_EQ(obj->speed, 8);
  }
}

// Two objects run the same frames; one of them also receives every reserved operation first. They must stay alike.
std::vector<std::string> framesAfter(const PluginUnderTest& plugin, bool withReserved, HostObject& end) {
  // Seeding before the fixture exists gives both runs the same C library random sequence from
  // creation onwards.
  std::srand(1);
  RunFixture f(plugin.name, {.x = 100, .y = 50, .width = 4, .height = 4, .speed = 8});
  f.init();
  if (withReserved) {
    CRunMvt& r = *f.run;
    for (int32_t value : {0, 1, -1, 1000, INT32_MIN}) {
      r.ReservedSetA(f.obj, value), r.ReservedSetB(f.obj, value), r.ReservedSetC(f.obj, value);
      r.ReservedSetD(f.obj, value), r.ReservedSetE(f.obj, value), r.ReservedSetF(f.obj, value);
      EXPECT_EQ(r.ReservedCallA(f.obj, value, value), 0);
      EXPECT_EQ(r.ReservedCallB(f.obj, value, value), 0);
      EXPECT_EQ(r.ReservedGetA(f.obj), 0);
      EXPECT_EQ(r.ReservedGetB(f.obj), 0);
      EXPECT_EQ(r.ReservedGetC(f.obj), 0);
      EXPECT_EQ(r.ReservedQuery(), 0);
      r.ReservedAction(f.obj);
    }
  }
  // Recording starts after the reserved operations, so the two lists cover the same 150 frames and
  // can be compared directly.
  const std::vector<std::string> calls = f.callTextsDuring([&] {
    for (int frame = 0; frame < 150; ++frame) f.run->Move(f.obj);
  });
  // The object is copied out because the fixture, and the run object with it, ends with this
  // function.
  end = *f.obj;
  return calls;
}

TEST_P(RunCommon, ReservedOperationsChangeNothing) {
  HostObject plain, reserved;
  const std::vector<std::string> plainCalls = framesAfter(GetParam(), false, plain);
  const std::vector<std::string> reservedCalls = framesAfter(GetParam(), true, reserved);
  EXPECT_EQ(reservedCalls, plainCalls);
  // Each run has a header of its own, so this pointer may differ without meaning anything. It is
  // cleared on both sides before the bytes are compared.
  plain.runHeader = reserved.runHeader = nullptr;
  EXPECT_EQ(std::memcmp(&plain, &reserved, sizeof plain), 0);
}

TEST_P(RunCommon, NothingHappensBeforeInit) {
  // A separate fixture is needed, as SetUp has already initialised the member one. Here init is
  // left out on purpose, and Move and Start must make no host call.
  RunFixture f(GetParam().name, {100, 50});
  const std::vector<HostCall>& calls = f.callsDuring([&] {
    EXPECT_EQ(f.run->Move(f.obj), 0);
    f.run->Start(f.obj);
  });
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(f.obj->x, 100);
}

INSTANTIATE_TEST_SUITE_P(Plugins, RunCommon, testing::ValuesIn(pluginsUnderTest()), pluginTestName);

}  // namespace
