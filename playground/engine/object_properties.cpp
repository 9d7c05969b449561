/*
 * Shows a movement's property grid as JSON and applies single edits to it, working through the
 * definition object that the params produce. Reading collects the rows from a simulated property
 * manager, sorts each into a kind, and takes its value from the definition. Editing turns the JSON
 * value back into the word or selector data the plug-in expects, sets it, and reads the params out
 * again. The level key of a row is found by experiment: a clone gets another value and the params
 * before and after are compared.
 */
#include "object_properties.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "level_error.h"
#include "linked_definition.h"
#include "parameter_block.h"
#include "property_editor.h"
#include "property_manager.h"
#include "property_values.h"

using nlohmann::json;

namespace {

// A single-choice selector of two directions is a rotation sense: 0 one way, 16 the other, anything else neither.
constexpr int32_t kRotationRight = 0;
constexpr int32_t kRotationLeft = 16;
// rotationName reads every word but 0 and 16 as "none"; 1 is the one setRow writes for it, so the
// name survives a round trip.
constexpr int32_t kRotationNone = 1;

// The rows are copied before RemoveProperties is called, so the result no longer needs the
// manager. Only the createParam pointer is copied, not the setup or range behind it.
std::vector<PropDesc> rowsOf(CMvt& definition) {
  SimulatedPropertyManager manager;
  definition.AddProperties(&manager, 0);
  std::vector<PropDesc> rows;
  for (const PropDesc* table : manager.tables) {
    for (const PropDesc& row : SimulatedPropertyManager::rowsOf(table)) rows.push_back(row);
  }
  definition.RemoveProperties(&manager);
  return rows;
}

// Valid only for a row kindOf has named "dirs" or "rotation": the cast relies on the type, and the
// dereference on createParam not being null. rangeOf has the same rule for "spin".
const DirSelectorSetup& selectorOf(const PropDesc& row) { return *static_cast<const DirSelectorSetup*>(row.createParam); }
const SpinEditRange& rangeOf(const PropDesc& row) { return *static_cast<const SpinEditRange*>(row.createParam); }

// A spin or selector row without createParam becomes "other", because its range or direction count
// could not be read. multiChoice is tested first, so a multiple-choice selector of two directions
// is "dirs", not "rotation".
std::string kindOf(const PropDesc& row) {
  if (row.type == PropTypeSpinEdit && row.createParam) return "spin";
  if (row.type == PropTypeCheckbox) return "check";
  if (row.type == PropTypeDirSelector && row.createParam) {
    const DirSelectorSetup& selector = selectorOf(row);
    if (selector.multiChoice) return "dirs";
    if (selector.directionCount == 2) return "rotation";
  }
  return "other";
}

// The directions a selector of that many offers: 0 and 16, the four axes, or every eighth of a turn.
json choicesOf(uint32_t directionCount) {
  json choices = json::array();
  // Two directions give 0 and 16, four give 0, 8, 16 and 24. Every other count takes the step of 4
  // and so gets the eight values 0, 4, ... 28.
  const int32_t step = directionCount == 2 ? 16 : directionCount == 4 ? 8 : 4;
  for (int32_t dir = 0; dir < 32; dir += step) choices.push_back(dir);
  return choices;
}

// Words of a direction selector's value, as the plug-in gives them; zeros when it gives something else.
DirSelectorValue selectorValue(CMvt& definition, uint32_t id) {
  DirSelectorValue words{};
  CPropValue* value = definition.GetPropertyValue(nullptr, id);
  if (!value) return words;
  // The class id is checked before the cast, since GetPropertyValue returns only the base type.
  if (value->GetClassID() == kDataValueClassId) {
    const auto* data = static_cast<CPropDataValue*>(value);
    // The smaller size wins: a short buffer leaves the remaining words zero, a long one is cut to
    // the struct.
    if (data->buffer) std::memcpy(&words, data->buffer, std::min<size_t>(data->size, sizeof words));
  }
  // The returned value is released here, once its words have been copied out; this is also reached
  // when its class was not the expected one.
  value->Delete();
  return words;
}

// A missing value or one of another class reads as 0. The stored word is unsigned, and the cast
// gives negative settings back: 0xFFFFFFFB becomes -5.
int32_t spinValue(CMvt& definition, uint32_t id) {
  CPropValue* value = definition.GetPropertyValue(nullptr, id);
  if (!value) return 0;
  const int32_t word = value->GetClassID() == kDWordValueClassId
                           ? static_cast<int32_t>(static_cast<CPropDWordValue*>(value)->value)
                           : 0;
  value->Delete();
  return word;
}

// Bit n stands for direction n, so a mask of 0x101 gives [0, 8] and a mask of 0 an empty list. The
// list comes out in ascending order.
json directionsOf(uint32_t mask) {
  json directions = json::array();
  for (int32_t dir = 0; dir < 32; ++dir) {
    if (mask >> dir & 1u) directions.push_back(dir);
  }
  return directions;
}

std::string rotationName(int32_t direction) {
  return direction == kRotationRight ? "right" : direction == kRotationLeft ? "left" : "none";
}

// The JSON type follows the kind: an integer, a boolean, a list or a name, and null for "other".
// setRow takes the same forms, so a value read here can be sent back.
json rowValue(CMvt& definition, const PropDesc& row, const std::string& kind) {
  if (kind == "spin") return spinValue(definition, row.id);
  if (kind == "check") return definition.GetPropertyCheck(nullptr, row.id) != 0;
  if (kind == "dirs") return directionsOf(selectorValue(definition, row.id).dirMask);
  if (kind == "rotation") return rotationName(static_cast<int32_t>(selectorValue(definition, row.id).direction));
  return nullptr;
}

// Each branch checks the whole value before it calls the plug-in's setter, so a rejected value
// leaves the definition as it was.
void setRow(CMvt& definition, const PropDesc& row, const std::string& kind, const json& value) {
  const std::string where = "value";
  if (kind == "spin") {
    if (!value.is_number_integer()) throw LevelError(where, "expected an integer");
    const SpinEditRange& range = rangeOf(row);
    // Clamping happens in 64 bits, before the cast to a word: with a range of 0 to 100, 5000000000
    // becomes 100 instead of wrapping round to some other number.
    CPropDWordValue word(static_cast<uint32_t>(std::clamp<int64_t>(value.get<int64_t>(), range.minimum, range.maximum)));
    definition.SetPropertyValue(nullptr, row.id, &word);
  } else if (kind == "check") {
    if (!value.is_boolean()) throw LevelError(where, "expected true or false");
    definition.SetPropertyCheck(nullptr, row.id, value.get<bool>() ? 1 : 0);
  } else if (kind == "dirs") {
    if (!value.is_array()) throw LevelError(where, "expected a list of directions");
    // The mask starts empty, so the list replaces the old set. An empty list clears it, and a
    // repeated direction sets the same bit again.
    DirSelectorValue words{0, 0, selectorOf(row).directionCount, 0};
    for (const json& dir : value) {
      // The range check also guards the shift below, which is defined only for 0 to 31 on a 32-bit
      // word.
      if (!dir.is_number_integer() || dir.get<int64_t>() < 0 || dir.get<int64_t>() > 31) {
        throw LevelError(where, "expected directions 0 to 31");
      }
      words.dirMask |= 1u << dir.get<int32_t>();
    }
    CPropDataValue data(sizeof words, &words);
    definition.SetPropertyValue(nullptr, row.id, &data);
  } else if (kind == "rotation") {
    const std::string name = value.is_string() ? value.get<std::string>() : "";
    if (name != "right" && name != "left" && name != "none") throw LevelError(where, "expected right, left or none");
    const int32_t direction = name == "right" ? kRotationRight : name == "left" ? kRotationLeft : kRotationNone;
    DirSelectorValue words{static_cast<uint32_t>(direction), 0, selectorOf(row).directionCount, 0};
    CPropDataValue data(sizeof words, &words);
    definition.SetPropertyValue(nullptr, row.id, &data);
  } else {
    throw LevelError(where, "the page cannot edit this kind of property");
  }
}

// Another value the row can take, to see which of the level's keys it moves.
json otherValue(const PropDesc& row, const std::string& kind, const json& value) {
  if (kind == "spin") {
    const SpinEditRange& range = rangeOf(row);
    // The maximum is tried unless the row already has it, then the minimum. Where the two are
    // equal there is no other value, and fieldOf finds no key.
    return value.get<int32_t>() == range.maximum ? range.minimum : range.maximum;
  }
  if (kind == "check") return !value.get<bool>();
  // An empty set is swapped for all the choices and a filled one for none, so the mask is sure to
  // differ.
  if (kind == "dirs") return value.empty() ? choicesOf(selectorOf(row).directionCount) : json::array();
  if (kind == "rotation") return value == "right" ? "left" : "right";
  return nullptr;
}

// The level key the row edits: the one key of the params that changes with it.
json fieldOf(const std::string& plugin, CMvt& definition, const PropDesc& row, const std::string& kind,
             const json& value) {
  if (kind == "other") return nullptr;
  // The trial edit is made on a clone, because propertyGrid goes on reading the remaining rows
  // from the original.
  LinkedDefinition changed(definition.Clone());
  if (!changed) return nullptr;
  setRow(*changed, row, kind, otherValue(row, kind, value));
  // Both sides go through levelParams, so they are written the same way and a difference can come
  // only from the edit.
  const json before = levelParams(definition, plugin, "params");
  const json after = levelParams(*changed, plugin, "params");
  for (auto it = after.begin(); it != after.end(); ++it) {
    // The first differing key in the iteration order is taken; a key that appears only after the
    // edit counts as changed.
    if (!before.contains(it.key()) || before.at(it.key()) != it.value()) return it.key();
  }
  return nullptr;
}

const PropDesc& rowWithId(const std::vector<PropDesc>& rows, uint32_t id) {
  for (const PropDesc& row : rows) {
    if (row.id == id) return row;
  }
  throw LevelError("id", "no property " + std::to_string(id));
}

}  // namespace

