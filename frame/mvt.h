#pragma once
// The host's movement definition interface and its do-nothing defaults.

#include <cstdint>

class CPropValue;
class CRunMvt;
class HostPropertyManager;

// Slots in this order: DeletingDestructor, ReservedHook, Destroy, GetModule, ReservedProbeA, Clone, Equals,
// ReservedProbeB, AddProperties, RemoveProperties, Get/SetPropertyValue, Get/SetPropertyCheck, ReservedProbeC..E,
// ReservedPokeA, AcceptsAction, ReservedProbeF, ReservedPokeB, ReservedProbeG, GetDirMask, LoadParams, SaveParams,
// CreateRunMovement, ReservedPokeC. Owned by whoever created it (CreateMvt, Clone) and disposed of with Destroy.
class CMvt {
 public:
  virtual void* DeletingDestructor(uint32_t flags);
  virtual void ReservedHook() {}
  virtual void Destroy() { DeletingDestructor(1); }
  virtual void* GetModule() { return nullptr; }
  virtual int32_t ReservedProbeA(int32_t, int32_t) { return 0; }
  virtual CMvt* Clone() { return nullptr; }
  virtual int32_t Equals(CMvt*) { return 0; }
  virtual int32_t ReservedProbeB() { return 2; }
  virtual void AddProperties(HostPropertyManager*, int32_t) {}
  virtual void RemoveProperties(HostPropertyManager*) {}
  virtual CPropValue* GetPropertyValue(void*, uint32_t) { return nullptr; }
  virtual void SetPropertyValue(void*, uint32_t, CPropValue*) {}
  virtual int32_t GetPropertyCheck(void*, uint32_t) { return 0; }
  virtual void SetPropertyCheck(void*, uint32_t, int32_t) {}
  virtual int32_t ReservedProbeC(int32_t, int32_t) { return 1; }
  virtual int32_t ReservedProbeD(int32_t, int32_t) { return 0; }
  virtual int32_t ReservedProbeE(int32_t, int32_t) { return 0; }
  virtual void ReservedPokeA(int32_t, int32_t, int32_t) {}
  virtual int32_t AcceptsAction(int32_t) { return 1; }
  virtual int32_t ReservedProbeF() { return 0; }
  virtual void ReservedPokeB(int32_t) {}
  virtual int32_t ReservedProbeG() { return 1; }
  virtual uint32_t GetDirMask() { return 0; }
  virtual int32_t LoadParams(const void*, int32_t, int32_t) { return 0; }
  virtual int32_t SaveParams(void*, int32_t*, int32_t) { return 0; }
  virtual CRunMvt* CreateRunMovement() { return nullptr; }
  virtual void ReservedPokeC(int32_t, int32_t, int32_t, int32_t) {}

 protected:
  ~CMvt() = default;
};
