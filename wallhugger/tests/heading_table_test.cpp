// The Wallhugger's headings, taken from constants instead of the C library: each is the computed one bit for bit,
// and the probes the crawler makes with them are the computed ones.

#include <gtest/gtest.h>

#include "../heading_table.h"
#include "arithmetic.h"
#include "tabled_trigonometry.h"

namespace {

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

}  // namespace
