#pragma once
// A 4 x 4 crawler in a scenery of text rows on the simulated host, for the tests that watch it go round: the box
// placed by its hot spot at the top-left corner, speed / 8 pixels a frame (one pixel at the default speed of 8),
// Approach walking the segment from its start, and everything outside the map free.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "params.h"
#include "run_fixture.h"

struct Spot {
  int32_t x, y, dir;
  bool operator==(const Spot& other) const { return x == other.x && y == other.y && dir == other.dir; }
  bool operator!=(const Spot& other) const { return !(*this == other); }
};

inline std::ostream& operator<<(std::ostream& out, const Spot& s) {
  return out << "(" << s.x << ", " << s.y << ") heading " << s.dir;
}

class Crawl {
 public:
  static constexpr int32_t kSide = 4;

  // Started heading dir; timerCoef, when given, turns timer-based movement on at that coefficient.
  Crawl(const std::vector<std::string>& rows, int32_t x, int32_t y, int32_t dir, int32_t rotation,
        int32_t speed = 8, std::optional<double> timerCoef = std::nullopt)
      : fixture_("Wallhugger", ObjectSetup{x, y, kSide, kSide}, CollisionMap::fromRows(rows)) {
    loadWords(*fixture_.definition, WallhuggerParams{.crawlSpeed = speed, .rotateDir = rotation}.words());
    if (timerCoef) fixture_.host.setTimerBased(true, *timerCoef);
    fixture_.host.script.dirFromMask = [dir](uint32_t) { return dir; };
    fixture_.init();
    fixture_.host.script.dirFromMask = nullptr;
  }

  // One frame, checked against the host-call budget; true when it made a wall turn.
  bool frame() {
    int tests = 0, approaches = 0;
    for (const HostCall& call : fixture_.callsDuring([&] { EXPECT_EQ(fixture_.run->Move(fixture_.obj), 1); })) {
      tests += call.service == HostService::TestPosition;
      approaches += call.service == HostService::Approach;
    }
    EXPECT_LE(tests, 2);
    EXPECT_LE(approaches, 1);
    return approaches == 1;
  }

  Spot spot() const { return {obj()->x, obj()->y, obj()->dir}; }
  const HostObject* obj() const { return fixture_.obj; }
  bool boxFree() const { return fixture_.host.boxIsFree(obj(), obj()->x, obj()->y); }
  // True when the box, grown by margin pixels on every side, covers scenery.
  bool near(int32_t margin) const {
    return fixture_.host.scenery().anySolid(int64_t{obj()->x} - margin, int64_t{obj()->y} - margin,
                                            kSide + 2 * margin, kSide + 2 * margin);
  }
  RunFixture& fixture() { return fixture_; }

 private:
  RunFixture fixture_;
};

// Turns of the crawler's centre around (cx, cy), anticlockwise on the screen counted positive.
class Winding {
 public:
  Winding(double cx, double cy) : cx_(cx), cy_(cy) {}
  void add(const Spot& s) {
    const double angle = std::atan2(-(s.y + Crawl::kSide / 2 - cy_), s.x + Crawl::kSide / 2 - cx_);
    if (started_) {
      double step = angle - last_;
      if (step > kHalfTurn) step -= 2 * kHalfTurn;
      if (step < -kHalfTurn) step += 2 * kHalfTurn;
      total_ += step;
    }
    last_ = angle;
    started_ = true;
  }
  // Whole turns so far, rounded towards none.
  long wholeTurns() const { return std::lround(std::trunc(total_ / (2 * kHalfTurn))); }
  long turns() const { return std::lround(total_ / (2 * kHalfTurn)); }

 private:
  static constexpr double kHalfTurn = 3.14159265358979323846;
  double cx_, cy_, last_ = 0, total_ = 0;
  bool started_ = false;
};
