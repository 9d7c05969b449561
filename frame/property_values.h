#pragma once
// Property values that cross between the plug-in and the host's property grid.

#include <cstddef>
#include <cstdint>

constexpr uint32_t kDWordValueClassId = 0x44575244;  // 'DWRD'
constexpr uint32_t kDataValueClassId = 0x44415441;   // 'DATA'

// Slots: DeletingDestructor, Delete, CreateCopy, IsEqual, GetClassID. Whoever receives a value owns it and calls Delete.
class CPropValue {
 public:
  virtual void* DeletingDestructor(uint32_t flags) = 0;
  virtual void Delete() = 0;
  virtual CPropValue* CreateCopy() = 0;
  virtual int32_t IsEqual(CPropValue* other) = 0;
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
