// Any property traffic: any ID, a word value, a data value of any size, a value of a class the plug-in does not
// know, or none; any check state; any action code. Setting changes at most the field the row edits, a value the
// row takes comes back out of GetPropertyValue, and every value the plug-in hands out is whole.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

#include "definition_helpers.h"
#include "property_values.h"

namespace {

// A value of the host's own, of a class the plug-in never made.
class ForeignValue final : public CPropValue {
 public:
  explicit ForeignValue(uint32_t id) : classId(id) {}
  void* DeletingDestructor(uint32_t) override { return this; }
  // Frees nothing, because setValue keeps this value on its stack.
  void Delete() override {}
  CPropValue* CreateCopy() override { return nullptr; }
  int32_t IsEqual(CPropValue*) override { return 0; }
  uint32_t GetClassID() override { return classId; }

  uint32_t classId;
};

// Records the table between AddProperties and RemoveProperties.
class RecordingManager final : public HostPropertyManager {
 public:
  void* DeletingDestructor(uint32_t) override { return this; }
  void AddPropertyTable(const PropDesc* table) override { added = table; }
  void ReservedManagerA() override {}
  void ReservedManagerB() override {}
  void RemovePropertyTable(const PropDesc* table) override { removed = table; }

  const PropDesc* added = nullptr;
  const PropDesc* removed = nullptr;
};

// The walk ends at the row of zeros, so ID 0 and any ID missing from the table give null.
const PropDesc* rowOf(uint32_t id) {
  for (const PropDesc* row = movement::kPropertyTable.data(); row->id != 0; ++row) {
    if (row->id == id) return row;
  }
  return nullptr;
}

// Mixes a narrow band, 0x52000 to 0x52010, with the full 32-bit range, where a random draw would
// hardly ever meet a given row.
uint32_t anyId(FuzzedDataProvider& input) {
  return input.ConsumeBool() ? PropIdBase + input.ConsumeIntegralInRange<uint32_t>(0, 16)
                             : input.ConsumeIntegral<uint32_t>();
}

// Index of the word a selector row edits: dirMask (1) with multiple choice, direction (0) without.
// The cast holds only for PropTypeDirSelector rows, so callers test the type first.
size_t selectorWord(const PropDesc& row) {
  return static_cast<const DirSelectorSetup*>(row.createParam)->multiChoice ? 1 : 0;
}

// The caller must have checked the size: index 1 reads bytes 4 to 7 and so needs at least 8.
uint32_t wordAt(const CPropDataValue& value, size_t index) {
  uint32_t word;
  std::memcpy(&word, value.buffer + index * 4, sizeof word);
  return word;
}

// The word a row's value carries, as GetPropertyValue hands it out; checks the value is whole on the way.
uint32_t valueWord(CMvt1& definition, const PropDesc& row) {
  CPropValue* value = definition.GetPropertyValue(nullptr, row.id);
  require(value != nullptr, "GetPropertyValue gives a value");
  uint32_t word = 0;
  if (row.type == PropTypeDirSelector) {
    require(value->GetClassID() == kDataValueClassId, "a selector's value is a data value");
    const auto* data = static_cast<CPropDataValue*>(value);
    require(data->size == sizeof(DirSelectorValue) && data->buffer != nullptr, "a selector's value has 16 bytes");
    word = wordAt(*data, selectorWord(row));
  } else {
    require(value->GetClassID() == kDWordValueClassId, "a word value");
    word = static_cast<CPropDWordValue*>(value)->value;
  }
  // The value and its copy are both owned here and both deleted; a copy that shared its source's
  // buffer would free it twice.
  CPropValue* copy = value->CreateCopy();
  require(copy != nullptr && copy->IsEqual(value) == 1 && value->IsEqual(copy) == 1, "a copy equals its source");
  copy->Delete();
  value->Delete();
  return word;
}

void getValue(CMvt1& definition, uint32_t id) {
  const PropDesc* row = rowOf(id);
  // Check box rows take the path of unknown IDs below: their state is read through
  // GetPropertyCheck, and their value must be a word of 0.
  if (row && row->type != PropTypeCheckbox) {
    valueWord(definition, *row);
    return;
  }
  CPropValue* value = definition.GetPropertyValue(nullptr, id);
  require(value != nullptr && value->GetClassID() == kDWordValueClassId, "any other ID gives a word value");
  require(static_cast<CPropDWordValue*>(value)->value == 0, "any other ID gives 0");
  value->Delete();
}

void setValue(CMvt1& definition, FuzzedDataProvider& input) {
  const uint32_t id = anyId(input);
  const PropDesc* row = rowOf(id);
  const std::vector<uint8_t> before = savedBlock(definition);
  const uint32_t word = input.ConsumeIntegral<uint32_t>();
  CPropDWordValue wordValue(word);
  // Lengths from 0 to 24 fall short of, match and exceed the 16 bytes of a DirSelectorValue.
  std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 24));
  CPropDataValue dataValue(static_cast<uint32_t>(bytes.size()), bytes.data());
  ForeignValue foreign(input.ConsumeIntegral<uint32_t>());
  // A value claiming one of the plug-in's classes has that class's layout: only other classes are foreign.
  if (foreign.classId == kDataValueClassId || foreign.classId == kDWordValueClassId) foreign.classId ^= 1;
  CPropValue* values[] = {nullptr, &wordValue, &dataValue, &foreign};
  CPropValue* value = values[input.ConsumeIntegralInRange<size_t>(0, 3)];

  // The value is only lent for the call. All the candidates live on this stack frame, so a plug-in
  // that deleted or kept one would break here.
  definition.SetPropertyValue(nullptr, id, value);

  const std::vector<uint8_t> after = savedBlock(definition);
  bool taken = false;
  uint32_t expected = 0;
  // Any word counts as taken, even one outside the row's SpinEditRange: the range is not enforced
  // when the value is set.
  if (row && row->type == PropTypeSpinEdit && value == &wordValue) {
    taken = true;
    expected = word;
  }
  // The data need only reach the end of the word the row edits: 4 bytes for a single direction, 8
  // for a mask. Six bytes are thus taken by a single-choice row and must be ignored by a
  // multiple-choice one.
  if (row && row->type == PropTypeDirSelector && value == &dataValue && value->GetClassID() == kDataValueClassId &&
      dataValue.size >= (selectorWord(*row) + 1) * 4) {
    taken = true;
    expected = wordAt(dataValue, selectorWord(*row));
  }
  if (!taken) {
    require(after == before, "a value the row does not take changes nothing");
    return;
  }
  require(valueWord(definition, *row) == expected, "a value the row takes comes back out");
  // Counts differing bytes, at most the 4 of one 32-bit field. Fewer is normal: going from 5 to 6
  // changes one byte, and setting the same word again changes none.
  size_t changed = 0;
  for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
  require(changed <= 4, "a value changes one field at most");
}

