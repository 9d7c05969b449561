#pragma once
// The host's movement definition interface and its do-nothing defaults.
// Threading: the host calls every operation from its one thread, one call at a time; nothing here locks.

#include <cstdint>

class CPropValue;
class CRunMvt;
class HostPropertyManager;

// Declared in slot order; the conformance test pins each index. Owned by whoever created it (CreateMvt, Clone) and
// disposed of with Destroy. Unnamed arguments are passed by the host and read by no movement.
class CMvt {
 public:
  // Slot of the host's virtual destructor: frees the object when bit 0 of flags is set; returns this.
  virtual void* DeletingDestructor(uint32_t flags);

  virtual void ReservedHook() {}

  // The host is done with the object: frees it. The object must not be used afterwards.
  virtual void Destroy() { DeletingDestructor(1); }

  // The plug-in's module handle, for the host to load the movement's resources; not owned by the caller.
  virtual void* GetModule() { return nullptr; }

  virtual int32_t ReservedProbeA(int32_t, int32_t) { return 0; }

  // A new definition object with the same parameters, owned by the caller (Destroy); null when memory runs out.
  virtual CMvt* Clone() { return nullptr; }

  // 1 when other, a definition object of the same movement borrowed for the call, holds the same parameters, else 0.
  virtual int32_t Equals([[maybe_unused]] CMvt* other) { return 0; }

  virtual int32_t ReservedProbeB() { return 2; }

  // The editor opens the movement's properties: hands the constant property table to manager, which keeps the
  // pointer until RemoveProperties. The manager stays the host's.
  virtual void AddProperties([[maybe_unused]] HostPropertyManager* manager, int32_t) {}

  // The editor closes the properties: takes back from manager the table AddProperties handed over.
  virtual void RemoveProperties([[maybe_unused]] HostPropertyManager* manager) {}

  // A new value of property id, owned by the caller (CPropValue::Delete); null when memory runs out.
  virtual CPropValue* GetPropertyValue(void*, [[maybe_unused]] uint32_t id) { return nullptr; }

  // The editor changed property id: reads value, which stays the caller's, during the call only. Null is ignored.
  virtual void SetPropertyValue(void*, [[maybe_unused]] uint32_t id, [[maybe_unused]] CPropValue* value) {}

  // State of check box id: 0 or 1.
  virtual int32_t GetPropertyCheck(void*, [[maybe_unused]] uint32_t id) { return 0; }

  // The editor ticked (state nonzero) or cleared check box id.
  virtual void SetPropertyCheck(void*, [[maybe_unused]] uint32_t id, [[maybe_unused]] int32_t state) {}

  virtual int32_t ReservedProbeC(int32_t, int32_t) { return 1; }
  virtual int32_t ReservedProbeD(int32_t, int32_t) { return 0; }
  virtual int32_t ReservedProbeE(int32_t, int32_t) { return 0; }
  virtual void ReservedPokeA(int32_t, int32_t, int32_t) {}

  // 1 when the movement takes the host action whose code is the low 16 bits of actionCode, else 0.
  virtual int32_t AcceptsAction([[maybe_unused]] int32_t actionCode) { return 1; }

  virtual int32_t ReservedProbeF() { return 0; }
  virtual void ReservedPokeB(int32_t) {}
  virtual int32_t ReservedProbeG() { return 1; }

  // The movement's direction-mask parameter, for the editor to show.
  virtual uint32_t GetDirMask() { return 0; }

  // The host found a stored block for the movement in the game file: copies its fields in and returns 1, or returns 0
  // and changes nothing when size or version byte is not the movement's. block stays the caller's.
  virtual int32_t LoadParams([[maybe_unused]] const void* block, [[maybe_unused]] int32_t size, int32_t) { return 0; }

  // The host stores the parameters: writes the block into buffer unless it is null, stores the block size at *size
  // in every case, and returns 1. A host asks for the size with a null buffer first; both stay the caller's.
  virtual int32_t SaveParams([[maybe_unused]] void* buffer, [[maybe_unused]] int32_t* size, int32_t) { return 0; }

  // A new runtime object for one moving object, owned by the host (CRunMvt::Destroy) and bound by its Init; null
  // when memory runs out. This definition object must outlive it.
  virtual CRunMvt* CreateRunMovement() { return nullptr; }

  virtual void ReservedPokeC(int32_t, int32_t, int32_t, int32_t) {}

 protected:
  ~CMvt() = default;
};
