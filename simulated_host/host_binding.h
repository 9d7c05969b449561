#pragma once
// How every host of the project (simulated, benchmark replay, fuzz) hands a movement its records: a run header
// whose services are the host's own and whose application record it keeps, and objects whose HostObject comes
// first, so that a service finds the host's own data from the record the movement hands back.

#include <type_traits>

#include "host_records.h"

// Points run at app and at the host's six services; the game starts frame-based with a timer coefficient of 1.
inline void bindRunHeader(HostRunHeader& run, HostAppHeader& app, SetAnimationFn setAnimation,
                          DirFromMaskFn dirFromMask, MoveObjectFn moveObject, ApproachFn approach, SettleFn settle,
                          TestPositionFn testPosition) {
  run.appHeader = &app;
  run.setAnimation = setAnimation;
  run.dirFromMask = dirFromMask;
  run.moveObject = moveObject;
  run.approach = approach;
  run.settle = settle;
  run.testPosition = testPosition;
  run.timerCoef = 1.0;
}

// A host keeps each object as a standard-layout Hosted whose first member is the HostObject: this gives back the
// Hosted whose record obj is. obj must come from that host.
template <typename Hosted>
Hosted& hostedObject(HostObject* obj) {
  static_assert(std::is_standard_layout_v<Hosted>, "the record must lie at the start");
  return *reinterpret_cast<Hosted*>(obj);
}

template <typename Hosted>
const Hosted& hostedObject(const HostObject* obj) {
  static_assert(std::is_standard_layout_v<Hosted>, "the record must lie at the start");
  return *reinterpret_cast<const Hosted*>(obj);
}

// Where an object of the simulated and replay hosts starts.
struct ObjectSetup {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 1;
  int32_t height = 1;
  int32_t hotX = 0;
  int32_t hotY = 0;
  int32_t dir = 0;
  int32_t speed = 0;
  int32_t anim = 0;
  float gateA = 1.0f;
  float gateB = 1.0f;
};

// Fills record from setup, under run, with the previous position at the start.
inline void placeRecord(HostObject& record, HostRunHeader& run, const ObjectSetup& setup) {
  record.runHeader = &run;
  record.x = record.prevX = setup.x;
  record.y = record.prevY = setup.y;
  record.dir = setup.dir;
  record.speed = setup.speed;
  record.anim = setup.anim;
  record.gateA = setup.gateA;
  record.gateB = setup.gateB;
}