void setCheck(CMvt1& definition, FuzzedDataProvider& input) {
  const uint32_t id = anyId(input);
  const int32_t state = input.ConsumeIntegral<int32_t>();
  const PropDesc* row = rowOf(id);
  const std::vector<uint8_t> before = savedBlock(definition);
  definition.SetPropertyCheck(nullptr, id, state);
  const int32_t check = definition.GetPropertyCheck(nullptr, id);
  if (row && row->type == PropTypeCheckbox) {
    // The state is reduced to 0 or 1, so -1 must read back as 1.
    require(check == (state != 0 ? 1 : 0), "a check box answers the state it was given");
  } else {
    require(check == 0, "any other ID's check is 0");
    require(savedBlock(definition) == before, "setting a check on any other ID changes nothing");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // One definition lives through the whole input, so each operation meets the state the earlier
  // ones left.
  CMvt1 definition;
  // The switch draw uses up at least one byte per pass, so the loop ends.
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int32_t>(0, 5)) {
      case 0: getValue(definition, anyId(input)); break;
      case 1: setValue(definition, input); break;
      case 2: setCheck(definition, input); break;
      case 3: {
        const int32_t check = definition.GetPropertyCheck(nullptr, anyId(input));
        require(check == 0 || check == 1, "a check is 0 or 1");
        break;
      }
      case 4: {
        const int32_t code = input.ConsumeIntegral<int32_t>();
        const int32_t accepted = definition.AcceptsAction(code);
        require(accepted == 0 || accepted == 1, "AcceptsAction answers 0 or 1");
        // For example, 0x00050003 and 3 must get the same answer.
        require(definition.AcceptsAction(code & 0xFFFF) == accepted, "AcceptsAction ignores the upper 16 bits");
        break;
      }
      case 5: {
        RecordingManager manager;
        definition.AddProperties(&manager, input.ConsumeIntegral<int32_t>());
        definition.RemoveProperties(&manager);
        // Compares addresses, not contents, because the manager knows a table by its pointer. The
        // manager is new for each pass, so a call that never came leaves null and fails.
        require(manager.added == movement::kPropertyTable.data() && manager.removed == manager.added,
                "the table handed over is the one taken back");
        break;
      }
    }
  }
  return 0;
}
