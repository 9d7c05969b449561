#pragma once
// The host's runtime movement interface and its trivial defaults.
// Threading: the host calls every operation from its one thread, one call at a time; nothing here locks.

#include <cstdint>

class CMvt;
struct HostObject;

// Declared in slot order; the conformance test pins each index. Owned by the host from CreateRunMovement to Destroy.
// obj, the host's record of the moving object, is only borrowed for each call and never kept. Coordinates arrive
// as 16-bit values in 32-bit slots; every other argument and result is a 32-bit signed integer.
class CRunMvt {
 public:
  // Slot of the host's virtual destructor: frees the object when bit 0 of flags is set; returns this.
  virtual void* DeletingDestructor(uint32_t flags);

  // Once, before any other operation but Destroy: binds the object to definition, which the host keeps alive as
  // long as this object and which is only read, and sets the movement's starting state (and obj's as it needs).
  virtual void Init([[maybe_unused]] CMvt* definition, [[maybe_unused]] HostObject* obj) {}

  // The host is done with the object: frees it, leaving the definition object alone.
  virtual void Destroy() { DeletingDestructor(1); }

  // A constant the host reads: 1 for every movement, 2 for the bare base.
  virtual int32_t GetKindCode() { return 2; }

  // Once a frame: advances obj by one step; returns 1 after a step.
  virtual int32_t Move([[maybe_unused]] HostObject* obj) { return 0; }

  // The game's actions, between frames; each acts at once on obj and, where the movement has it, its own state.
  // Places obj at (x, y), each the low 16 bits widened with their sign; no test against the scenery.
  virtual void SetPosition([[maybe_unused]] HostObject* obj, [[maybe_unused]] int32_t x,
                           [[maybe_unused]] int32_t y) {}
  virtual void SetX([[maybe_unused]] HostObject* obj, [[maybe_unused]] int32_t x) {}
  virtual void SetY([[maybe_unused]] HostObject* obj, [[maybe_unused]] int32_t y) {}

  // Stops obj; with backOut nonzero it first moves obj back towards its previous position.
  virtual void Stop([[maybe_unused]] HostObject* obj, [[maybe_unused]] int32_t backOut) {}

  // Turns obj round; with backOut nonzero it first moves obj back towards its previous position.
  virtual void Bounce([[maybe_unused]] HostObject* obj, [[maybe_unused]] int32_t backOut) {}

  // Turns obj to the opposite direction.
  virtual void Reverse([[maybe_unused]] HostObject* obj) {}

  // Sets obj going again after a Stop.
  virtual void Start([[maybe_unused]] HostObject* obj) {}

  virtual void SetSpeed([[maybe_unused]] HostObject* obj, [[maybe_unused]] int32_t speed) {}
  virtual void ReservedSetA(HostObject*, int32_t) {}

  // Sets obj's direction as given, without reduction into 0 to 31.
  virtual void SetDirection([[maybe_unused]] HostObject* obj, [[maybe_unused]] int32_t dir) {}

  virtual void ReservedSetB(HostObject*, int32_t) {}
  virtual void ReservedSetC(HostObject*, int32_t) {}
  virtual void ReservedSetD(HostObject*, int32_t) {}
  virtual void ReservedSetE(HostObject*, int32_t) {}

  // Replaces the gravity the movement falls with, for as long as the object lives.
  virtual void SetGravity([[maybe_unused]] HostObject* obj, [[maybe_unused]] int32_t gravity) {}

  virtual int32_t ReservedCallA(HostObject*, int32_t, int32_t) { return 0; }
  virtual int32_t ReservedCallB(HostObject*, int32_t, int32_t) { return 0; }

  // obj's speed.
  virtual int32_t GetSpeed([[maybe_unused]] HostObject* obj) { return 0; }

  virtual int32_t ReservedGetA(HostObject*) { return 0; }
  virtual int32_t ReservedGetB(HostObject*) { return 0; }

  // The gravity in use.
  virtual int32_t GetGravity([[maybe_unused]] HostObject* obj) { return 0; }

  virtual int32_t ReservedGetC(HostObject*) { return 0; }
  virtual int32_t ReservedQuery() { return 0; }
  virtual void ReservedSetF(HostObject*, int32_t) {}
  virtual void ReservedAction(HostObject*) {}

 protected:
  ~CRunMvt() = default;
};
