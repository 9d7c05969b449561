/*
 * Carries out the actions the movements share by writing straight into the host's object record.
 * Init binds the definition before begin runs, and backing out goes through one host query whose
 * answer Stop and Bounce then apply. Positions are narrowed to signed 16 bits, so 65535 is stored
 * as -1.
 */
#include "run_common.h"

#include "arithmetic.h"
#include "definition.h"
#include "host_services.h"
#include "run_movement.h"

inline namespace PLUGIN_NAMESPACE {

BackOutAnswer approachPreviousPosition(HostObject* obj) {
  BackOutAnswer answer{0, obj->x, obj->y};
  answer.found = approach(obj, obj->x, obj->y, obj->prevX, obj->prevY, &answer.x, &answer.y);
  return answer;
}

void CRunMvtCommon::Init(CMvt* def, HostObject* obj) {
  definition = static_cast<const CMvt1*>(def);
  if (definition) static_cast<CRunMvt1*>(this)->begin(obj);
}

void CRunMvtCommon::SetPosition(HostObject* obj, int32_t x, int32_t y) {
  obj->x = lowHalfSigned(x);
  obj->y = lowHalfSigned(y);
}

void CRunMvtCommon::SetX(HostObject* obj, int32_t x) { obj->x = lowHalfSigned(x); }

void CRunMvtCommon::SetY(HostObject* obj, int32_t y) { obj->y = lowHalfSigned(y); }

void CRunMvtCommon::Stop(HostObject* obj, int32_t backOut) {
  if (backOut == 0) {
    obj->speed = 0;
    return;
  }
  const BackOutAnswer back = approachPreviousPosition(obj);
  if (back.found) {
    obj->x = back.x;
    obj->y = back.y;
  }
}

void CRunMvtCommon::Bounce(HostObject* obj, int32_t backOut) {
  if (backOut != 0) {
    const BackOutAnswer back = approachPreviousPosition(obj);
    // Unlike Stop, this takes the outs whatever found says; if the host wrote nothing, they still
    // hold the object's own position.
    obj->x = back.x;
    obj->y = back.y;
  }
  obj->dir = reversedDirection(obj->dir);
}

void CRunMvtCommon::Reverse(HostObject* obj) { obj->dir = reversedDirection(obj->dir); }

}  // namespace PLUGIN_NAMESPACE
