/*
 * Alternates waiting and moving phases on one timer: each Move adds the frame's share of time,
 * switches phase once moveTime or waitTime is reached, then animates and moves the object. begin
 * has to run first, because it sets up the opening wait.
 */
#include "run_movement.h"

#include <cstdlib>

#include "host_services.h"

inline namespace wanderer {

namespace {

// The random share taken off a waiting phase: 0 to waitRandom - 1, and 0 when waitRandom is 0.
double shareDraw(const MvtParams& params) {
  // Drawn even when waitRandom is 0, so every wait advances the generator by one.
  const uint32_t drawn = static_cast<uint32_t>(std::rand());
  return params.waitRandom == 0 ? 0.0 : static_cast<double>(drawn % params.waitRandom);
}

// A picked direction outside 0 to 31 is brought back once.
int32_t wrappedOnce(int32_t dir) {
  if (dir >= 32) dir -= 32;
  if (dir < 0) dir += 32;
  return dir;
}

}  // namespace

void CRunMvt1::begin(HostObject* obj) {
  obj->dir = dirFromMask(obj, definition->params.moveDir);
  waiting = 1;
  timer = shareDraw(definition->params);
  obj->speed = 0;
}

int32_t CRunMvt1::Move(HostObject* obj) {
  if (!definition) return 0;
  const MvtParams& params = definition->params;
  timer += frameCoefficient(obj);
  // A moving phase whose speed is 0 falls through to the waiting test and ends after waitTime.
  if (obj->speed != 0 && waiting == 0) {
    if (timer >= static_cast<double>(params.moveTime)) {
      waiting = 1;
      // The share is a head start: with waitTime 120 and a share of 20, 100 units remain.
      timer = shareDraw(params);
      obj->speed = 0;
    }
  } else if (timer >= static_cast<double>(params.waitTime)) {
    waiting = 0;
    timer = 0.0;
    obj->speed = params.moveSpeed;
    obj->dir = wrappedOnce(dirFromMask(obj, params.moveDir));
  }
  setAnimation(obj, 1);
  moveObject(obj);
  return 1;
}

void CRunMvt1::Stop(HostObject* obj, int32_t backOut) {
  if (backOut != 0) {
    const BackOutAnswer back = approachPreviousPosition(obj);
    obj->x = back.x;
    obj->y = back.y;
    // The timer is kept, so time already spent moving counts towards waitTime.
    waiting = 1;
  }
  obj->speed = 0;
}

void CRunMvt1::Start(HostObject* obj) {
  if (definition) obj->speed = definition->params.moveSpeed;
}

}  // namespace wanderer
