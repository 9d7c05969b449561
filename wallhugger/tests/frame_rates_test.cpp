// The crawler at every frame rate: below a pixel a frame (a timer coefficient under 1, or a slow speed), at uneven
// steps and at a few pixels a frame, round the outside of blocks, under their ceilings, into inside corners and
// round a room, in both rotation senses; and the crawler that holds its course, against its wall.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "crawl.h"
#include "sceneries.h"

namespace {

struct Pace {
  int32_t speed;
  std::optional<double> timerCoef;
  double pixelsAFrame() const { return std::fabs(speed / 8.0 * timerCoef.value_or(1.0)); }
};

std::ostream& operator<<(std::ostream& out, const Pace& p) {
  out << "speed " << p.speed;
  if (p.timerCoef) out << " at coefficient " << *p.timerCoef;
  return out;
}

const Pace kPaces[] = {
    {8, 0.1},  {8, 0.25}, {8, 0.3},  {8, 0.5},  {8, 0.75}, {8, 0.9},           {8, 1.0},           {8, 1.25},
    {8, 1.5},  {8, 1.75}, {8, 2.0},  {8, 2.5},  {8, 3.0},  {1, std::nullopt},  {3, std::nullopt},  {4, std::nullopt},
    {6, std::nullopt},    {12, std::nullopt},   {20, std::nullopt},            {16, 0.75},
};

// Within a pixel or two of the surface while a frame moves it a pixel at most; faster, a frame may carry it past a
// corner by up to a step before its probes, a pixel around it, find the surface again.
int32_t marginAt(const Pace& pace) {
  const double step = pace.pixelsAFrame();
  return step <= 1.0 ? 2 : 1 + static_cast<int32_t>(std::ceil(step));
}

struct Scenery {
  const char* name;
  std::vector<std::string> rows;
  Spot start;      // heading into the scenery
  double cx, cy;   // a point the outline goes round
  int32_t outline; // pixels round the crawler's way, about
  long lapSign;    // turns of a lap with rotation 0: -1 clockwise on the screen, +1 anticlockwise
};

// Four outside corners, and the underside a ceiling it crawls upside down along.
const Scenery kBlock{"a block", kBlockRows, {1, 5, 0}, 17.0, 7.0, 48, -1};

// A bar on a stem: outside corners, the bar's underside a ceiling on either side of the stem, and the two inside
// corners where the stem meets it.
const Scenery kBarOnAStem{"a bar on a stem",
                          {
                              "                                    ",
                              "                                    ",
                              "                                    ",
                              "                                    ",
                              "      ########################      ",
                              "      ########################      ",
                              "      ########################      ",
                              "      ########################      ",
                              "              ########              ",
                              "              ########              ",
                              "              ########              ",
                              "              ########              ",
                              "              ########              ",
                              "              ########              ",
                              "              ########              ",
                              "                                    ",
                              "                                    ",
                              "                                    ",
                              "                                    ",
                          },
                          {0, 5, 0},
                          18.0,
                          6.0,
                          90,
                          -1};

// Four inside corners, and the top wall a ceiling; roomy enough for a step of 3 pixels to reach its walls.
const Scenery kRoom{"a room", roomRows(24, 12), {8, 4, 0}, 12.0, 6.0, 44, 1};

const Scenery* const kSceneries[] = {&kBlock, &kBarOnAStem, &kRoom};

TEST(WallhuggerFrameRates, KeepsGoingRoundAtEveryPaceInBothSenses) {
  for (const Scenery* scenery : kSceneries) {
    for (const int32_t rotation : {0, 16}) {
      for (const Pace& pace : kPaces) {
        SCOPED_TRACE(testing::Message() << scenery->name << ", rotation " << rotation << ", " << pace);
        Crawl crawl(scenery->rows, scenery->start.x, scenery->start.y, scenery->start.dir, rotation, pace.speed,
                    pace.timerCoef);
        const double step = pace.pixelsAFrame();
        const int reach = static_cast<int>(std::ceil(20 / step));
        int frames = 0;
        while (!crawl.frame() && ++frames < reach) {
        }
        ASSERT_LT(frames, reach) << "never reached the scenery";

        const int32_t margin = marginAt(pace);
        const int laps = 2;
        const int lapFrames = static_cast<int>(std::ceil(laps * 3.0 * scenery->outline / step));
        Winding winding(scenery->cx, scenery->cy);
        int faults = 0;
        for (frames = 0; frames < lapFrames && faults < 3; ++frames) {
          crawl.frame();
          winding.add(crawl.spot());
          if (!crawl.boxFree() || !crawl.near(margin)) {
            ADD_FAILURE() << (crawl.boxFree() ? "farther than " + std::to_string(margin) + " px from the surface"
                                              : std::string("inside the scenery"))
                          << " at " << crawl.spot() << " in frame " << frames;
            ++faults;
          }
        }
        // Two laps in three times the time the outline takes at its pace (above a pixel a frame, zigzagging a pixel
        // off a wall, it may go at half its pace): a crawler that turns on the spot or circles a few open pixels
        // winds round nothing.
        const long sign = rotation == 0 ? scenery->lapSign : -scenery->lapSign;
        EXPECT_GE(winding.wholeTurns() * sign, laps) << "laps in " << lapFrames << " frames";
      }
    }
  }
}

TEST(WallhuggerFrameRates, HoldingItsCourseItStaysAgainstTheFirstWallAtEveryPace) {
  for (const Pace& pace : kPaces) {
    SCOPED_TRACE(testing::Message() << pace);
    Crawl crawl(kBlock.rows, kBlock.start.x, kBlock.start.y, 0, 1, pace.speed, pace.timerCoef);
    const int frames = static_cast<int>(std::ceil(60 / pace.pixelsAFrame()));
    bool touched = false;
    for (int frame = 0; frame < frames; ++frame) {
      touched = crawl.frame() || touched;
      ASSERT_EQ(crawl.spot().dir, 0) << "in frame " << frame;
      ASSERT_TRUE(crawl.boxFree()) << "inside the block at " << crawl.spot();
    }
    EXPECT_TRUE(touched);
    EXPECT_TRUE(crawl.near(marginAt(pace))) << "against the block's face, at " << crawl.spot();
    EXPECT_EQ(crawl.spot().y, kBlock.start.y);
  }
}

}  // namespace
