/*
 * Turns the parameter names and JSON values of a level into masked word settings. The constructor
 * fills one name list, the catalog's field names first and the property grid's names after them,
 * and find searches it in that order. read picks the JSON reader by the kind of the name found,
 * and readAll adds the check that no two settings touch the same bits.
 */
#include "parameter_names.h"

#include <cctype>

#include "direction_names.h"
#include "json_node.h"
#include "level_error.h"

namespace {

// The range spans signed and unsigned 32-bit values, so -1 and 4294967295 are both accepted and
// store the same word.
constexpr int64_t kWordMin = INT32_MIN;
constexpr int64_t kWordMax = UINT32_MAX;

std::string lower(const std::string& text) {
  std::string folded;
  // The cast matters because tolower is undefined for negative values, which a signed char gives
  // for bytes above 127.
  for (const char c : text) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

ParameterKind gridKind(const GridRow& row) {
  if (row.type == PropTypeCheckbox) return ParameterKind::Switch;
  if (row.type == PropTypeDirSelector) return row.multiChoice ? ParameterKind::DirMask : ParameterKind::Direction;
  return ParameterKind::Number;
}

}  // namespace

ParameterNames::ParameterNames(const std::string& plugin, const PluginExports& exports)
    : plugin_(plugin), grid_(readPropertyGrid(plugin, exports, defaults_)) {
  const PluginParameters* fields = parametersOf(plugin);
  if (fields) {
    for (const ParameterName& field : fields->parameters) {
      // Only a switch owns part of its word; the other kinds replace all 32 bits.
      const uint32_t mask = field.kind == ParameterKind::Switch ? field.bits : 0xFFFFFFFFu;
      names_.push_back({field.name, true, field.word, mask, field.kind});
    }
  }
  for (const GridRow& row : grid_) {
    // A row with no mask has no bits to set, and one without a name could not be asked for.
    if (row.mask == 0 || row.name.empty()) continue;
    // A row takes the kind of the field it edits, so that "Rotate dir" reads a rotation sense as rotateDir does.
    ParameterKind kind = gridKind(row);
    for (const Name& name : names_) {
      // Word and mask must both agree: a checkbox row on bit 0x01 of a word does not match a field
      // that covers the whole word.
      if (name.caseMatters && name.word == row.word && name.mask == row.mask) kind = name.kind;
    }
    names_.push_back({row.name, false, row.word, row.mask, kind});
  }
}

std::string ParameterNames::known() const {
  std::string fields, grid;
  for (const Name& name : names_) {
    std::string& list = name.caseMatters ? fields : grid;
    list += (list.empty() ? "" : ", ") + (name.caseMatters ? name.text : "\"" + name.text + "\"");
  }
  if (fields.empty() && grid.empty()) return plugin_ + " shows no parameters";
  if (fields.empty()) return "the property grid shows " + grid;
  return "fields " + fields + (grid.empty() ? "" : "; the property grid shows " + grid);
}

std::optional<ParameterNames::Target> ParameterNames::find(const std::string& key) const {
  for (const Name& name : names_) {
    // The first match wins, so a field name goes before a grid name that differs from the key only
    // in case.
    if (name.caseMatters ? key == name.text : lower(key) == lower(name.text)) return Target{name.word, name.mask, name.kind};
  }
  return std::nullopt;
}

ParameterSetting ParameterNames::read(const LevelParameter& parameter) const {
  const JsonNode node(parameter.value, parameter.path);
  const std::optional<Target> found = find(parameter.key);
  // The lines below use found without another test, so they rely on fail not returning.
  if (!found) node.fail(plugin_ + " has no parameter \"" + parameter.key + "\" (" + known() + ")");
  switch (found->kind) {
    case ParameterKind::Number:
      return {found->word, found->mask, static_cast<uint32_t>(node.integer(kWordMin, kWordMax))};
    case ParameterKind::DirMask:
      return {found->word, found->mask, readDirMask(node)};
    case ParameterKind::Direction:
      return {found->word, found->mask, static_cast<uint32_t>(readDirection(node))};
    case ParameterKind::RotationSense:
      return {found->word, found->mask, readRotationSense(node)};
    case ParameterKind::Switch:
      // True sets every bit of the mask and false clears them.
      return {found->word, found->mask, node.boolean() ? found->mask : 0u};
  }
  node.fail("unknown kind of parameter");
}

std::vector<ParameterSetting> ParameterNames::readAll(const std::vector<LevelParameter>& parameters) const {
  std::vector<ParameterSetting> settings;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const ParameterSetting setting = read(parameters[i]);
    for (size_t earlier = 0; earlier < i; ++earlier) {
      // Overlap counts, not just equal masks: Vaulter's checkFlags covers all of word 3 and so
      // clashes with wallTurn, while wallTurn (0x01) and holeTurn (0x02) can stand together.
      if (settings[earlier].word == setting.word && (settings[earlier].mask & setting.mask)) {
        throw LevelError(parameters[i].path, "\"" + parameters[i].key + "\" sets the same parameter as \"" +
                                                 parameters[earlier].key + "\"");
      }
    }
    settings.push_back(setting);
  }
  return settings;
}
