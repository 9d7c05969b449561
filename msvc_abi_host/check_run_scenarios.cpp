#include "collision_map.h"
#include "plugin_under_check.h"
#include "property_values.h"
#include "stack_check.h"

namespace {

constexpr int32_t kFrames = 400;

// A floor with a wall at each end.
constexpr Solid kCorridor[] = {{0, 80, 160, 100}, {0, 0, 8, 100}, {152, 0, 160, 100}};
// One block in open space.
constexpr Solid kBlock[] = {{60, 40, 100, 80}};
// A walled arena.
constexpr Solid kArena[] = {{0, 0, 200, 8}, {0, 192, 200, 200}, {0, 0, 8, 200}, {192, 0, 200, 200}};

void setWord(CMvt* definition, uint32_t id, uint32_t word) {
  CPropDWordValue value(word);
  definition->SetPropertyValue(nullptr, id, &value);
}

void setSelector(CMvt* definition, uint32_t id, DirSelectorValue words) {
  CPropDataValue value(sizeof words, &words);
  definition->SetPropertyValue(nullptr, id, &value);
}

// What every frame must show, whatever the movement: Move answers 1 and calls MoveObject exactly once, and the
// object ends the frame out of the scenery.
struct FrameWatch {
  int32_t wrongAnswers = 0, wrongMoveCalls = 0, framesInsideSolid = 0;
  void after(const MovingObject& object, int32_t answer, int32_t moveCallsBefore) {
    wrongAnswers += answer != 1;
    wrongMoveCalls += object.log.moveObject != moveCallsBefore + 1;
    framesInsideSolid += !isFreeAt(object, object.record.x, object.record.y);
  }
  void report(Report& report, const MovingObject& object) const {
    report.expectEqual(wrongAnswers, 0, "frames in which Move did not answer 1");
    report.expectEqual(wrongMoveCalls, 0, "frames in which Move did not call MoveObject exactly once");
    report.expectEqual(framesInsideSolid, 0, "frames ending inside a solid");
    report.expectEqual(object.log.wrongConstants, 0, "service calls with other constants than 0, 1, 0");
  }
};

// The walker falls onto the floor, walks right and turns round before each wall, and back.
void vaulterInCorridor(Report& report, CMvt* definition, CRunMvt* run, MovingObject& object) {
  beginCallGroup();
  definition->SetPropertyCheck(nullptr, PropIdBase + 3, 1);  // WallTurn
  setSelector(definition, PropIdBase + 2, {0, 1, 2, 0});      // starts towards increasing x
  HostObject* obj = &object.record;
  FrameWatch watch;
  int32_t landedAt = -1, turns = 0, misplacedTurns = 0, offFloorAfterLanding = 0, strayDirections = 0;
  run->Init(definition, obj);
  for (int32_t frame = 0; frame < kFrames; ++frame) {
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
  for (int32_t frame = 0; frame < kFrames; ++frame) {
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

// The mob stands and moves by turns inside the arena; the host bounces it off the walls, as a collision event
// with a bounce action would.
void wandererInArena(Report& report, CMvt* definition, CRunMvt* run, MovingObject& object) {
  beginCallGroup();
  setWord(definition, PropIdBase + 0, 16);  // speed: 2 pixels a frame
  setWord(definition, PropIdBase + 1, 30);  // move time
  setWord(definition, PropIdBase + 2, 20);  // wait
  setWord(definition, PropIdBase + 4, 10);  // random
  HostObject* obj = &object.record;
  FrameWatch watch;
  int32_t moving = 0, phaseLength = 0, movingPhases = 0, waitingPhases = 0, bounces = 0;
  int32_t wrongMovePhases = 0, wrongWaitPhases = 0, wrongSpeeds = 0, standingButMoved = 0;
  run->Init(definition, obj);
  for (int32_t frame = 0; frame < kFrames; ++frame) {
    const int32_t x = obj->x, y = obj->y, moves = object.log.moveObject;
    const int32_t answer = run->Move(obj);
    if (!isFreeAt(object, obj->x, obj->y)) {
      run->Bounce(obj, 1);
      ++bounces;
    }
    watch.after(object, answer, moves);
    const int32_t nowMoving = obj->speed != 0;
    wrongSpeeds += nowMoving && obj->speed != 16;
    standingButMoved += !nowMoving && (obj->x != x || obj->y != y);
    if (frame > 0 && nowMoving != moving) {
      if (moving) {
        ++movingPhases;
        wrongMovePhases += phaseLength != 30;
      } else {
        ++waitingPhases;
        wrongWaitPhases += phaseLength < 11 || phaseLength > 20;
      }
      phaseLength = 0;
    }
    if (frame == 0) report.check(!nowMoving, "the Wanderer starts standing");
    moving = nowMoving;
    ++phaseLength;
  }
  report.expectStackKept(endCallGroup(), "setting the parameters, Init and 400 frames of Move with bounces");
  watch.report(report, object);
  report.check(movingPhases >= 6 && waitingPhases >= 6,
               Text() << "moving and waiting phases take turns: " << movingPhases << " and " << waitingPhases);
  report.expectEqual(wrongMovePhases, 0, "moving phases not lasting the move time of 30 frames");
  report.expectEqual(wrongWaitPhases, 0, "waiting phases outside 11 to 20 frames (wait 20 less a share below 10)");
  report.expectEqual(wrongSpeeds, 0, "moving frames at another speed than 16");
  report.expectEqual(standingButMoved, 0, "standing frames in which the object moved");
  report.check(bounces > 0, Text() << "the Wanderer reaches the arena's walls: " << bounces << " bounces");
  report.check(object.log.dirFromMask >= movingPhases + 1,
               Text() << "a direction is picked at Init and for each moving phase: " << object.log.dirFromMask);
}

}  // namespace

void checkRunScenario(PluginUnderCheck& plugin) {
  Report& report = plugin.report;
  CMvt* definition = createDefinition(plugin);
  if (!definition) return;
  CRunMvt* run = createRunObject(plugin, definition);
  if (!run) return;
  HostRun host;
  initHostRun(host);
  MovingObject object;
  switch (plugin.expected.movement) {
    case Movement::Vaulter: {
      static constexpr Scenery scenery = {kCorridor, 3};
      placeObject(object, host, scenery, 40, 40, 8, 8, 4, 8);
      vaulterInCorridor(report, definition, run, object);
      break;
    }
    case Movement::Wallhugger: {
      static constexpr Scenery scenery = {kBlock, 1};
      placeObject(object, host, scenery, 20, 60, 8, 8, 4, 4);
      wallhuggerRoundBlock(report, definition, run, object);
      break;
    }
    case Movement::Wanderer: {
      static constexpr Scenery scenery = {kArena, 4};
      placeObject(object, host, scenery, 100, 100, 8, 8, 4, 4);
      wandererInArena(report, definition, run, object);
      break;
    }
  }
  beginCallGroup();
  delete run;
  report.expectStackKept(endCallGroup(), "delete of a runtime object");
  destroyDefinition(plugin, definition);
}
