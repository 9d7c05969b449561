// The Vaulter as the host of the platform's own ABI (msvc_abi_host/) must find it. Compiled by that host alone,
// with its headers only.

#include "expected.h"
#include "run_scenario.h"

namespace {

constexpr uint8_t kBlock[] = {0x00, 0x08, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x01,
                              0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00,
                              0x00, 0x20, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00};
constexpr ExpectedRow kRows[] = {
    {0x52000, 1001, 1002, PropTypeSpinEdit, 4, {0, 50}, 0, 0},
    {0x52001, 1003, 1004, PropTypeSpinEdit, 4, {0, 50}, 1, 0},
    {0x52002, 1005, 1006, PropTypeDirSelector, 4, {1, 2, 0x12}, 2, 0},
    {0x52003, 1007, 1008, PropTypeCheckbox, 1, {}, -1, 0x01},
    {0x52007, 1015, 1017, PropTypeCheckbox, 1, {}, -1, 0x04},
    {0x52004, 1011, 1012, PropTypeSpinEdit, 4, {0, 100}, 4, 0},
    {0x52005, 1009, 1010, PropTypeCheckbox, 1, {}, -1, 0x02},
    {0x52008, 1016, 1018, PropTypeCheckbox, 1, {}, -1, 0x08},
    {0x52006, 1013, 1014, PropTypeSpinEdit, 4, {0, 100}, 5, 0},
    {0x5200A, 1021, 1022, PropTypeCheckbox, 1, {}, -1, 0x10},
    {0x52009, 1019, 1020, PropTypeSpinEdit, 4, {0, 100}, 6, 0},
};
constexpr uint16_t kActions[] = {0x0400, 0x0500, 0x0600, 0x0900, 0x0A00, 0x2D00, 0x2F00};

// A floor with a wall at each end.
constexpr Solid kCorridor[] = {{0, 80, 160, 100}, {0, 0, 8, 100}, {152, 0, 160, 100}};

// The walker falls onto the floor, walks right and turns round before each wall, and back.
void vaulterInCorridor(Report& report, CMvt* definition, CRunMvt* run, MovingObject& object) {
  beginCallGroup();
  definition->SetPropertyCheck(nullptr, PropIdBase + 3, 1);  // WallTurn
  setSelector(definition, PropIdBase + 2, {0, 1, 2, 0});      // starts towards increasing x
  HostObject* obj = &object.record;
  FrameWatch watch;
  int32_t landedAt = -1, turns = 0, misplacedTurns = 0, offFloorAfterLanding = 0, strayDirections = 0;
  run->Init(definition, obj);
  for (int32_t frame = 0; frame < kScenarioFrames; ++frame) {
    const int32_t dirBefore = obj->dir, moves = object.log.moveObject;
    const int32_t answer = run->Move(obj);
    watch.after(object, answer, moves);
    if (landedAt < 0 && object.log.settle > 0) landedAt = frame;
    if (landedAt >= 0) offFloorAfterLanding += obj->y != 80;
    strayDirections += obj->dir != 0 && obj->dir != 16;
    if (obj->dir != dirBefore) {
      ++turns;
      // The gap between the box and the wall it was heading for.
      const int32_t gap = dirBefore == 0 ? 152 - (obj->x + 4) : (obj->x - 4) - 8;
      misplacedTurns += gap < 0 || gap > 20;
    }
  }
  report.expectStackKept(endCallGroup(), "setting the parameters, Init and 400 frames of Move");
  watch.report(report, object);
  report.check(landedAt >= 0 && landedAt < 60, Text() << "the walker lands on the floor, in frame " << landedAt);
  report.expectEqual(offFloorAfterLanding, 0, "frames off the floor after landing");
  report.check(turns >= 3, Text() << "the walker turns at the walls again and again: " << turns << " turns");
  report.expectEqual(misplacedTurns, 0, "turns more than 20 pixels from a wall ahead");
  report.expectEqual(strayDirections, 0, "frames heading elsewhere than right or left");
}

}  // namespace

extern const ExpectedPlugin kExpectedVaulter = {
    "Vaulter.mvx", L"Vaulter", 0x52544C56, kBlock, countOf(kBlock), kRows, countOf(kRows), kActions,
    countOf(kActions), 0x00010001,
    {1, true, false, StartEffect::SetsAnimation, 7, "Start: the Vaulter jumps, animation", true},
    {{kCorridor, countOf(kCorridor)}, 40, 40, 8, 8, 4, 8, vaulterInCorridor}};
