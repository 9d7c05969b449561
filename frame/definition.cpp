/*
 * Implements the editor and storage side of the movement around a single MvtParams block. Property
 * calls look an ID up twice, in the host's table for the row type and in the field table for the
 * word to touch, then read or write that word by its byte offset. Cloning, comparing, loading and
 * saving treat the block as raw bytes, so a new parameter needs only its description.
 */
#include "definition.h"

#include <cstring>
#include <new>
#include <type_traits>

#include "module.h"
#include "property_values.h"
#include "run_movement.h"

inline namespace PLUGIN_NAMESPACE {

static_assert(sizeof(MvtParams) % 4 == 0, "MvtParams is a sequence of 32-bit words");
static_assert(std::is_trivially_copyable_v<MvtParams>);
// The base's DeletingDestructor calls operator delete without running a destructor, so a member
// that needs one would leak.
static_assert(std::is_trivially_destructible_v<CMvt1>, "disposal only frees the memory");
static_assert(std::is_trivially_destructible_v<CRunMvt1>, "disposal only frees the memory");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the stored block is copied word for word");

namespace {

using movement::PropertyField;

// The table ends with a row whose id is 0, so asking for ID 0 gives null and not that end row.
const PropDesc* findRow(uint32_t id) {
  for (const PropDesc* row = movement::kPropertyTable.data(); row->id != 0; ++row) {
    if (row->id == id) return row;
  }
  return nullptr;
}

const PropertyField* findField(uint32_t id) {
  for (const PropertyField& field : movement::kPropertyFields) {
    if (field.id == id) return &field;
  }
  return nullptr;
}

// memcpy reads the word whatever the field's declared type, without breaking the aliasing rules.
uint32_t readField(const MvtParams& params, size_t fieldOffset) {
  uint32_t word;
  std::memcpy(&word, reinterpret_cast<const uint8_t*>(&params) + fieldOffset, sizeof word);
  return word;
}

void writeField(MvtParams& params, const PropertyField& field, uint32_t word) {
  std::memcpy(reinterpret_cast<uint8_t*>(&params) + field.fieldOffset, &word, sizeof word);
}

// Valid only for PropTypeDirSelector rows, since createParam is cast unchecked; callers test the
// type first.
const DirSelectorSetup& selectorOf(const PropDesc& row) { return *static_cast<const DirSelectorSetup*>(row.createParam); }

// The word of a selector value a selector uses: the mask for multi-choice, the direction otherwise.
size_t selectorWordIndex(const PropDesc& row) { return selectorOf(row).multiChoice ? 1 : 0; }

}  // namespace

void* CMvt1::GetModule() { return moduleHandle(); }

CMvt* CMvt1::Clone() {
  CMvt1* copy = new (std::nothrow) CMvt1;
  if (copy) copy->params = params;
  return copy;
}

int32_t CMvt1::Equals(CMvt* other) {
  // Another plug-in's definition object is never equal, and its fields are not ours to read.
  if (!other || other->GetModule() != GetModule()) return 0;
  // One plug-in defines one definition class, so the matching module handle is what makes this
  // cast valid.
  return std::memcmp(&params, &static_cast<CMvt1*>(other)->params, sizeof params) == 0;
}

void CMvt1::AddProperties(HostPropertyManager* manager, int32_t) {
  if (manager) manager->AddPropertyTable(movement::kPropertyTable.data());
}

void CMvt1::RemoveProperties(HostPropertyManager* manager) {
  if (manager) manager->RemovePropertyTable(movement::kPropertyTable.data());
}

// An unknown ID, or a row that is neither a spin edit nor a direction selector, yields a zero
// DWORD value, so null means only that memory ran out.
CPropValue* CMvt1::GetPropertyValue(void*, uint32_t id) {
  const PropDesc* row = findRow(id);
  const PropertyField* field = findField(id);
  if (row && field && row->type == PropTypeSpinEdit) {
    return new (std::nothrow) CPropDWordValue(readField(params, field->fieldOffset));
  }
  if (row && field && row->type == PropTypeDirSelector) {
    // Four words, 16 bytes: a single-choice selector holding direction 8 out of 32 gives {8, 0,
    // 32, 0}, a multi-choice one with mask 5 gives {0, 5, 32, 0}.
    uint32_t words[4] = {0, 0, selectorOf(*row).directionCount, 0};
    words[selectorWordIndex(*row)] = readField(params, field->fieldOffset);
    return new (std::nothrow) CPropDataValue(sizeof words, words);
  }
  return new (std::nothrow) CPropDWordValue(0);
}

void CMvt1::SetPropertyValue(void*, uint32_t id, CPropValue* value) {
  const PropDesc* row = findRow(id);
  const PropertyField* field = findField(id);
  if (!value || !row || !field) return;
  // A value of the other class, or a buffer too short for the word read, would be read out of bounds: ignored.
  if (row->type == PropTypeSpinEdit && value->GetClassID() == kDWordValueClassId) {
    writeField(params, *field, static_cast<CPropDWordValue*>(value)->value);
  }
  if (row->type == PropTypeDirSelector && value->GetClassID() == kDataValueClassId) {
    const auto* data = static_cast<CPropDataValue*>(value);
    const size_t offset = selectorWordIndex(*row) * 4;
    // A single-choice selector needs at least 4 bytes, a multi-choice one 8, because its mask is
    // the second word.
    if (!data->buffer || data->size < offset + 4) return;
    uint32_t word;
    std::memcpy(&word, data->buffer + offset, sizeof word);
    writeField(params, *field, word);
  }
}

int32_t CMvt1::GetPropertyCheck(void*, uint32_t id) {
  const PropDesc* row = findRow(id);
  const PropertyField* field = findField(id);
  if (!row || !field || row->type != PropTypeCheckbox) return 0;
  return (readField(params, field->fieldOffset) & field->checkBit) != 0;
}

void CMvt1::SetPropertyCheck(void*, uint32_t id, int32_t state) {
  const PropDesc* row = findRow(id);
  const PropertyField* field = findField(id);
  if (!row || !field || row->type != PropTypeCheckbox) return;
  // Switches can share a word, so only this one's bit changes: with word 5 and checkBit 2, ticking
  // stores 7 and clearing leaves 5.
  uint32_t word = readField(params, field->fieldOffset) & ~field->checkBit;
  if (state != 0) word |= field->checkBit;
  writeField(params, *field, word);
}

uint32_t CMvt1::GetDirMask() { return readField(params, movement::kDirMaskOffset); }

int32_t CMvt1::AcceptsAction(int32_t code) {
  // The high half is dropped before comparing: 0x00010900 is looked up as 0x0900.
  const uint32_t action = static_cast<uint32_t>(code) & 0xFFFFu;
  for (uint16_t accepted : movement::kAcceptedActions) {
    if (accepted == action) return 1;
  }
  return 0;
}

int32_t CMvt1::LoadParams(const void* block, int32_t size, int32_t) {
  if (!block || size != kStoredBlockSize) return 0;
  const auto* bytes = static_cast<const uint8_t*>(block);
  // Both checks come before the copy, so a refused block leaves params untouched.
  if (bytes[0] != 0) return 0;
  std::memcpy(&params, bytes + 1, sizeof params);
  return 1;
}

// The buffer must hold kStoredBlockSize bytes, as its capacity is not checked; the value coming in
// through size is never read.
int32_t CMvt1::SaveParams(void* buffer, int32_t* size, int32_t) {
  if (buffer) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    bytes[0] = 0;
    std::memcpy(bytes + 1, &params, sizeof params);
  }
  if (size) *size = kStoredBlockSize;
  return 1;
}

CRunMvt* CMvt1::CreateRunMovement() { return new (std::nothrow) CRunMvt1; }

}  // namespace PLUGIN_NAMESPACE
