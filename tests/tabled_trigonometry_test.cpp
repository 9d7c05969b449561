// The sines and cosines the movements take from constants instead of the C library: each constant is what the
// computation gives, bit for bit, and the probes and positions the plug-ins reach with them are the ones the
// computation reaches, for every direction from -64 to 95 and speeds across the whole range.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "../vaulter/slope_sine.h"
#include "../wallhugger/heading_table.h"
#include "arithmetic.h"
#include "run_fixture.h"

namespace {

using Point = std::pair<int32_t, int32_t>;

// Vaulter switches.
constexpr uint32_t kWallJump = 0x04;
constexpr uint32_t kHoleJump = 0x08;

uint64_t bitsOf(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

uint32_t bitsOf(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The sine and cosine in double as the movements state them: the double nearest to the true value. Some C
// libraries miss it by hundreds of units in the last place next to multiples of pi (an x87 argument reduction
// with a short pi), so the reference reduces the argument itself, by pi / 2 in three parts of 33 bits, and takes
// the long-double sine or cosine of a remainder within pi / 4, where every C library is accurate.
long double reducedByQuarterTurns(double x, int32_t& quarterTurns) {
  constexpr long double kHalfPi1 = 0x1.921fb544p+0;
  constexpr long double kHalfPi2 = 0x1.0b4611a6p-34;
  constexpr long double kHalfPi3 = 0x1.3198a2ep-69;
  quarterTurns = static_cast<int32_t>(std::nearbyint(x / 1.5707963267948966));
  const long double k = quarterTurns;
  return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

double accurateSin(double x) {
  int32_t quarterTurns;
  const long double r = reducedByQuarterTurns(x, quarterTurns);
  switch (quarterTurns & 3) {
    case 0: return static_cast<double>(std::sin(r));
    case 1: return static_cast<double>(std::cos(r));
    case 2: return static_cast<double>(-std::sin(r));
    default: return static_cast<double>(-std::cos(r));
  }
}

double accurateCos(double x) {
  int32_t quarterTurns;
  const long double r = reducedByQuarterTurns(x, quarterTurns);
  switch (quarterTurns & 3) {
    case 0: return static_cast<double>(std::cos(r));
    case 1: return static_cast<double>(-std::sin(r));
    case 2: return static_cast<double>(-std::cos(r));
    default: return static_cast<double>(std::sin(r));
  }
}

const std::vector<int32_t>& sweptSpeeds() {
  static const std::vector<int32_t> speeds = [] {
    std::vector<int32_t> all{INT32_MIN, INT32_MIN + 1, -2000000000, -16777217, -1000000, INT32_MAX - 1, INT32_MAX,
                             2000000000, 16777217, 1000000};
    for (int32_t speed = -300; speed <= 300; speed += 7) all.push_back(speed);
    all.push_back(0);
    return all;
  }();
  return speeds;
}

// The Vaulter's frame quantities, computed as stated: the slope's angle by atan2 in double, rounded to single, and
// its sine in double.
struct StatedGround {
  float dirSign, hSpeed;
  double slopeSin;
  float slopeReach, footStep;
};

StatedGround statedGround(int32_t speed, int32_t dir) {
  StatedGround g;
  g.dirSign = dir == 0 ? 1.0f : dir == 16 ? -1.0f : 0.0f;
  g.hSpeed = static_cast<float>(static_cast<double>(static_cast<float>(speed)) / 10.4 * g.dirSign);
  const float rise = g.hSpeed + g.hSpeed;
  const float angle = static_cast<float>(std::atan2(static_cast<double>(rise), static_cast<double>(g.hSpeed)));
  g.slopeSin = accurateSin(static_cast<double>(angle));
  g.slopeReach = static_cast<float>(g.slopeSin * g.hSpeed);
  g.footStep = g.hSpeed;
  if (g.hSpeed > 0.0f && g.hSpeed < 1.0f) g.footStep = 1.0f;
  if (g.hSpeed < 0.0f && g.hSpeed > -1.0f) g.footStep = -1.0f;
  return g;
}

TEST(TabledTrigonometry, EverySlopeSineIsTheComputedOneBitForBit) {
  const std::set<uint64_t> tabled{bitsOf(kSlopeSinForward), bitsOf(kSlopeSinBackward), bitsOf(kSlopeSinStanding),
                                  bitsOf(kSlopeSinStandingBackward)};
  std::set<uint64_t> reached;
  for (int32_t dir : {0, 16, 8}) {
    for (int32_t speed : sweptSpeeds()) {
      SCOPED_TRACE(testing::Message() << "speed " << speed << " dir " << dir);
      const StatedGround stated = statedGround(speed, dir);
      const double tabledSine = slopeSinOf(stated.hSpeed);
      ASSERT_EQ(bitsOf(tabledSine), bitsOf(stated.slopeSin)) << std::hexfloat << tabledSine << " against "
                                                              << stated.slopeSin;
      reached.insert(bitsOf(tabledSine));
    }
  }
  EXPECT_EQ(reached, tabled) << "the sweep reaches every constant, and only those";
}

TEST(TabledTrigonometry, EveryHeadingIsTheComputedOneBitForBit) {
  for (int32_t i = 0; i < kTabledSteps; ++i) {
    const int32_t step = kFirstTabledStep + i;
    SCOPED_TRACE(testing::Message() << "step " << step);
    const float angle = static_cast<float>(step) * 11.25f;
    const double radians = static_cast<float>(static_cast<double>(angle) * 0.017453292519444445);
    const Heading& heading = kTabledHeadings[i];
    EXPECT_EQ(bitsOf(heading.angle), bitsOf(angle));
    EXPECT_EQ(bitsOf(heading.cos), bitsOf(accurateCos(radians))) << std::hexfloat << heading.cos;
    EXPECT_EQ(bitsOf(heading.sin), bitsOf(accurateSin(radians))) << std::hexfloat << heading.sin;
    EXPECT_EQ(heading.dropsCos, angle == 90.0f || angle == 270.0f);
    EXPECT_EQ(heading.dropsSin, angle == 0.0f || angle == 180.0f);
  }
}

// A host that answers every query as scripted, keeps the object where it is when asked to move or settle it, and
// notes where the movement probed.
struct ScriptedHost {
  explicit ScriptedHost(const char* plugin) : fixture(plugin) {
    fixture.host.runHeader().moveObject = [](HostObject*) {};
    fixture.host.runHeader().settle = [](HostObject*) {};
    fixture.host.script.testPosition = [this](int32_t x, int32_t y) {
      tested.push_back({x, y});
      return freeAnswer;
    };
    fixture.host.script.approach = [this](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t*, int32_t* outY) {
      approached.push_back({x1, y1});
      approached.push_back({x2, y2});
      *outY = approachOutY;
      return 1;
    };
  }

  void move() {
    tested.clear();
    approached.clear();
    fixture.run->Move(fixture.obj);
  }

  RunFixture fixture;
  int32_t freeAnswer = 1;
  int32_t approachOutY = 0;
  std::vector<Point> tested, approached;
};

// The probe pixel as stated: the cosine and sine in double of the angle rounded to single radians. Outside
// directions 0 to 31 the crawler takes them from the C library; only their signs reach a probe.
Point statedProbe(Point at, float angle, int32_t speed, double coef) {
  const double radians = static_cast<float>(static_cast<double>(angle) * 0.017453292519444445);
  float cx = static_cast<float>(accurateCos(radians) * speed);
  float cy = static_cast<float>(-(accurateSin(radians) * speed));
  cx = static_cast<float>(cx * coef);
  cy = static_cast<float>(cy * coef);
  cx = cx > 0.0f ? 1.0f : cx < 0.0f ? -1.0f : cx;
  cy = cy > 0.0f ? 1.0f : cy < 0.0f ? -1.0f : cy;
  if (angle == 0.0f || angle == 180.0f) cy = 0.0f;
  if (angle == 90.0f || angle == 270.0f) cx = 0.0f;
  return {truncToInt32(static_cast<float>(at.first) + cx), truncToInt32(static_cast<float>(at.second) + cy)};
}

TEST(TabledTrigonometry, CrawlerProbesAsComputedInEveryDirection) {
  const Point at{1000, 1000};
  for (int32_t rotation : {0, 16, 1}) {
    const float quarterTurn = rotation == 0 ? 90.0f : rotation == 16 ? -90.0f : 0.0f;
    for (double coef : {1.0, 0.25, -3.0, 1e-300}) {
      ScriptedHost host("Wallhugger");
      loadWords(*host.fixture.definition, {8, 1, static_cast<uint32_t>(rotation), 0xFFFFFFFF, 0xFFFFFFFF});
      host.fixture.host.setTimerBased(coef != 1.0, coef);
      for (int32_t dir = -64; dir <= 95; ++dir) {
        for (int32_t speed : sweptSpeeds()) {
          SCOPED_TRACE(testing::Message() << "rotation " << rotation << " coef " << coef << " dir " << dir
                                          << " speed " << speed);
          HostObject* obj = host.fixture.obj;
          host.fixture.init();
          obj->x = at.first;
          obj->y = at.second;
          obj->speed = speed;
          const float ahead = static_cast<float>(dir) * 11.25f;
          const Point aheadProbe = statedProbe(at, ahead, speed, coef);

          // Blocked ahead: the wall turn, from the probe back to the object, attaches the crawler.
          obj->dir = dir;
          host.freeAnswer = 0;
          host.approachOutY = at.second;
          host.move();
          ASSERT_EQ(host.tested, std::vector<Point>{aheadProbe});
          ASSERT_EQ(host.approached, (std::vector<Point>{aheadProbe, at}));
          EXPECT_EQ(Point(obj->x, obj->y), at);

          // Free ahead and attached: the side probe follows.
          obj->dir = dir;
          host.freeAnswer = 1;
          host.move();
          ASSERT_EQ(host.tested, (std::vector<Point>{aheadProbe, statedProbe(at, ahead - quarterTurn, speed, coef)}));
          EXPECT_EQ(Point(obj->x, obj->y), at);
        }
      }
    }
  }
}

// The Vaulter on the ground finds the slope the host scripts: uphill its far probe is raised along the slope,
// downhill its hole probe is lowered; both, and the ground following's segment, carry slopeSin.
TEST(TabledTrigonometry, WalkerProbesAsComputedInEveryDirection) {
  const Point at{1000, 1000};
  struct Distances {
    uint32_t wall, hole;
  };
  // The far ones make the sine's last bits, and the tiny sine of a walker standing towards decreasing X, count.
  for (Distances distances : {Distances{16, 32}, Distances{3000000000u, 4000000000u}}) {
    for (int32_t rise : {2, -1}) {
      ScriptedHost host("Vaulter");
      const uint32_t checkFlags = rise > 0 ? kWallJump : kHoleJump;
      loadWords(*host.fixture.definition, {0, 12, 1, checkFlags, distances.wall, distances.hole, 32});
      for (int32_t dir = -64; dir <= 95; ++dir) {
        for (int32_t speed : sweptSpeeds()) {
          SCOPED_TRACE(testing::Message() << "distances " << distances.wall << ", " << distances.hole << " rise "
                                          << rise << " dir " << dir << " speed " << speed);
          HostObject* obj = host.fixture.obj;
          host.fixture.init();
          obj->x = at.first;
          obj->y = at.second;
          obj->speed = speed;
          obj->dir = dir;
          host.freeAnswer = 0;
          host.move();  // lands where it stands
          ASSERT_EQ(host.tested, std::vector<Point>{at});

          const StatedGround g = statedGround(speed, dir);
          const int32_t column = truncToInt32(static_cast<float>(at.first) + g.footStep);
          const Point below{column, truncToInt32(at.second + 2.0 + g.slopeReach)};
          const Point above{column, truncToInt32(at.second - 2.0 - g.slopeReach - 1.0)};
          host.freeAnswer = 1;
          host.approachOutY = at.second - rise;
          host.move();
          ASSERT_EQ(host.approached, (std::vector<Point>{below, above})) << "the ground following";
          const int32_t y = at.second - rise;
          EXPECT_EQ(obj->y, y);
          if (rise > 0) {
            const float lift = static_cast<float>(static_cast<double>(distances.wall) * g.slopeSin);
            const float ahead = static_cast<float>(distances.wall) * g.dirSign + static_cast<float>(at.first);
            const Point far{truncToInt32(ahead), truncToInt32(static_cast<float>(y) - lift)};
            ASSERT_GE(host.tested.size(), 2u);
            EXPECT_EQ(host.tested[1], far) << "the far probe, after the near one";
          } else {
            const float holeLift = static_cast<float>(-(static_cast<double>(distances.hole) * g.slopeSin));
            const float ahead = static_cast<float>(distances.hole) * g.dirSign + static_cast<float>(at.first);
            const Point hole{truncToInt32(ahead), truncToInt32(holeLift + 10.0f + static_cast<float>(y))};
            ASSERT_FALSE(host.tested.empty());
            EXPECT_EQ(host.tested[0], hole) << "the hole probe";
          }
        }
      }
    }
  }
}

}  // namespace
