#pragma once
// What the frame hands the host, derived from the plug-in's description (description.h) at compile time: the
// movement ID, the defaults, the property table with the field each row edits, the accepted action codes and the
// word GetDirMask answers. Included inside the plug-in's namespace.

#include <array>
#include <cstddef>
#include <cstdint>

#include "description.h"
#include "movement_description.h"
#include "plugin_name.h"

inline namespace PLUGIN_NAMESPACE {
namespace movement {

constexpr uint32_t kMovementId = kDescription.id;

constexpr MvtParams defaultsOf(const MovementDescription& described) {
  static_assert(sizeof(MvtParams) % 4 == 0, "MvtParams is a sequence of 32-bit words");
  std::array<uint32_t, sizeof(MvtParams) / 4> words{};
  for (uint32_t word = 0; word < words.size(); ++word) words[word] = description::defaultWord(described, word);
  return __builtin_bit_cast(MvtParams, words);
}

constexpr MvtParams kDefaults = defaultsOf(kDescription);

constexpr size_t gridRowCount(const MovementDescription& described) {
  size_t count = 0;
  for (const ParameterDescription& parameter : described.parameters) count += description::inGrid(parameter);
  return count;
}

constexpr size_t kGridRows = gridRowCount(kDescription);

// The rows in grid order, ended by a row of zeros.
constexpr std::array<PropDesc, kGridRows + 1> propertyTableOf(const MovementDescription& described) {
  std::array<PropDesc, kGridRows + 1> table{};
  size_t at = 0;
  for (const ParameterDescription& parameter : described.parameters) {
    if (description::inGrid(parameter)) table[at++] = parameter.row;
  }
  return table;
}

// The host keeps the table's address between AddProperties and RemoveProperties: static storage, one copy.
inline constexpr std::array<PropDesc, kGridRows + 1> kPropertyTable = propertyTableOf(kDescription);

// Which MvtParams word a property ID reads and writes; checkBit selects a check box's bit, 0 for other rows.
struct PropertyField {
  uint32_t id;
  size_t fieldOffset;
  uint32_t checkBit;
};

constexpr std::array<PropertyField, kGridRows> propertyFieldsOf(const MovementDescription& described) {
  std::array<PropertyField, kGridRows> fields{};
  size_t at = 0;
  for (const ParameterDescription& parameter : described.parameters) {
    if (description::inGrid(parameter)) fields[at++] = {parameter.row.id, parameter.fieldOffset, parameter.bits};
  }
  return fields;
}

constexpr std::array<PropertyField, kGridRows> kPropertyFields = propertyFieldsOf(kDescription);

template <size_t N>
constexpr std::array<uint16_t, N> actionCodesOf(const MovementDescription& described) {
  std::array<uint16_t, N> codes{};
  for (size_t i = 0; i < N; ++i) codes[i] = static_cast<uint16_t>(described.actions[i]);
  return codes;
}

constexpr auto kAcceptedActions = actionCodesOf<kDescription.actions.size()>(kDescription);

static_assert(description::parameterIndex(kDescription, kDescription.dirMaskKey) < kDescription.parameters.size(),
              "GetDirMask answers a parameter of the description");
constexpr size_t kDirMaskOffset =
    kDescription.parameters[description::parameterIndex(kDescription, kDescription.dirMaskKey)].fieldOffset;

static_assert(description::settingsNameParameters(kDescription), "a new object's settings name its parameters");
static_assert(description::towardsSurfaceIsDirectionSet(kDescription),
              "a new object starts towards the scenery in a direction set of the property grid");

static_assert(description::drawsAreStated(kDescription),
              "the description says what the movement draws from the generators, by its parameters' keys");

static_assert(description::wordCount(kDescription) * 4 == sizeof(MvtParams),
              "every word of MvtParams is a parameter of the description");

}  // namespace movement
}  // namespace PLUGIN_NAMESPACE
