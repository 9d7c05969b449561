#pragma once
// The host's own property values. The plug-ins' values have the same layout, so the host reads a plug-in's word
// at offset 4, a data value's size at 4 and its buffer at 8, through these classes.

#include <stddef.h>
#include <stdint.h>

#include "interfaces.h"

// How many of the host's own values exist: a plug-in that deleted one the host lent it would lower it.
int32_t liveHostValues();

class CPropDWordValue : public CPropValue {
 public:
  explicit CPropDWordValue(uint32_t word);
  ~CPropDWordValue() override;
  void Delete() override;
  CPropValue* CreateCopy() override;
  int32_t IsEqual(CPropValue* other) override;
  uint32_t GetClassID() override;

  uint32_t value;
};

class CPropDataValue : public CPropValue {
 public:
  // A copy of size bytes from source (zeros without one); no buffer when size is 0.
  CPropDataValue(uint32_t byteCount, const void* source);
  ~CPropDataValue() override;
  void Delete() override;
  CPropValue* CreateCopy() override;
  int32_t IsEqual(CPropValue* other) override;
  uint32_t GetClassID() override;

  uint32_t size;
  uint8_t* buffer;
};

static_assert(offsetof(CPropDWordValue, value) == 4);
static_assert(offsetof(CPropDataValue, size) == 4);
static_assert(offsetof(CPropDataValue, buffer) == 8);
