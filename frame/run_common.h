#pragma once
// The runtime operations the three movements share; each CRunMvt1 derives from this and overrides its own.

#include "host_records.h"
#include "run_mvt.h"

// Slot order as CRunMvt; holds no data. Owned by the host, disposed of with Destroy.
class CRunMvtCommon : public CRunMvt {
 public:
  int32_t GetKindCode() override { return 1; }
  void SetPosition(HostObject* obj, int32_t x, int32_t y) override;
  void SetX(HostObject* obj, int32_t x) override;
  void SetY(HostObject* obj, int32_t y) override;
  void Stop(HostObject* obj, int32_t backOut) override;
  void Bounce(HostObject* obj, int32_t backOut) override;
  void Reverse(HostObject* obj) override;
  void SetSpeed(HostObject* obj, int32_t speed) override { obj->speed = speed; }
  void SetDirection(HostObject* obj, int32_t dir) override { obj->dir = dir; }
  int32_t GetSpeed(HostObject* obj) override { return obj->speed; }

 protected:
  ~CRunMvtCommon() = default;
};

struct BackOutAnswer {
  int32_t found;
  int32_t x;
  int32_t y;
};

// Asks the host for the first free position from the object towards its previous position. The outs start at the
// object's own position, so a host that writes nothing leaves the object where it is.
BackOutAnswer approachPreviousPosition(HostObject* obj);
