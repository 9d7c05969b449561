#pragma once
// Property values that cross between the plug-in and the host's property grid.
// Threading: the host calls every operation from its one thread, one call at a time; nothing here locks.

#include <cstddef>
#include <cstdint>

constexpr uint32_t kDWordValueClassId = 0x44575244;  // 'DWRD'
constexpr uint32_t kDataValueClassId = 0x44415441;   // 'DATA'

// Declared in slot order; the conformance test pins each index. Whoever receives a new value owns it and calls
// Delete; a value handed in for a call stays the caller's.
class CPropValue {
 public:
  // Slot of the host's virtual destructor: destroys the value, and frees it when bit 0 of flags is set; returns this.
  virtual void* DeletingDestructor(uint32_t flags) = 0;

  // The owner is done with the value: frees it and what it holds.
  virtual void Delete() = 0;

  // A new, independent value of the same class and contents, owned by the caller; null when memory runs out.
  virtual CPropValue* CreateCopy() = 0;

  // 1 when other, a value of the same class borrowed for the call, holds the same contents, else 0.
  virtual int32_t IsEqual(CPropValue* other) = 0;

  // kDWordValueClassId or kDataValueClassId: the host tells the two classes apart by it.
  virtual uint32_t GetClassID() = 0;

 protected:
  ~CPropValue() = default;
};

// One 32-bit word; the host reads it at offset 4.
class CPropDWordValue final : public CPropValue {
 public:
  explicit CPropDWordValue(uint32_t word) : value(word) {}

  void* DeletingDestructor(uint32_t flags) override;
  void Delete() override;
  CPropValue* CreateCopy() override;
  int32_t IsEqual(CPropValue* other) override;
  uint32_t GetClassID() override;

  uint32_t value;
};

// A byte buffer it owns; size is 0 exactly when there is no buffer. The host reads size at 4 and buffer at 8.
class CPropDataValue final : public CPropValue {
 public:
  // Copies size bytes from source when given; a buffer that cannot be had leaves the value empty.
  CPropDataValue(uint32_t byteCount, const void* source);
  ~CPropDataValue();

  void* DeletingDestructor(uint32_t flags) override;
  void Delete() override;
  CPropValue* CreateCopy() override;
  int32_t IsEqual(CPropValue* other) override;
  uint32_t GetClassID() override;

  uint32_t size = 0;
  uint8_t* buffer = nullptr;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CPropDWordValue, value) == 4);
static_assert(offsetof(CPropDataValue, size) == 4);
static_assert(offsetof(CPropDataValue, buffer) == 8);
#pragma GCC diagnostic pop
