#pragma once
// Services that return at once: each object gets back, call by call, the answers and outs that the simulated host
// gave in a recorded run of the same situation; MoveObject and Settle put the object where they put it then.

#include <cstddef>
#include <deque>
#include <vector>

#include "host_records.h"
#include "simulated_host.h"

class ReplayHost {
 public:
  explicit ReplayHost(std::vector<HostCall> trace);
  ReplayHost(const ReplayHost&) = delete;
  ReplayHost& operator=(const ReplayHost&) = delete;

  // The record lives as long as the host.
  HostObject* addObject(const ObjectSetup& setup);
  // False when some object asked for a call other than the recorded one, or for more calls than were recorded.
  bool followedTrace() const { return followed_; }

 private:
  // HostObject first, so the services find the rest from the record the movement hands back.
  struct Object {
    HostObject record;
    ReplayHost* host;
    size_t next;
  };

  static const HostCall& nextCall(HostObject* obj, HostService service);
  static void place(HostObject* obj, const HostCall& call);
  static void setAnimation(HostObject* obj, int32_t anim);
  static int32_t dirFromMask(HostObject* obj, uint32_t dirMask);
  static void moveObject(HostObject* obj);
  static int32_t approach(HostObject* obj, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t* outX,
                          int32_t* outY);
  static void settle(HostObject* obj);
  static int32_t testPosition(HostObject* obj, int32_t, int32_t, int32_t, int32_t, int32_t);

  std::vector<HostCall> trace_;
  HostCall offTrace_{};
  bool followed_ = true;
  HostAppHeader app_{};
  HostRunHeader run_{};
  std::deque<Object> objects_;
};
