#pragma once
// The movement plug-in's three interfaces and the host's property manager, declared as the host's own compiler
// lays them out: __thiscall members, one vtable slot per member in declaration order, and the virtual destructor
// in slot 0 as the scalar deleting destructor (one flags word; bit 0 frees the memory; `delete p` passes 1).

#include <stdint.h>

#include "records.h"

class CRunMvt;
class CPropManager;

// A property value; whoever receives one owns it and disposes of it with Delete (or delete).
class CPropValue {
 public:
  // Destroys the value; releases what it owns (a data value's buffer).
  virtual ~CPropValue() {}
  // Destroys and frees the value.
  virtual void Delete() = 0;
  // A new value of the same class and contents, owned by the caller; null when memory runs out.
  virtual CPropValue* CreateCopy() = 0;
  // 1 when other (taken to be of the same class) holds the same contents, else 0.
  virtual int32_t IsEqual(CPropValue* other) = 0;
  // 0x44575244 for a word value, 0x44415441 for a data value.
  virtual uint32_t GetClassID() = 0;
};

// A movement's definition object: its parameters in the editor and at run time. Owned by whoever created it
// (CreateMvt, Clone), disposed of with Destroy or delete.
class CMvt {
 public:
  // Nothing to release: the object owns only its parameter words.
  virtual ~CMvt() {}
  // Host hook; does nothing.
  virtual void ReservedHook() = 0;
  // Destroys and frees the object.
  virtual void Destroy() = 0;
  // The plug-in's module handle.
  virtual void* GetModule() = 0;
  // Host probe; 0.
  virtual int32_t ReservedProbeA(int32_t a, int32_t b) = 0;
  // A new definition object with the same parameters, owned by the caller; null when memory runs out.
  virtual CMvt* Clone() = 0;
  // 1 when other (a definition object of the same movement) holds the same parameters, else 0.
  virtual int32_t Equals(CMvt* other) = 0;
  // Host probe; 2.
  virtual int32_t ReservedProbeB() = 0;
  // Hands the movement's constant property table to manager->AddPropertyTable; the second argument is unused.
  virtual void AddProperties(CPropManager* manager, int32_t unused) = 0;
  // Takes the same table back through manager->RemovePropertyTable.
  virtual void RemoveProperties(CPropManager* manager) = 0;
  // A new value of the property, owned by the caller (never null but for lack of memory).
  virtual CPropValue* GetPropertyValue(void* unused, uint32_t propertyId) = 0;
  // Reads value during the call only; null, unknown IDs and data values without a buffer change nothing.
  virtual void SetPropertyValue(void* unused, uint32_t propertyId, CPropValue* value) = 0;
  // A check box's state, 0 or 1; 0 for every other ID.
  virtual int32_t GetPropertyCheck(void* unused, uint32_t propertyId) = 0;
  // Sets a check box (any nonzero state counts); other IDs change nothing.
  virtual void SetPropertyCheck(void* unused, uint32_t propertyId, int32_t state) = 0;
  // Host probes; 1, 0, 0.
  virtual int32_t ReservedProbeC(int32_t a, int32_t b) = 0;
  virtual int32_t ReservedProbeD(int32_t a, int32_t b) = 0;
  virtual int32_t ReservedProbeE(int32_t a, int32_t b) = 0;
  // Host poke; does nothing.
  virtual void ReservedPokeA(int32_t a, int32_t b, int32_t c) = 0;
  // 1 when the low 16 bits of code are one of the movement's actions, else 0.
  virtual int32_t AcceptsAction(int32_t code) = 0;
  // Host probe; 0.
  virtual int32_t ReservedProbeF() = 0;
  // Host poke; does nothing.
  virtual void ReservedPokeB(int32_t a) = 0;
  // Host probe; the plug-ins answer 0.
  virtual int32_t ReservedProbeG() = 0;
  // The directions the host picks the starting (or moving) direction from.
  virtual uint32_t GetDirMask() = 0;
  // Takes a stored block (version byte 0, then the parameter words); 1, or 0 with nothing changed.
  virtual int32_t LoadParams(const void* block, int32_t size, int32_t unused) = 0;
  // Writes the stored block when buffer is not null; always stores its size and returns 1.
  virtual int32_t SaveParams(void* buffer, int32_t* size, int32_t unused) = 0;
  // A new runtime object, owned by the caller, reading this object's parameters until it is destroyed.
  virtual CRunMvt* CreateRunMovement() = 0;
  // Host poke; does nothing.
  virtual void ReservedPokeC(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
};

// The runtime movement of one object. Owned by the host from CreateRunMovement to Destroy (or delete); the
// HostObject is lent for each call. A coordinate is a 16-bit value in a 32-bit slot whose upper half the caller
// need not clear.
class CRunMvt {
 public:
  // Nothing to release: the run object owns nothing.
  virtual ~CRunMvt() {}
  // Binds the object to its definition (which must outlive it) and sets the moving object's start.
  virtual void Init(CMvt* definition, HostObject* obj) = 0;
  // Destroys and frees the object; the definition is left alone.
  virtual void Destroy() = 0;
  // 1 for the plug-ins' objects.
  virtual int32_t GetKindCode() = 0;
  // One frame; 1.
  virtual int32_t Move(HostObject* obj) = 0;
  virtual void SetPosition(HostObject* obj, int32_t x, int32_t y) = 0;
  virtual void SetX(HostObject* obj, int32_t x) = 0;
  virtual void SetY(HostObject* obj, int32_t y) = 0;
  // Speed 0, or with backOut, back towards the previous position.
  virtual void Stop(HostObject* obj, int32_t backOut) = 0;
  // Reverses, after backing out towards the previous position when asked.
  virtual void Bounce(HostObject* obj, int32_t backOut) = 0;
  virtual void Reverse(HostObject* obj) = 0;
  virtual void Start(HostObject* obj) = 0;
#ifdef MVX_MISDECLARED_SLOT
  // The deliberately wrong build: one word more than the plug-ins pop, which the stack checks must catch.
  virtual void SetSpeed(HostObject* obj, int32_t speed, int32_t stray = 0) = 0;
#else
  virtual void SetSpeed(HostObject* obj, int32_t speed) = 0;
#endif
  // Host operations the movements leave at their defaults: they ignore their arguments.
  virtual void ReservedSetA(HostObject* obj, int32_t value) = 0;
  virtual void SetDirection(HostObject* obj, int32_t dir) = 0;
  virtual void ReservedSetB(HostObject* obj, int32_t value) = 0;
  virtual void ReservedSetC(HostObject* obj, int32_t value) = 0;
  virtual void ReservedSetD(HostObject* obj, int32_t value) = 0;
  virtual void ReservedSetE(HostObject* obj, int32_t value) = 0;
  virtual void SetGravity(HostObject* obj, int32_t gravity) = 0;
  // Host calls; 0.
  virtual int32_t ReservedCallA(HostObject* obj, int32_t a, int32_t b) = 0;
  virtual int32_t ReservedCallB(HostObject* obj, int32_t a, int32_t b) = 0;
  virtual int32_t GetSpeed(HostObject* obj) = 0;
  virtual int32_t ReservedGetA(HostObject* obj) = 0;
  virtual int32_t ReservedGetB(HostObject* obj) = 0;
  // The gravity in use; 0 for movements without one.
  virtual int32_t GetGravity(HostObject* obj) = 0;
  virtual int32_t ReservedGetC(HostObject* obj) = 0;
  virtual int32_t ReservedQuery() = 0;
  virtual void ReservedSetF(HostObject* obj, int32_t value) = 0;
  virtual void ReservedAction(HostObject* obj) = 0;
};

// The editor's property manager, the host's own object; the plug-ins call slots 1 and 4 while it is lent to them.
class CPropManager {
 public:
  virtual ~CPropManager() {}
  // Shows a movement's table (the plug-in's constant data) in the property grid.
  virtual void AddPropertyTable(const PropDesc* table) = 0;
  // Host operations the plug-ins never call.
  virtual void RefreshProperty(uint32_t propertyId) = 0;
  virtual void RefreshAll() = 0;
  // Takes a table shown by AddPropertyTable away again.
  virtual void RemovePropertyTable(const PropDesc* table) = 0;
};

constexpr uint32_t kWordValueClassId = 0x44575244;  // 'DWRD'
constexpr uint32_t kDataValueClassId = 0x44415441;  // 'DATA'
