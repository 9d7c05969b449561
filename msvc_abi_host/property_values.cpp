/*
 * Implements the two value classes the host lends to plug-ins. Constructors and destructors keep
 * one shared count of live values, so copies count too until they are deleted.
 */
#include "property_values.h"

#include "win32.h"

namespace {
int32_t liveValues = 0;
}

int32_t liveHostValues() { return liveValues; }

CPropDWordValue::CPropDWordValue(uint32_t word) : value(word) { ++liveValues; }
CPropDWordValue::~CPropDWordValue() { --liveValues; }
// The value must have come from new, and nothing may use it afterwards.
void CPropDWordValue::Delete() { delete this; }
CPropValue* CPropDWordValue::CreateCopy() { return new CPropDWordValue(value); }
int32_t CPropDWordValue::IsEqual(CPropValue* other) {
  // The cast does not consult the class ID, so other must be null or a word value.
  return other && static_cast<CPropDWordValue*>(other)->value == value;
}
uint32_t CPropDWordValue::GetClassID() { return kWordValueClassId; }

CPropDataValue::CPropDataValue(uint32_t byteCount, const void* source)
    : size(byteCount), buffer(byteCount ? new uint8_t[byteCount] : nullptr) {
  ++liveValues;
  if (buffer) {
    if (source) {
      memcpy(buffer, source, byteCount);
    } else {
      memset(buffer, 0, byteCount);
    }
  }
}
CPropDataValue::~CPropDataValue() {
  delete[] buffer;
  --liveValues;
}
void CPropDataValue::Delete() { delete this; }
// The copy allocates its own buffer, so each destructor frees only what its own value holds.
CPropValue* CPropDataValue::CreateCopy() { return new CPropDataValue(size, buffer); }
int32_t CPropDataValue::IsEqual(CPropValue* other) {
  if (!other) return 0;
  const auto* that = static_cast<CPropDataValue*>(other);
  if (that->size != size) return 0;
  // Two empty values are equal; answering here keeps their null buffers away from memcmp.
  if (size == 0) return 1;
  return buffer && that->buffer && memcmp(buffer, that->buffer, size) == 0;
}
uint32_t CPropDataValue::GetClassID() { return kDataValueClassId; }
