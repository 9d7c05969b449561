// The Vaulter's wall and hole decisions: where it probes, in which order, and what each combination of switches
// makes of the answers. The host's answers are scripted; the host moves an object speed / 8 pixels a frame
// (simulated_host.h), so a walker at speed 8 stands at x 100 after the move when it starts at 99 (dir 0) or 101.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "host_call_text.h"
#include "params.h"
#include "run_fixture.h"

namespace {

using Point = std::pair<int32_t, int32_t>;

constexpr uint32_t kWallTurn = 0x01, kHoleTurn = 0x02, kWallJump = 0x04, kHoleJump = 0x08, kPriority = 0x10;

std::string testAt(Point p, int32_t answer) { return ::testAt(p.first, p.second, answer); }

// Scripted scenery: every point below y 200 is blocked, except the freed ones; above, only the blocked ones are.
// The ground ahead is always found at groundY; a wall face, when there is one, at the given point.
struct Script {
  std::set<Point> blocked;
  std::set<Point> freed;
  int32_t groundY = 200;
  bool faceFound = false;
  Point face{0, 0};

  void install(SimulatedHost& host) const {
    host.script.testPosition = [this](int32_t x, int32_t y) {
      if (freed.count({x, y})) return 1;
      return blocked.count({x, y}) || y > 200 ? 0 : 1;
    };
    host.script.approach = [this](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* outX, int32_t* outY) {
      if (x1 == x2 && y1 > y2) {  // the ground following's segment, from below
        *outX = x1;
        *outY = groundY;
        return 1;
      }
      if (!faceFound) return 0;
      *outX = face.first;
      *outY = face.second;
      return 1;
    };
  }
};

// A walker standing on the ground, already landed, with the given parameters; the next Move starts from (x, y).
std::unique_ptr<RunFixture> standingWalker(const VaulterParams& params, int32_t x, int32_t y, int32_t dir) {
  auto fixture = std::make_unique<RunFixture>("Vaulter", ObjectSetup{x, y});
  loadVaulterParams(*fixture->definition, params);
  fixture->init();
  fixture->host.script.testPosition = [](int32_t, int32_t) { return 0; };
  fixture->run->Move(fixture->obj);  // every point blocked: the first vertical step lands
  fixture->host.script = HostScript();
  fixture->obj->x = x;
  fixture->obj->y = y;
  fixture->obj->dir = dir;
  fixture->obj->speed = 8;
  fixture->obj->anim = 0;
  return fixture;
}

// The calls that follow the ground following's Approach.
std::vector<std::string> afterGroundFollowing(const std::vector<std::string>& calls) {
  EXPECT_GE(calls.size(), 3u);
  return calls.size() < 3 ? calls : std::vector<std::string>(calls.begin() + 3, calls.end());
}

TEST(VaulterDecisions, ProbePointsOnLevelGroundUphillAndDownhill) {
  struct Case {
    const char* what;
    int32_t dir, xBefore, yBefore, groundY;
    std::vector<Point> probes;  // every TestPosition after the ground following, all answered free
    int32_t dirAfter;
  } cases[] = {
      // Each probe twice: wall jump and wall turn ask near and far, hole jump and hole turn ask hole and deep.
      // Both a jump and a turn follow, and the rising walker looks for a ceiling one pixel above.
      {"level, dir 0", 0, 99, 200, 200,
       {{101, 200}, {116, 200}, {101, 200}, {116, 200}, {132, 210}, {132, 220}, {132, 210}, {132, 220}, {100, 199}},
       16},
      {"level, dir 16", 16, 101, 200, 200,
       {{99, 200}, {84, 200}, {99, 200}, {84, 200}, {68, 210}, {68, 220}, {68, 210}, {68, 220}, {100, 199}},
       0},
      {"level, dir 8: every probe on the walker's own column", 8, 100, 201, 200,
       {{100, 200}, {100, 200}, {100, 200}, {100, 200}, {100, 210}, {100, 220}, {100, 210}, {100, 220}, {100, 199}},
       24},
      // Uphill the near probe is four pixels higher, the far probe 16 x 0.8944272 higher, no hole step runs, and
      // the free point two pixels below starts a fall.
      {"uphill, dir 0", 0, 99, 202, 200, {{101, 196}, {116, 185}, {101, 196}, {116, 185}, {100, 202}}, 0},
      {"uphill, dir 16: the far probe below", 16, 101, 202, 200,
       {{99, 196}, {84, 214}, {99, 196}, {84, 214}, {100, 202}}, 16},
      // Downhill the near probe is two pixels higher, the hole probe lifted by 32 x 0.8944272 and no deep test.
      {"downhill, dir 0", 0, 99, 198, 200,
       {{101, 198}, {116, 200}, {101, 198}, {116, 200}, {132, 181}, {132, 181}, {100, 199}}, 16},
      {"downhill, dir 16", 16, 101, 198, 200,
       {{99, 198}, {84, 200}, {99, 198}, {84, 200}, {68, 238}, {68, 238}, {100, 199}}, 0},
      // Far from zero a coordinate loses its last bit in single precision (16777219 becomes 16777220), and the
      // sums with it are rounded again, where double precision would keep them.
      {"level, far from zero", 0, 16777218, 16777219, 16777219,
       {{16777220, 16777219}, {16777236, 16777219}, {16777220, 16777219}, {16777236, 16777219}, {16777252, 16777230},
        {16777252, 16777240}, {16777252, 16777230}, {16777252, 16777240}, {16777219, 16777218}},
       16},
      {"uphill, dir 16, far from zero", 16, 16777220, 16777221, 16777219,
       {{16777220, 16777215}, {16777204, 16777234}, {16777220, 16777215}, {16777204, 16777234}, {16777219, 16777221}},
       16},
      {"level, farther from zero: every sum rounded to a multiple of four", 0, 33554431, 33554432, 33554432,
       {{33554432, 33554432}, {33554448, 33554432}, {33554432, 33554432}, {33554448, 33554432}, {33554464, 33554440},
        {33554464, 33554448}, {33554464, 33554440}, {33554464, 33554448}, {33554432, 33554431}},
       16},
      {"downhill, far from zero", 0, 16777218, 16777217, 16777219,
       {{16777220, 16777217}, {16777236, 16777219}, {16777220, 16777217}, {16777236, 16777219}, {16777252, 16777201},
        {16777252, 16777201}, {16777219, 16777218}},
       16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto walker = standingWalker({.checkFlags = 0x1F}, c.xBefore, c.yBefore, c.dir);
    Script script;
    script.groundY = c.groundY;
    script.freed = {c.probes.begin(), c.probes.end()};
    script.install(walker->host);
    std::vector<std::string> expected;
    for (Point p : c.probes) expected.push_back(testAt(p, 1));
    EXPECT_EQ(afterGroundFollowing(walker->movedCalls()), expected);
    EXPECT_EQ(walker->obj->dir, c.dirAfter);
    EXPECT_EQ(walker->obj->y, c.groundY);
  }
}

TEST(VaulterDecisions, EachSwitchAsksTheHostInItsOrder) {
  // Level ground at (100, 200), dir 0, wallDistance 16, holeDistance 32; below y 200 everything is blocked.
  const Point nearProbe{101, 200}, tenAbove{101, 190}, fourAbove{101, 196}, farProbe{116, 200};
  const Point hole{132, 210}, deep{132, 220}, jumpCheck{117, 190}, turnCheck{109, 196};
  const std::string approachFace = "Approach(116, 200, 100, 200, 0, 1) -> 1 (108, 200)";
  const std::string approachNone = "Approach(116, 200, 100, 200, 0, 1) -> 0";
  const std::string ceiling = testAt({100, 199}, 1);  // after a jump
  const std::string edge = testAt({100, 202}, 0);     // without one
  struct Case {
    const char* what;
    uint32_t flags;
    uint32_t wallDistance;
    std::set<Point> blocked, freed;
    bool faceFound;
    std::vector<std::string> calls;
    bool jumped, turned;
  } cases[] = {
      {"wall jump at a wall ten pixels high", kWallJump, 16, {nearProbe, tenAbove}, {}, false,
       {testAt(nearProbe, 0), testAt(tenAbove, 0), ceiling}, true, false},
      {"wall jump at a wall seen by the far probe", kWallJump, 16, {nearProbe, farProbe, jumpCheck}, {}, true,
       {testAt(nearProbe, 0), testAt(tenAbove, 1), testAt(farProbe, 0), approachFace, testAt(jumpCheck, 0), ceiling},
       true, false},
      {"no wall jump when the point past the far probe is free", kWallJump, 16, {farProbe}, {}, true,
       {testAt(nearProbe, 1), testAt(farProbe, 0), approachFace, testAt(jumpCheck, 1), edge}, false, false},
      {"no wall jump when Approach finds nothing", kWallJump, 16, {farProbe}, {}, false,
       {testAt(nearProbe, 1), testAt(farProbe, 0), approachNone, edge}, false, false},
      {"wallDistance 0: near tests only", kWallJump | kWallTurn, 0, {{100, 200}}, {}, true,
       {testAt(nearProbe, 1), testAt(nearProbe, 1), edge}, false, false},
      {"wall turn at a wall four pixels high", kWallTurn, 16, {nearProbe, fourAbove}, {}, false,
       {testAt(nearProbe, 0), testAt(fourAbove, 0), testAt(farProbe, 1), edge}, false, true},
      {"no wall turn at a step lower than four pixels", kWallTurn, 16, {nearProbe}, {}, false,
       {testAt(nearProbe, 0), testAt(fourAbove, 1), testAt(farProbe, 1), edge}, false, false},
      {"wall turn before the wall", kWallTurn, 16, {farProbe, turnCheck}, {}, true,
       {testAt(nearProbe, 1), testAt(farProbe, 0), approachFace, testAt(turnCheck, 0), edge}, false, true},
      {"no early wall turn when the point past the face is free", kWallTurn, 16, {farProbe}, {}, true,
       {testAt(nearProbe, 1), testAt(farProbe, 0), approachFace, testAt(turnCheck, 1), edge}, false, false},
      {"wall jump and wall turn at a tall wall", kWallJump | kWallTurn, 16, {nearProbe, tenAbove, fourAbove}, {}, false,
       {testAt(nearProbe, 0), testAt(tenAbove, 0), testAt(nearProbe, 0), testAt(fourAbove, 0), ceiling}, true, true},
      {"a wall seen only far ahead gives a jump alone", kWallJump | kWallTurn, 16, {farProbe, jumpCheck, turnCheck}, {},
       true,
       {testAt(nearProbe, 1), testAt(farProbe, 0), approachFace, testAt(jumpCheck, 0), testAt(nearProbe, 1), ceiling},
       true, false},
      {"hole jump", kHoleJump, 16, {}, {hole, deep}, false, {testAt(hole, 1), testAt(deep, 1), ceiling}, true, false},
      {"no hole jump down a step", kHoleJump, 16, {}, {hole}, false, {testAt(hole, 1), testAt(deep, 0), edge}, false,
       false},
      {"a step ahead takes back a wall jump", kWallJump | kHoleJump, 16, {nearProbe, tenAbove}, {hole}, false,
       {testAt(nearProbe, 0), testAt(tenAbove, 0), testAt(hole, 1), testAt(deep, 0), edge}, false, false},
      {"ground ahead keeps a wall jump", kWallJump | kHoleJump, 16, {nearProbe, tenAbove}, {}, false,
       {testAt(nearProbe, 0), testAt(tenAbove, 0), testAt(hole, 0), ceiling}, true, false},
      {"hole turn", kHoleTurn, 16, {}, {hole, deep}, false, {testAt(hole, 1), testAt(deep, 1), edge}, false, true},
      {"a step ahead takes back a wall turn", kWallTurn | kHoleTurn, 16, {nearProbe, fourAbove}, {hole}, false,
       {testAt(nearProbe, 0), testAt(fourAbove, 0), testAt(farProbe, 1), testAt(hole, 1), testAt(deep, 0), edge}, false,
       false},
      {"hole jump and hole turn: the jump wins", kHoleJump | kHoleTurn, 16, {}, {hole, deep}, false,
       {testAt(hole, 1), testAt(deep, 1), ceiling}, true, false},
      {"with priority: jump and turn", kHoleJump | kHoleTurn | kPriority, 16, {}, {hole, deep}, false,
       {testAt(hole, 1), testAt(deep, 1), testAt(hole, 1), testAt(deep, 1), ceiling}, true, true},
      {"priority without a jump never looks for a hole", kHoleTurn | kPriority, 16, {}, {hole, deep}, false, {edge},
       false, false},
      {"priority turns at a hole with a wall jump", kWallJump | kHoleTurn | kPriority, 16, {nearProbe, tenAbove},
       {hole, deep}, false,
       {testAt(nearProbe, 0), testAt(tenAbove, 0), testAt(hole, 1), testAt(deep, 1), ceiling}, true, true},
      {"bits above the switches ask nothing", 0xFFFFFFE0 | kPriority, 16, {nearProbe}, {hole, deep}, false, {edge},
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto walker = standingWalker({.checkFlags = c.flags, .wallDistance = c.wallDistance}, 99, 200, 0);
    Script script;
    script.blocked = c.blocked;
    script.freed = c.freed;
    script.faceFound = c.faceFound;
    script.face = {108, 200};
    script.install(walker->host);
    EXPECT_EQ(afterGroundFollowing(walker->movedCalls()), c.calls);
    EXPECT_EQ(walker->obj->dir, c.turned ? 16 : 0);
    EXPECT_EQ(walker->obj->anim, c.turned ? 5 : c.jumped ? 7 : 0);
  }
}

// What a host leaves in the outs when it reports a free point is its own; these outs start at the walker.
TEST(VaulterDecisions, OutsAHostLeavesUnwrittenAreTheWalkersPosition) {
  auto walker = standingWalker({.checkFlags = kWallTurn | kWallJump}, 99, 200, 0);
  walker->host.script.testPosition = [](int32_t x, int32_t y) { return x == 116 || y == 196 || y > 200 ? 0 : 1; };
  walker->host.script.approach = [](int32_t, int32_t, int32_t, int32_t, int32_t*, int32_t*) { return 1; };
  EXPECT_EQ(afterGroundFollowing(walker->movedCalls()),
            (std::vector<std::string>{
                testAt({101, 200}, 1), testAt({116, 200}, 0), "Approach(116, 200, 100, 200, 0, 1) -> 1 (100, 200)",
                testAt({117, 190}, 1), testAt({101, 200}, 1), testAt({116, 200}, 0),
                "Approach(116, 200, 100, 200, 0, 1) -> 1 (100, 200)", testAt({101, 196}, 0), testAt({100, 202}, 0)}));
  EXPECT_EQ(walker->obj->y, 200) << "the ground following kept the walker's height";
  EXPECT_EQ(walker->obj->dir, 16);
}

TEST(VaulterDecisions, InTheAirOnlyTheNearWallTurnRuns) {
  auto walker = std::make_unique<RunFixture>("Vaulter", ObjectSetup{.x = 99, .y = 100, .speed = 8});
  loadVaulterParams(*walker->definition, {.checkFlags = 0x1F});
  walker->init();
  Script script;
  script.blocked = {{101, 100}, {101, 96}, {116, 100}};
  script.freed = {{132, 110}, {132, 120}};
  script.install(walker->host);
  EXPECT_EQ(walker->movedCalls(), (std::vector<std::string>{testAt({99, 100}, 1), "SetAnimation(0)", "MoveObject()",
                                                            testAt({101, 100}, 0), testAt({101, 96}, 0)}));
  EXPECT_EQ(walker->obj->dir, 16) << "a falling walker turns at a wall";
  EXPECT_EQ(walker->obj->anim, 5);
}

TEST(VaulterDecisions, SwitchesAndDistancesAreReadEveryFrame) {
  auto walker = standingWalker({}, 99, 200, 0);
  Script script;
  script.install(walker->host);
  walker->definition->SetPropertyCheck(nullptr, PropIdBase + 3, 1);
  CPropDWordValue distance(40);
  walker->definition->SetPropertyValue(nullptr, PropIdBase + 4, &distance);
  EXPECT_EQ(afterGroundFollowing(walker->movedCalls()),
            (std::vector<std::string>{testAt({101, 200}, 1), testAt({140, 200}, 1), testAt({100, 202}, 0)}));
  walker->definition->SetPropertyCheck(nullptr, PropIdBase + 3, 0);
  walker->obj->x = 99;
  EXPECT_EQ(afterGroundFollowing(walker->movedCalls()), std::vector<std::string>{testAt({100, 202}, 0)});
}

}  // namespace