// The rows keep the plug-in's order. The definition is a temporary one made from the params, so
// building the grid changes nothing the caller holds.
json propertyGrid(const std::string& plugin, const json& params) {
  const LinkedPlugin& linked = linkedPlugin(plugin);
  LinkedDefinition definition = linkedDefinition(plugin, params);
  json grid = json::array();
  for (const PropDesc& row : rowsOf(*definition)) {
    const std::string kind = kindOf(row);
    json property = {{"id", row.id},
                     {"name", utf8(linkedString(linked, row.nameStringId))},
                     {"kind", kind},
                     {"value", rowValue(*definition, row, kind)}};
    if (kind == "spin") {
      property["min"] = rangeOf(row).minimum;
      property["max"] = rangeOf(row).maximum;
    }
    if (kind == "dirs" || kind == "rotation") {
      property["dirCount"] = selectorOf(row).directionCount;
      property["choices"] = choicesOf(selectorOf(row).directionCount);
    }
    // The value must already be in `property`, since fieldOf picks its trial value by it.
    property["field"] = fieldOf(plugin, *definition, row, kind, property["value"]);
    grid.push_back(std::move(property));
  }
  return grid;
}

json withProperty(const std::string& plugin, const json& params, uint32_t id, const json& value) {
  LinkedDefinition definition = linkedDefinition(plugin, params);
  // The rows need a name of their own here: rowWithId returns a reference into this vector.
  const std::vector<PropDesc> rows = rowsOf(*definition);
  const PropDesc& row = rowWithId(rows, id);
  setRow(*definition, row, kindOf(row), value);
  // The params are read back from the definition, so they hold what the plug-in made of the edit
  // rather than the JSON that was passed in.
  return levelParams(*definition, plugin, "params");
}
