/*
 * Translates between the parameters a level writes and the values inside a plug-in's movement
 * definition, in both directions. A key is resolved to a target: a described field, a property
 * grid row, or both. The target's unit or row kind decides how its JSON value is read and written
 * back. Going in, readAll makes the settings and apply stores them; coming out, levelParams
 * collects the values in the level's form. A target with a grid row is accessed through the grid,
 * one without through the raw parameter block.
 */
#include "movement_parameters.h"

#include <cctype>

#include "level_error.h"
#include "level_words.h"
#include "movements.h"

namespace {

// The range spans signed and unsigned 32-bit numbers, so -1 and 4294967295 are both accepted and
// give the same word, 0xFFFFFFFF.
constexpr int64_t kWordMin = INT32_MIN;
constexpr int64_t kWordMax = UINT32_MAX;
constexpr uint32_t kWholeWord = 0xFFFFFFFFu;

std::string lower(const std::string& text) {
  std::string folded;
  for (const char c : text) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

DefinitionPtr createdBy(const PluginExports& exports, const std::string& plugin) {
  DefinitionPtr definition(exports.CreateMvt(exports.GetMvtID(0)));
  if (!definition) throw LevelError("", plugin + " gave no definition object");
  return definition;
}

// The block is one byte followed by little-endian words, so word 2 starts at byte 9. The index is
// not checked here. The top byte is widened before its shift because 128 or more would reach an
// int's sign bit.
uint32_t wordAt(const std::vector<uint8_t>& block, uint32_t word) {
  const uint8_t* bytes = &block[1 + 4 * word];
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void setWordAt(std::vector<uint8_t>& block, uint32_t word, uint32_t value) {
  for (int i = 0; i < 4; ++i) block[1 + 4 * word + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t bitsOf(const ParameterDescription& parameter) { return parameter.bits ? parameter.bits : kWholeWord; }

// Two targets clash when they share a grid row, or when their bits overlap in the same word.
// Switches on bits 1 and 2 of one word can both be set; a parameter without bits takes the whole
// word and clashes with either.
bool sameParameter(const ParameterTarget& a, const ParameterTarget& b) {
  if (a.row && a.row == b.row) return true;
  return a.parameter && b.parameter && description::wordIndex(*a.parameter) == description::wordIndex(*b.parameter) &&
         (bitsOf(*a.parameter) & bitsOf(*b.parameter)) != 0;
}

// How a parameter's value is written: by the unit its description gives, or by its row's kind.
enum class Words { Number, Switch, Directions, Direction, Named };

// The description's unit wins over the row's kind. Without a parameter the row is dereferenced, so
// a target must have at least one of the two.
Words wordsOf(const ParameterTarget& target) {
  if (target.parameter) {
    switch (target.parameter->unit) {
      case Unit::Switch: return Words::Switch;
      case Unit::Directions: return Words::Directions;
      case Unit::NamedValue: return Words::Named;
      default: return Words::Number;
    }
  }
  switch (target.row->kind) {
    case RowKind::Check: return Words::Switch;
    case RowKind::Directions: return Words::Directions;
    case RowKind::Direction: return Words::Direction;
    default: return Words::Number;
  }
}

}  // namespace

// The grid is built from the prototype and the description, so the class must declare both members
// before grid_.
MovementParameters::MovementParameters(const std::string& plugin, const PluginExports& exports)
    : plugin_(plugin),
      exports_(exports),
      description_(describedMovement(exports.GetMvtID(0))),
      prototype_(createdBy(exports, plugin)),
      grid_(*prototype_, plugin, description_) {
  if (!description_) return;
  // One leading byte and four for each word: ten words expect 41 bytes. wordAt and setWordAt
  // compute their offsets from this layout.
  const size_t expected = 1 + 4 * description::wordCount(*description_);
  if (block(*prototype_).size() != expected) {
    throw LevelError("", plugin + " stores " + std::to_string(block(*prototype_).size()) +
                             " bytes of parameters; its description has a block of " + std::to_string(expected));
  }
}

DefinitionPtr MovementParameters::create() const { return createdBy(exports_, plugin_); }

std::vector<uint8_t> MovementParameters::block(CMvt& definition) const {
  int32_t size = 0;
  // The first call passes no buffer and asks for the size; the second fills a buffer of that size.
  // A size of zero or less gives an empty block.
  definition.SaveParams(nullptr, &size, 0);
  std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  if (!bytes.empty()) definition.SaveParams(bytes.data(), &size, 0);
  return bytes;
}

std::string MovementParameters::known() const {
  std::string fields, grid;
  if (description_) {
    for (const ParameterDescription& parameter : description_->parameters) {
      fields += (fields.empty() ? "" : ", ") + std::string(parameter.key);
    }
  }
  for (const GridRow& row : grid_.rows()) {
    if (!row.name.empty()) grid += (grid.empty() ? "\"" : ", \"") + row.name + "\"";
  }
  if (fields.empty() && grid.empty()) return plugin_ + " shows no parameters";
  if (fields.empty()) return "the property grid shows " + grid;
  return "fields " + fields + (grid.empty() ? "" : "; the property grid shows " + grid);
}

// Field keys are tried first and must match exactly; grid names come second and ignore case. Rows
// without a name, or of kind Other, are passed over. A field may come back with a null row, which
// sends it through the block.
std::optional<ParameterTarget> MovementParameters::find(const std::string& key) const {
  if (description_) {
    for (const ParameterDescription& parameter : description_->parameters) {
      if (key == parameter.key) return ParameterTarget{&parameter, grid_.row(parameter.row.id)};
    }
  }
  for (const GridRow& row : grid_.rows()) {
    if (!row.name.empty() && row.kind != RowKind::Other && lower(key) == lower(row.name)) {
      return ParameterTarget{row.parameter, &row};
    }
  }
  return std::nullopt;
}

ParameterSetting MovementParameters::read(const LevelParameter& parameter) const {
  const JsonNode node(parameter.value, parameter.path);
  const std::optional<ParameterTarget> target = find(parameter.key);
  if (!target) node.fail(plugin_ + " has no parameter \"" + parameter.key + "\" (" + known() + ")");
  return {*target, valueFrom(*target, node)};
}

uint32_t MovementParameters::valueFrom(const ParameterTarget& target, const JsonNode& node) const {
  switch (wordsOf(target)) {
    case Words::Switch: return node.boolean() ? 1u : 0u;
    case Words::Directions: return readDirMask(node);
    case Words::Direction: return static_cast<uint32_t>(readDirection(node));
    case Words::Named: return readNamedValue(node, target.parameter->values);
    case Words::Number: break;
  }
  return static_cast<uint32_t>(node.integer(kWordMin, kWordMax));
}

std::vector<ParameterSetting> MovementParameters::readAll(const std::vector<LevelParameter>& parameters) const {
  std::vector<ParameterSetting> settings;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const ParameterSetting setting = read(parameters[i]);
    // Two spellings can reach one parameter, such as its field key and its grid name, and the
    // later would overwrite the earlier unnoticed. One setting is pushed for each parameter, so an
    // index means the same entry in both lists.
    for (size_t earlier = 0; earlier < i; ++earlier) {
      if (sameParameter(settings[earlier].target, setting.target)) {
        throw LevelError(parameters[i].path, "\"" + parameters[i].key + "\" sets the same parameter as \"" +
                                                 parameters[earlier].key + "\"");
      }
    }
    settings.push_back(setting);
  }
  return settings;
}

void MovementParameters::apply(CMvt& definition, const std::vector<ParameterSetting>& settings,
                               const std::string& where) const {
  bool blockChanged = false;
  std::vector<uint8_t> words;
  for (const ParameterSetting& setting : settings) {
    // Settings without a row are gathered in one copy of the block, so that the other words keep
    // their values. Grid writes wait for the second loop: LoadParams receives the whole block and
    // could undo a write made after the copy was taken.
    if (setting.target.row) continue;
    if (words.empty()) words = block(definition);
    setWordAt(words, description::wordIndex(*setting.target.parameter), setting.value);
    blockChanged = true;
  }
  if (blockChanged && definition.LoadParams(words.data(), static_cast<int32_t>(words.size()), 0) != 1) {
    throw LevelError(where, plugin_ + " refused the parameter block");
  }
  for (const ParameterSetting& setting : settings) {
    if (setting.target.row) PropertyGrid::write(definition, *setting.target.row, setting.value);
  }
}

// Makes the same choice as apply, so a value is read from where it was written.
uint32_t MovementParameters::valueOf(CMvt& definition, const ParameterTarget& target) const {
  if (target.row) return PropertyGrid::read(definition, *target.row);
  return wordAt(block(definition), description::wordIndex(*target.parameter));
}

nlohmann::json MovementParameters::levelValue(const ParameterTarget& target, uint32_t value) const {
  switch (wordsOf(target)) {
    case Words::Switch: return value != 0;
    case Words::Directions: return directionList(value);
    case Words::Direction: return static_cast<int32_t>(value);
    case Words::Named: return namedValue(value, target.parameter->values);
    case Words::Number: break;
  }
  // Signed, so 0xFFFFFFFF is written as -1, which valueFrom turns back into the same word.
  return static_cast<int32_t>(value);
}

nlohmann::json MovementParameters::levelParams(CMvt& definition) const {
  nlohmann::json params = nlohmann::json::object();
  if (!description_) {
    for (const GridRow& row : grid_.rows()) {
      if (row.name.empty() || row.kind == RowKind::Other) continue;
      const ParameterTarget target{nullptr, &row};
      params[row.name] = levelValue(target, valueOf(definition, target));
    }
    return params;
  }
  const std::vector<uint8_t> words = block(definition);
  // A word of switches that holds other bits goes whole, as its number: naming its switches too would set them
  // twice.
  auto switchBits = [&](uint32_t word) {
    uint32_t bits = 0;
    for (const ParameterDescription& parameter : description_->parameters) {
      if (parameter.unit == Unit::Switch && description::wordIndex(parameter) == word) bits |= parameter.bits;
    }
    return bits;
  };
  for (const ParameterDescription& parameter : description_->parameters) {
    const uint32_t word = wordAt(words, description::wordIndex(parameter));
    // With switches on bits 1 and 2, a word of 3 leaves nothing over and is written switch by
    // switch; 11 leaves 8, so the switches are skipped and the Switches parameter is written
    // instead.
    const bool onlySwitches = (word & ~switchBits(description::wordIndex(parameter))) == 0;
    if (parameter.unit == Unit::Switches && onlySwitches) continue;
    if (parameter.unit == Unit::Switch && !onlySwitches) continue;
    const ParameterTarget target{&parameter, grid_.row(parameter.row.id)};
    params[parameter.key] = levelValue(target, valueOf(definition, target));
  }
  return params;
}

// Starts from a fresh definition, so a parameter that params leaves out keeps the value the
// plug-in created it with.
DefinitionPtr definitionWith(const MovementParameters& movement, const nlohmann::json& params) {
  if (!params.is_object()) throw LevelError("params", "expected an object of parameters");
  std::vector<LevelParameter> parameters;
  for (auto it = params.begin(); it != params.end(); ++it) parameters.push_back({it.key(), "params." + it.key(), *it});
  DefinitionPtr definition = movement.create();
  movement.apply(*definition, movement.readAll(parameters), "params");
  return definition;
}
