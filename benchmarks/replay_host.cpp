/*
 * Plays one recorded list of calls back to any number of objects, each with its own cursor into
 * the shared trace. Every service goes through nextCall, which reaches the object's cursor from
 * the record passed in and compares only the service, not the arguments. A mismatch or an
 * exhausted trace clears followed_ for good.
 */
#include "replay_host.h"

ReplayHost::ReplayHost(std::vector<HostCall> trace) : trace_(std::move(trace)) {
  bindRunHeader(run_, app_, &setAnimation, &dirFromMask, &moveObject, &approach, &settle, &testPosition);
}

HostObject* ReplayHost::addObject(const ObjectSetup& setup) {
  // A deque's emplace_back leaves earlier elements where they are, so record pointers already
  // handed out stay valid.
  Object& object = objects_.emplace_back();
  object.host = this;
  object.next = 0;
  placeRecord(object.record, run_, setup);
  return &object.record;
}

const HostCall& ReplayHost::nextCall(HostObject* obj, HostService service) {
  Object& object = hostedObject<Object>(obj);
  ReplayHost& host = *object.host;
  if (object.next < host.trace_.size() && host.trace_[object.next].service == service) {
    return host.trace_[object.next++];
  }
  // The cursor stays put, so the object keeps getting offTrace_ until it asks for the service
  // still waiting there.
  host.followed_ = false;
  return host.offTrace_;
}

void ReplayHost::setAnimation(HostObject* obj, int32_t) { nextCall(obj, HostService::SetAnimation); }

int32_t ReplayHost::dirFromMask(HostObject* obj, uint32_t) {
  return nextCall(obj, HostService::DirFromMask).answer;
}

void ReplayHost::place(HostObject* obj, const HostCall& call) {
  if (!call.wroteOuts) return;
  obj->x = call.outX;
  obj->y = call.outY;
}

void ReplayHost::moveObject(HostObject* obj) { place(obj, nextCall(obj, HostService::MoveObject)); }

int32_t ReplayHost::approach(HostObject* obj, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t* outX,
                             int32_t* outY) {
  const HostCall& call = nextCall(obj, HostService::Approach);
  if (call.wroteOuts) {
    *outX = call.outX;
    *outY = call.outY;
  }
  return call.answer;
}

void ReplayHost::settle(HostObject* obj) { place(obj, nextCall(obj, HostService::Settle)); }

int32_t ReplayHost::testPosition(HostObject* obj, int32_t, int32_t, int32_t, int32_t, int32_t) {
  return nextCall(obj, HostService::TestPosition).answer;
}
