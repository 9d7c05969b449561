/*
 * Presents a movement's grid as JSON rows and applies an edit to one of them, using the grid and
 * parameter descriptions the MovementParameters object keeps. Values pass between three forms: the
 * plug-in's word, the level's wording, and the JSON exchanged with the page. An edit builds a
 * fresh definition from the params, writes one word through PropertyGrid, and reads all the params
 * back, so the caller's params are left untouched.
 */
#include "property_rows.h"

#include <algorithm>

#include "level_error.h"
#include "level_words.h"
#include "linked_movements.h"

using nlohmann::json;

namespace {

const char* kindName(const GridRow& row) {
  switch (row.kind) {
    case RowKind::Spin: return "spin";
    case RowKind::Check: return "check";
    case RowKind::Directions: return "dirs";
    // A single direction becomes "named" when the description names its values, so the page can
    // offer names instead of directions.
    case RowKind::Direction: return row.parameter && row.parameter->values.size() ? "named" : "direction";
    case RowKind::Other: break;
  }
  return "other";
}

// An unknown id and a row of kind Other end in the same error. The returned reference points into
// the movement's grid and lasts as long as that does.
const GridRow& rowWithId(const MovementParameters& movement, uint32_t id) {
  const GridRow* row = movement.grid().row(id);
  if (!row || row->kind == RowKind::Other) throw LevelError("id", "no property " + std::to_string(id) + " the page can edit");
  return *row;
}

std::string integerText(int64_t value) { return std::to_string(value); }

}  // namespace

const char* unitName(Unit unit) {
  switch (unit) {
    case Unit::HostSpeed: return "hostSpeed";
    case Unit::Pixels: return "pixels";
    case Unit::TenthsPerFrame: return "tenthsPerFrame";
    case Unit::HundredthsPerFrame: return "hundredthsPerFrame";
    case Unit::TimerUnits: return "timerUnits";
    case Unit::Directions: return "directions";
    case Unit::NamedValue: return "named";
    case Unit::Switch: return "switch";
    case Unit::Switches: return "switches";
    case Unit::Count: return "count";
  }
  // Reached only by a value outside the enumeration.
  return "count";
}

// `definition` supplies the current values alone; names, ranges and defaults come from the grid
// and the description.
json propertyRows(const MovementParameters& movement, CMvt& definition) {
  json rows = json::array();
  for (const GridRow& row : movement.grid().rows()) {
    // The target carries both the parameter and its row, and the parameter may be null; each field
    // drawn from it below is then null as well.
    const ParameterTarget target{row.parameter, &row};
    const ParameterDescription* parameter = row.parameter;
    // For a parameter with `bits` the default word is reduced to whether it is nonzero, so 4 is
    // shown as switched on, not as the number 4. An Other row gets a null value without the
    // definition being asked.
    json entry = {{"id", row.desc.id},
                  {"key", parameter ? json(parameter->key) : json()},
                  {"name", row.name},
                  {"kind", kindName(row)},
                  {"value", row.kind == RowKind::Other ? json() : movement.levelValue(target, movement.valueOf(definition, target))},
                  {"default", parameter ? movement.levelValue(target, parameter->bits ? parameter->defaultWord != 0
                                                                                      : parameter->defaultWord)
                                        : json()},
                  {"unit", parameter ? json(unitName(parameter->unit)) : json()},
                  {"summary", parameter ? json(parameter->summary) : json()}};
    // Keys that do not apply to the kind are left out altogether, unlike key, default, unit and
    // summary, which are present as null.
    if (row.kind == RowKind::Spin) {
      entry["min"] = row.minimum();
      entry["max"] = row.maximum();
    }
    if (row.kind == RowKind::Directions || row.kind == RowKind::Direction) {
      entry["dirCount"] = row.directionCount();
      entry["choices"] = directionList(row.choices());
    }
    if (parameter && parameter->values.size()) {
      json names = json::array();
      for (const ValueName& name : parameter->values) names.push_back({{"value", name.value}, {"name", name.name}});
      entry["names"] = std::move(names);
    }
    rows.push_back(std::move(entry));
  }
  return rows;
}

json withProperty(const MovementParameters& movement, const json& params, uint32_t id, const json& value) {
  // The definition is made before the id is looked up, so wrong params are reported ahead of a
  // wrong id.
  DefinitionPtr definition = definitionWith(movement, params);
  const GridRow& row = rowWithId(movement, id);
  const ParameterTarget target{row.parameter, &row};
  json note;
  uint32_t word;
  // Null asks for the default and skips the clamp below. It needs a described parameter, since the
  // row itself holds no default.
  if (value.is_null()) {
    if (!row.parameter) throw LevelError("value", row.name + " has no default the playground knows");
    word = row.parameter->bits ? row.parameter->defaultWord != 0 : row.parameter->defaultWord;
  } else if (row.kind != RowKind::Spin) {
    word = movement.valueFrom(target, JsonNode(value, "value"));
  } else {
    // The bounds span both the signed and the unsigned reading of a 32-bit word. The row's own
    // range is applied next, by clamping rather than by an error.
    const int64_t asked = JsonNode(value, "value").integer(INT32_MIN, UINT32_MAX);
    const int64_t kept = std::clamp<int64_t>(asked, row.minimum(), row.maximum());
    // With a range of 0 to 100, asking for 250 keeps 100 and the note says so; within the range
    // the note stays null.
    if (kept != asked) {
      note = "kept at " + integerText(kept) + ": the editor offers " + integerText(row.minimum()) + " to " +
             integerText(row.maximum());
    }
    // A negative number is stored as its two's complement word: -1 becomes 0xFFFFFFFF.
    word = static_cast<uint32_t>(kept);
  }
  PropertyGrid::write(*definition, row, word);
  return {{"params", movement.levelParams(*definition)}, {"note", note}};
}
