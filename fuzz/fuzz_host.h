#pragma once
// A host whose every answer comes from the fuzz input: what TestPosition and Approach answer and write into the
// outs, the direction DirFromMask picks, and where MoveObject and Settle put the object. It counts each service's
// calls, so a harness can hold a movement to the calls it may make.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "host_records.h"
#include "host_service.h"

using ServiceCounts = std::array<int32_t, kHostServiceCount>;

class FuzzHost {
 public:
  explicit FuzzHost(FuzzedDataProvider& input);
  FuzzHost(const FuzzHost&) = delete;
  FuzzHost& operator=(const FuzzHost&) = delete;

  HostObject* object() { return &object_.record; }
  // The host rewrites its records between calls: position, previous position, direction, speed, animation,
  // gates, timer coefficient and flags, any values.
  void rewriteRecords();

  const ServiceCounts& counts() const { return counts_; }
  void clearCounts() { counts_ = {}; }

 private:
  // HostObject first, so a service finds the host from the record the movement hands back.
  struct Object {
    HostObject record;
    FuzzHost* host;
  };

  static FuzzHost& hostOf(HostObject* obj);
  static void setAnimation(HostObject* obj, int32_t anim);
  static int32_t dirFromMask(HostObject* obj, uint32_t dirMask);
  static void moveObject(HostObject* obj);
  static int32_t approach(HostObject* obj, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c1, int32_t c2,
                          int32_t* outX, int32_t* outY);
  static void settle(HostObject* obj);
  static int32_t testPosition(HostObject* obj, int32_t x, int32_t y, int32_t c1, int32_t c2, int32_t c3);

  void count(HostService service) { ++counts_[static_cast<size_t>(service)]; }

  FuzzedDataProvider& input_;
  HostAppHeader app_{};
  HostRunHeader run_{};
  Object object_{};
  ServiceCounts counts_{};
};
