// The Vaulter's slope sines, taken from constants instead of the C library: each is the computed one bit for
// bit, and the probes the walker makes with it are the computed ones.

#include <gtest/gtest.h>

#include <set>

#include "../slope_sine.h"
#include "arithmetic.h"
#include "tabled_trigonometry.h"

namespace {

// Vaulter switches.
constexpr uint32_t kWallJump = 0x04;
constexpr uint32_t kHoleJump = 0x08;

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
