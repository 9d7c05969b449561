#pragma once
// What the movements' run scenarios (RunScenario::run, in each movement's tests/abi_host_expected.cpp) share:
// their length, setting a parameter, and the checks every frame must pass whatever the movement.

#include <stdint.h>

#include "collision_map.h"
#include "interfaces.h"
#include "property_values.h"
#include "records.h"
#include "report.h"
#include "stack_check.h"

constexpr int32_t kScenarioFrames = 400;

void setWord(CMvt* definition, uint32_t id, uint32_t word);
void setSelector(CMvt* definition, uint32_t id, DirSelectorValue words);

// Move answers 1 and calls MoveObject exactly once, and the object ends the frame out of the scenery.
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
