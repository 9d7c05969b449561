#pragma once
// The host's runtime movement interface and its trivial defaults.

#include <cstdint>

class CMvt;
struct HostObject;

// Slots in this order: DeletingDestructor, Init, Destroy, GetKindCode, Move, SetPosition, SetX, SetY, Stop, Bounce,
// Reverse, Start, SetSpeed, ReservedSetA, SetDirection, ReservedSetB..E, SetGravity, ReservedCallA, ReservedCallB,
// GetSpeed, ReservedGetA, ReservedGetB, GetGravity, ReservedGetC, ReservedQuery, ReservedSetF, ReservedAction.
// Owned by the host from CreateRunMovement to Destroy; the HostObject is only borrowed for each call.
// Coordinates arrive as 16-bit values in 32-bit slots.
class CRunMvt {
 public:
  virtual void* DeletingDestructor(uint32_t flags);
  virtual void Init(CMvt*, HostObject*) {}
  virtual void Destroy() { DeletingDestructor(1); }
  virtual int32_t GetKindCode() { return 2; }
  virtual int32_t Move(HostObject*) { return 0; }
  virtual void SetPosition(HostObject*, int32_t, int32_t) {}
  virtual void SetX(HostObject*, int32_t) {}
  virtual void SetY(HostObject*, int32_t) {}
  virtual void Stop(HostObject*, int32_t) {}
  virtual void Bounce(HostObject*, int32_t) {}
  virtual void Reverse(HostObject*) {}
  virtual void Start(HostObject*) {}
  virtual void SetSpeed(HostObject*, int32_t) {}
  virtual void ReservedSetA(HostObject*, int32_t) {}
  virtual void SetDirection(HostObject*, int32_t) {}
  virtual void ReservedSetB(HostObject*, int32_t) {}
  virtual void ReservedSetC(HostObject*, int32_t) {}
  virtual void ReservedSetD(HostObject*, int32_t) {}
  virtual void ReservedSetE(HostObject*, int32_t) {}
  virtual void SetGravity(HostObject*, int32_t) {}
  virtual int32_t ReservedCallA(HostObject*, int32_t, int32_t) { return 0; }
  virtual int32_t ReservedCallB(HostObject*, int32_t, int32_t) { return 0; }
  virtual int32_t GetSpeed(HostObject*) { return 0; }
  virtual int32_t ReservedGetA(HostObject*) { return 0; }
  virtual int32_t ReservedGetB(HostObject*) { return 0; }
  virtual int32_t GetGravity(HostObject*) { return 0; }
  virtual int32_t ReservedGetC(HostObject*) { return 0; }
  virtual int32_t ReservedQuery() { return 0; }
  virtual void ReservedSetF(HostObject*, int32_t) {}
  virtual void ReservedAction(HostObject*) {}

 protected:
  ~CRunMvt() = default;
};
