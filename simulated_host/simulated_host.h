#pragma once
// A host for movement plug-ins outside the real one: the records, the six runtime services over a collision map,
// and a recording of every service call. The choices the movements leave to the host are made here:
// - an object is a box of width x height pixels whose top-left corner lies at (x - hotX, y - hotY);
// - TestPosition: free when the box placed at the point covers no solid pixel; outside the map is free;
//   objects never block each other;
// - MoveObject: keeps the position in prevX/prevY, then moves the object speed / 8 pixels a frame (times timerCoef
//   under timer-based movement) along (cos, -sin) of dir x 11.25 degrees, exactly along the axes, keeping the
//   sub-pixel rest for the next frame; it never checks the scenery;
// - Approach: walks the segment pixel by pixel from its start, both ends included, and writes the first free
//   point into the outs; when it finds none it returns 0 and leaves the outs untouched;
// - Settle: moves the object to the nearest free height, up before down, at most its box height away;
// - DirFromMask: a direction drawn evenly from the mask's bits by the host's own seeded generator; an empty mask
//   answers the object's current direction;
// - SetAnimation: only recorded, as the host draws nothing;
// - the constants the movements pass are recorded, not interpreted.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "collision_map.h"
#include "host_binding.h"
#include "host_records.h"
#include "host_service.h"

// One service call: the arguments after the object (outs excluded), the answer, and the outs if written.
struct HostCall {
  HostService service;
  std::array<int32_t, 6> args{};
  int32_t argCount = 0;
  int32_t answer = 0;
  bool wroteOuts = false;
  int32_t outX = 0;
  int32_t outY = 0;
};

// "TestPosition(101, 200, 0, 1, 0) -> 1", "Approach(1, 2, 3, 4, 0, 1) -> 1 (3, 3)", "MoveObject()".
std::string describe(const HostCall& call);

// Answers that replace the scenery's, for tests that script the host. Unset ones use the scenery.
struct HostScript {
  std::function<int32_t(int32_t x, int32_t y)> testPosition;
  std::function<int32_t(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* outX, int32_t* outY)> approach;
  std::function<int32_t(uint32_t dirMask)> dirFromMask;
};

class SimulatedHost {
 public:
  explicit SimulatedHost(CollisionMap scenery = CollisionMap());
  SimulatedHost(const SimulatedHost&) = delete;
  SimulatedHost& operator=(const SimulatedHost&) = delete;

  // The record lives as long as the host.
  HostObject* addObject(const ObjectSetup& setup);

  void setTimerBased(bool on, double timerCoef);
  void seedDirections(uint32_t seed);
  // While set, DirFromMask answers this direction for a non-empty mask, its generator stepping as ever: as if the
  // mask held that direction alone.
  void forcePicks(std::optional<int32_t> dir) { forcedPick_ = dir; }
  CollisionMap& scenery() { return scenery_; }
  const CollisionMap& scenery() const { return scenery_; }
  HostRunHeader& runHeader() { return run_.header; }

  bool boxIsFree(const HostObject* obj, int32_t x, int32_t y) const {
    const SimObject& object = hostedObject<SimObject>(obj);
    int32_t left, top;
    // In 32 bits whenever the corner fits, which the 32-bit builds do several times faster than in 64.
    if (__builtin_sub_overflow(x, object.hotX, &left) || __builtin_sub_overflow(y, object.hotY, &top)) {
      return farBoxIsFree(object, x, y);
    }
    return !scenery_.anySolid(left, top, object.width, object.height);
  }

  // Whether the box, less its outer ring of pixels, covers a solid pixel: it is more than one pixel deep in solid.
  bool boxIsDeepInSolid(const HostObject* obj) const;
  // Whether the box one pixel lower would cover a solid pixel: the object stands on the ground.
  bool standsOnSolid(const HostObject* obj) const;

  void record(bool on) { recording_ = on; }
  const std::vector<HostCall>& calls() const { return calls_; }
  std::vector<std::string> callTexts() const;
  void clearCalls() { calls_.clear(); }

  HostScript script;

 private:
  struct RunRecord {
    HostRunHeader header;
    SimulatedHost* host;
  };
  // HostObject first, so the services find the rest from the record the plug-in hands back.
  struct SimObject {
    HostObject record;
    SimulatedHost* host;
    int32_t width, height, hotX, hotY;
    double restX, restY;  // sub-pixel part of the motion
  };

  // The step of one pixel along a direction.
  struct Unit {
    double x, y;
  };

  static SimObject& simObject(HostObject* obj);
  static void serviceSetAnimation(HostObject* obj, int32_t anim);
  static int32_t serviceDirFromMask(HostObject* obj, uint32_t dirMask);
  static void serviceMoveObject(HostObject* obj);
  static int32_t serviceApproach(HostObject* obj, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c1,
                                 int32_t c2, int32_t* outX, int32_t* outY);
  static void serviceSettle(HostObject* obj);
  static int32_t serviceTestPosition(HostObject* obj, int32_t x, int32_t y, int32_t c1, int32_t c2, int32_t c3);

  int32_t testPosition(HostObject* obj, int32_t x, int32_t y);
  int32_t approach(HostObject* obj, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* outX, int32_t* outY);
  int32_t pickDirection(HostObject* obj, uint32_t dirMask);
  // Computed once a direction, with the same operations as ever: the trigonometry was most of MoveObject's cost.
  const Unit& unitOf(int32_t dir) {
    const uint32_t index = static_cast<uint32_t>(dir) & 31u;
    return knownUnits_ >> index & 1u ? units_[index] : newUnit(index);
  }
  const Unit& newUnit(uint32_t index);
  bool farBoxIsFree(const SimObject& object, int32_t x, int32_t y) const;
  // Records the call that `make` gives, made only when recording.
  template <typename Make>
  void log(Make make) {
    if (recording_) calls_.push_back(make());
  }

  CollisionMap scenery_;
  HostAppHeader app_{};
  RunRecord run_{};
  std::deque<SimObject> objects_;
  uint32_t generator_ = 1;
  std::optional<int32_t> forcedPick_;
  std::array<Unit, 32> units_{};
  uint32_t knownUnits_ = 0;  // bit n: units_[n] is computed
  bool recording_ = false;
  std::vector<HostCall> calls_;
};
