// The Wallhugger as the host of the platform's own ABI (msvc_abi_host/) must find it. Compiled by that host
// alone, with its headers only.

#include "expected.h"
#include "run_scenario.h"

namespace {

constexpr uint8_t kBlock[] = {0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00,
                              0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01};
constexpr ExpectedRow kRows[] = {
    {0x52000, 1001, 1002, PropTypeSpinEdit, 4, {0, 100}, 0, 0},
    {0x52001, 1003, 1004, PropTypeDirSelector, 4, {1, 4, 0x12}, 1, 0},
    {0x52002, 1005, 1006, PropTypeDirSelector, 4, {0, 2, 2}, 2, 0},
    {0x52003, 1007, 1008, PropTypeDirSelector, 4, {1, 4, 0x12}, 3, 0},
    {0x52004, 1009, 1010, PropTypeDirSelector, 4, {1, 4, 0x12}, 4, 0},
};
constexpr uint16_t kActions[] = {0x0400, 0x0500, 0x0600, 0x0900, 0x0A00, 0x2D00, 0x2F00};

// One block in open space.
constexpr Solid kBlockInSpace[] = {{60, 40, 100, 80}};

// The crawler meets the block's left face, climbs it and goes round the outside clockwise, hugging it. At a
// corner its diagonal side probe may make it turn once more and turn back in the next frame; the headings it
// holds go round: up, right, down, left.
void wallhuggerRoundBlock(Report& report, CMvt* definition, CRunMvt* run, MovingObject& object) {
  beginCallGroup();
  setSelector(definition, PropIdBase + 2, {0, 0, 2, 0});  // rotation sense: the surface on the right-hand side
  setSelector(definition, PropIdBase + 1, {0, 1, 4, 0});  // starts towards increasing x
  HostObject* obj = &object.record;
  FrameWatch watch;
  int32_t turns = 0, firstTurnAt = -1, wrongFirstTurn = 0, notQuarterTurns = 0, framesAwayFromBlock = 0;
  int32_t headingSince = 0, lastHeld = -1, heldHeadings = 0, outOfOrder = 0;
  run->Init(definition, obj);
  for (int32_t frame = 0; frame < kScenarioFrames; ++frame) {
    const int32_t dirBefore = obj->dir, moves = object.log.moveObject;
    const int32_t answer = run->Move(obj);
    watch.after(object, answer, moves);
    if (obj->dir != dirBefore) {
      const int32_t turn = (obj->dir - dirBefore) & 31;
      notQuarterTurns += turn != 8 && turn != 24;
      if (turns++ == 0) {
        firstTurnAt = frame;
        wrongFirstTurn = dirBefore != 0 || obj->dir != 8;
      } else if (frame - headingSince > 2) {
        outOfOrder += lastHeld >= 0 && dirBefore != ((lastHeld - 8) & 31);
        lastHeld = dirBefore;
        ++heldHeadings;
      }
      headingSince = frame;
    }
    if (firstTurnAt >= 0) framesAwayFromBlock += !isNearSolid(object, obj->x, obj->y, 2);
  }
  report.expectStackKept(endCallGroup(), "setting the parameters, Init and 400 frames of Move");
  watch.report(report, object);
  report.check(firstTurnAt >= 0 && firstTurnAt < 50,
               Text() << "the crawler reaches the block and climbs it, in frame " << firstTurnAt);
  report.check(!wrongFirstTurn, "the crawler turns up at the block's left face");
  report.expectEqual(notQuarterTurns, 0, "turns other than quarter turns");
  report.check(heldHeadings >= 5, Text() << "the crawler goes along the block's sides: " << heldHeadings << " sides");
  report.expectEqual(outOfOrder, 0, "sides taken out of the clockwise order up, right, down, left");
  report.expectEqual(framesAwayFromBlock, 0, "frames more than 2 pixels from the block once on it");
}

}  // namespace

extern const ExpectedPlugin kExpectedWallhugger = {
    "Wallhugger.mvx", L"Wallhugger", 0x47554857, kBlock, countOf(kBlock), kRows, countOf(kRows), kActions,
    countOf(kActions), 0x01010101,
    {1, true, false, StartEffect::Nothing, 0, "Start changes nothing", false},
    {{kBlockInSpace, countOf(kBlockInSpace)}, 20, 60, 8, 8, 4, 4, wallhuggerRoundBlock}};
