/*
 * Builds, compares and frees the two values traded with the property grid: a bare word and an
 * owned byte buffer. IsEqual tests the class ID before casting, so a value of another class
 * compares unequal. Delete hands the storage to operator delete, so it is only for values made
 * with new.
 */
#include "property_values.h"

#include <cstring>
#include <new>

void* CPropDWordValue::DeletingDestructor(uint32_t flags) {
  if (flags & 1) ::operator delete(this);
  return this;
}

void CPropDWordValue::Delete() { DeletingDestructor(1); }

CPropValue* CPropDWordValue::CreateCopy() { return new (std::nothrow) CPropDWordValue(value); }

int32_t CPropDWordValue::IsEqual(CPropValue* other) {
  if (!other || other->GetClassID() != kDWordValueClassId) return 0;
  return static_cast<CPropDWordValue*>(other)->value == value;
}

uint32_t CPropDWordValue::GetClassID() { return kDWordValueClassId; }

CPropDataValue::CPropDataValue(uint32_t byteCount, const void* source) {
  if (byteCount == 0) return;
  // size is set only once the buffer exists, so a failed allocation reads as empty; without a
  // source the bytes stay zero.
  buffer = new (std::nothrow) uint8_t[byteCount]();
  if (!buffer) return;
  size = byteCount;
  if (source) std::memcpy(buffer, source, byteCount);
}

CPropDataValue::~CPropDataValue() {
  delete[] buffer;
  buffer = nullptr;
  size = 0;
}

void* CPropDataValue::DeletingDestructor(uint32_t flags) {
  this->~CPropDataValue();
  if (flags & 1) ::operator delete(this);
  return this;
}

void CPropDataValue::Delete() { DeletingDestructor(1); }

CPropValue* CPropDataValue::CreateCopy() { return new (std::nothrow) CPropDataValue(size, buffer); }

int32_t CPropDataValue::IsEqual(CPropValue* other) {
  if (!other || other->GetClassID() != kDataValueClassId) return 0;
  const auto* that = static_cast<CPropDataValue*>(other);
  if (that->size != size) return 0;
  // Two empty values are equal, and memcmp is never given their null buffers.
  if (size == 0) return 1;
  if (!buffer || !that->buffer) return 0;
  return std::memcmp(buffer, that->buffer, size) == 0;
}

uint32_t CPropDataValue::GetClassID() { return kDataValueClassId; }
