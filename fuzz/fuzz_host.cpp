/*
 * Plays the host by answering a movement's service calls from the fuzz input. The constructor
 * binds the services into the run header and fills the records; a later call brings only the
 * HostObject, from which hostOf recovers the FuzzHost with its counters and input. Draws happen in
 * call order, so adding or reordering one changes what an existing input means.
 */
#include "fuzz_host.h"

#include <cstring>

#include "host_binding.h"

namespace {

// Copying raw bits lets NaN, infinities and denormals through, which a draw from a numeric range
// would leave out.
double anyDouble(FuzzedDataProvider& input) {
  const uint64_t bits = input.ConsumeIntegral<uint64_t>();
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

float anyFloat(FuzzedDataProvider& input) {
  const uint32_t bits = input.ConsumeIntegral<uint32_t>();
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

FuzzHost::FuzzHost(FuzzedDataProvider& input) : input_(input) {
  object_.host = this;
  object_.record.runHeader = &run_;
  bindRunHeader(run_, app_, &setAnimation, &dirFromMask, &moveObject, &approach, &settle, &testPosition);
  rewriteRecords();
}

void FuzzHost::rewriteRecords() {
  HostObject& obj = object_.record;
  obj.x = input_.ConsumeIntegral<int32_t>();
  obj.y = input_.ConsumeIntegral<int32_t>();
  obj.prevX = input_.ConsumeIntegral<int32_t>();
  obj.prevY = input_.ConsumeIntegral<int32_t>();
  obj.dir = input_.ConsumeIntegral<int32_t>();
  obj.speed = input_.ConsumeIntegral<int32_t>();
  obj.anim = input_.ConsumeIntegral<int32_t>();
  obj.gateA = anyFloat(input_);
  obj.gateB = anyFloat(input_);
  app_.appFlags = input_.ConsumeIntegral<uint32_t>();
  run_.timerCoef = anyDouble(input_);
}

// Valid only for the record inside an Object, since the host pointer is read from the memory
// behind it.
FuzzHost& FuzzHost::hostOf(HostObject* obj) { return *hostedObject<Object>(obj).host; }

void FuzzHost::setAnimation(HostObject* obj, int32_t) { hostOf(obj).count(HostService::SetAnimation); }

int32_t FuzzHost::dirFromMask(HostObject* obj, uint32_t) {
  FuzzHost& host = hostOf(obj);
  host.count(HostService::DirFromMask);
  return host.input_.ConsumeIntegral<int32_t>();
}

void FuzzHost::moveObject(HostObject* obj) {
  FuzzHost& host = hostOf(obj);
  host.count(HostService::MoveObject);
  // Once the input is spent ConsumeBool gives false, so the object then stays put. On a move, the
  // old position is saved before x and y are overwritten.
  if (!host.input_.ConsumeBool()) return;
  obj->prevX = obj->x;
  obj->prevY = obj->y;
  obj->x = host.input_.ConsumeIntegral<int32_t>();
  obj->y = host.input_.ConsumeIntegral<int32_t>();
}

int32_t FuzzHost::approach(HostObject* obj, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t* outX,
                           int32_t* outY) {
  FuzzHost& host = hostOf(obj);
  host.count(HostService::Approach);
  // Writing the outs and the returned answer are separate draws, so a nonzero answer may come with
  // untouched outs.
  if (host.input_.ConsumeBool()) {
    *outX = host.input_.ConsumeIntegral<int32_t>();
    *outY = host.input_.ConsumeIntegral<int32_t>();
  }
  return host.input_.ConsumeIntegral<int32_t>();
}

void FuzzHost::settle(HostObject* obj) {
  FuzzHost& host = hostOf(obj);
  host.count(HostService::Settle);
  if (host.input_.ConsumeBool()) obj->y = host.input_.ConsumeIntegral<int32_t>();
}

int32_t FuzzHost::testPosition(HostObject* obj, int32_t, int32_t, int32_t, int32_t, int32_t) {
  FuzzHost& host = hostOf(obj);
  host.count(HostService::TestPosition);
  return host.input_.ConsumeIntegral<int32_t>();
}
