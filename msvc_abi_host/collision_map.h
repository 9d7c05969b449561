#pragma once
// A tiny scenery of solid rectangles and the six runtime services over it. The host's choices: an object is a box
// placed at its position less its hot spot; outside the rectangles is free; MoveObject moves speed / 8 pixels a
// frame along dir, keeping the fraction, and never looks at the scenery; Approach walks its segment pixel by
// pixel from its start and leaves the outs alone when nothing is free; Settle moves the object up to the nearest
// free height; DirFromMask draws evenly from the mask with a generator of its own.

#include <stdint.h>

#include "records.h"

struct Solid {
  int32_t left, top, right, bottom;  // right and bottom excluded
};

struct Scenery {
  const Solid* solids;
  int32_t count;
};

struct ServiceLog {
  int32_t setAnimation = 0, dirFromMask = 0, moveObject = 0, approach = 0, settle = 0, testPosition = 0;
  int32_t wrongConstants = 0;  // calls whose fixed arguments were not 0, 1 (, 0)
  int32_t lastAnimation = 0;
  // The last Approach: its segment, answer and the outs it wrote.
  int32_t approachFrom[2] = {}, approachTo[2] = {}, approachFound = 0, approachOut[2] = {};
};

// The host's moving object: the record the plug-in sees, then what only the host knows.
struct MovingObject {
  HostObject record;
  const Scenery* scenery;
  int32_t width, height, hotX, hotY;
  double restX, restY;
  uint32_t generator;
  ServiceLog log;
};

// The run record with the six services filled in and timer-based movement off.
struct HostRun {
  HostAppHeader app;
  HostRunHeader header;
};
void initHostRun(HostRun& run);

// A moving object at (x, y) with a box of width x height around the hot spot, over scenery, in run.
void placeObject(MovingObject& object, HostRun& run, const Scenery& scenery, int32_t x, int32_t y, int32_t width,
                 int32_t height, int32_t hotX, int32_t hotY);

// The box at (x, y) overlaps no solid.
bool isFreeAt(const MovingObject& object, int32_t x, int32_t y);
// The box at (x, y) grown by margin pixels on every side touches a solid.
bool isNearSolid(const MovingObject& object, int32_t x, int32_t y, int32_t margin);
