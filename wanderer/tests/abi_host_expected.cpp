// The Wanderer as the host of the platform's own ABI (msvc_abi_host/) must find it. Compiled by that host alone,
// with its headers only.

#include "expected.h"
#include "run_scenario.h"

namespace {

constexpr uint8_t kBlock[] = {0x00, 0x04, 0x00, 0x00, 0x00, 0x5A, 0x00, 0x00, 0x00, 0x78, 0x00,
                              0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x1E, 0x00, 0x00, 0x00};
// Repeats kPropertyTable row for row, with the ranges written in place instead of pointed to and
// without the all-zero closing row.
constexpr ExpectedRow kRows[] = {
    {0x52000, 1001, 1002, PropTypeSpinEdit, 4, {0, 100}, 0, 0},
    {0x52001, 1003, 1004, PropTypeSpinEdit, 4, {0, 60}, 1, 0},
    {0x52002, 1005, 1006, PropTypeSpinEdit, 4, {0, 300}, 2, 0},
    {0x52003, 1007, 1008, PropTypeDirSelector, 4, {1, 8, 0x12}, 3, 0},
    {0x52004, 1009, 1010, PropTypeSpinEdit, 4, {0, 300}, 4, 0},
};
// Must hold the same values in the same order as kAcceptedActions, which this file cannot include.
constexpr uint16_t kActions[] = {0x0400, 0x0500, 0x0600, 0x0900, 0x0A00, 0x2D00};

// A walled arena.
constexpr Solid kArena[] = {{0, 0, 200, 8}, {0, 192, 200, 200}, {0, 0, 8, 200}, {192, 0, 200, 200}};

// The mob stands and moves by turns inside the arena; the host bounces it off the walls, as a collision event
// with a bounce action would.
void wandererInArena(Report& report, CMvt* definition, CRunMvt* run, MovingObject& object) {
  beginCallGroup();
  // The parameters go in before Init, which already draws the first random share and picks a
  // direction.
  setWord(definition, PropIdBase + 0, 16);  // speed: 2 pixels a frame
  setWord(definition, PropIdBase + 1, 30);  // move time
  setWord(definition, PropIdBase + 2, 20);  // wait
  setWord(definition, PropIdBase + 4, 10);  // random
  HostObject* obj = &object.record;
  FrameWatch watch;
  int32_t moving = 0, phaseLength = 0, movingPhases = 0, waitingPhases = 0, bounces = 0;
  int32_t wrongMovePhases = 0, wrongWaitPhases = 0, wrongSpeeds = 0, standingButMoved = 0;
  run->Init(definition, obj);
  for (int32_t frame = 0; frame < kScenarioFrames; ++frame) {
    // Taken before Move so that each frame can be compared with the state it began in.
    const int32_t x = obj->x, y = obj->y, moves = object.log.moveObject;
    const int32_t answer = run->Move(obj);
    if (!isFreeAt(object, obj->x, obj->y)) {
      run->Bounce(obj, 1);
      ++bounces;
    }
    watch.after(object, answer, moves);
    const int32_t nowMoving = obj->speed != 0;
    wrongSpeeds += nowMoving && obj->speed != 16;
    // The comparison comes after a possible Bounce, so a push by the bounce in a standing frame
    // counts too.
    standingButMoved += !nowMoving && (obj->x != x || obj->y != y);
    // Frame 0 has no earlier frame to differ from. Phases are judged only when they end, so one
    // cut off by the last frame is never measured.
    if (frame > 0 && nowMoving != moving) {
      if (moving) {
        ++movingPhases;
        wrongMovePhases += phaseLength != 30;
      } else {
        ++waitingPhases;
        // The share is 0 to 9, so a full wait lasts from 20 - 9 = 11 to 20 - 0 = 20 frames.
        wrongWaitPhases += phaseLength < 11 || phaseLength > 20;
      }
      // The increment below then counts the current frame as the first of the new phase.
      phaseLength = 0;
    }
    if (frame == 0) report.check(!nowMoving, "the Wanderer starts standing");
    moving = nowMoving;
    ++phaseLength;
  }
  report.expectStackKept(endCallGroup(), "setting the parameters, Init and 400 frames of Move with bounces");
  watch.report(report, object);
  // A pair of phases takes at most 30 + 20 = 50 frames, so 400 frames leave room for about eight.
  report.check(movingPhases >= 6 && waitingPhases >= 6,
               Text() << "moving and waiting phases take turns: " << movingPhases << " and " << waitingPhases);
  report.expectEqual(wrongMovePhases, 0, "moving phases not lasting the move time of 30 frames");
  report.expectEqual(wrongWaitPhases, 0, "waiting phases outside 11 to 20 frames (wait 20 less a share below 10)");
  report.expectEqual(wrongSpeeds, 0, "moving frames at another speed than 16");
  report.expectEqual(standingButMoved, 0, "standing frames in which the object moved");
  report.check(bounces > 0, Text() << "the Wanderer reaches the arena's walls: " << bounces << " bounces");
  // At least, not exactly: a moving phase still running at the end has had its pick but is not in
  // movingPhases.
  report.check(object.log.dirFromMask >= movingPhases + 1,
               Text() << "a direction is picked at Init and for each moving phase: " << object.log.dirFromMask);
}

}  // namespace

// A const at namespace scope is local to its file by default; extern lets other files link to it.
extern const ExpectedPlugin kExpectedWanderer = {
    "Wanderer.mvx", L"Wanderer", 0x52444E57, kBlock, countOf(kBlock), kRows, countOf(kRows), kActions,
    countOf(kActions), 0xFFFFFFFF,
    {1, false, true, StartEffect::SetsSpeed, 4, "Start: the Wanderer's speed", false},
    {{kArena, countOf(kArena)}, 100, 100, 8, 8, 4, 4, wandererInArena}};
