#pragma once
// A plug-in's parameters as a level names them: by their level keys, from the movement's description, or by the
// names its property grid shows ("Speed", "Jump Pow", in any case). A level's settings reach a definition object
// through its grid rows, as the host's editor sets them, and a word no row edits (a whole word of switches)
// through the stored block; they come back as a level's params that give them back exactly.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "json_node.h"
#include "level.h"
#include "movement_description.h"
#include "mvt.h"
#include "plugin_library.h"
#include "property_grid.h"

struct DefinitionDisposal {
  void operator()(CMvt* definition) const { definition->Destroy(); }
};
using DefinitionPtr = std::unique_ptr<CMvt, DefinitionDisposal>;

// What a level's key names: a described parameter, a grid row, or both.
struct ParameterTarget {
  const ParameterDescription* parameter;  // null for a plug-in without a description
  const GridRow* row;                     // null for a word no row edits
};

// One parameter's value, as its row takes it (a spin's word, a selector's direction or mask, a check box's 0 or
// 1), or a whole word of the stored block.
struct ParameterSetting {
  ParameterTarget target;
  uint32_t value;
};

class MovementParameters {
 public:
  // Reads the plug-in's property grid through a definition object of its own. Throws LevelError when the plug-in
  // gives no definition object, or a description that does not fit its stored block.
  MovementParameters(const std::string& plugin, const PluginExports& exports);
  MovementParameters(const MovementParameters&) = delete;
  MovementParameters& operator=(const MovementParameters&) = delete;

  const std::string& plugin() const { return plugin_; }
  const MovementDescription* description() const { return description_; }
  const PropertyGrid& grid() const { return grid_; }

  // A new definition object with the plug-in's defaults.
  DefinitionPtr create() const;

  std::optional<ParameterTarget> find(const std::string& key) const;
  // Throws LevelError at the parameter's place when the name is unknown or the value does not suit it.
  ParameterSetting read(const LevelParameter& parameter) const;
  // The value a level's words give `target`; throws LevelError at the node when they do not suit it.
  uint32_t valueFrom(const ParameterTarget& target, const JsonNode& node) const;
  // Every parameter read; two keys naming the same parameter (a level key and its grid name) are a fault.
  std::vector<ParameterSetting> readAll(const std::vector<LevelParameter>& parameters) const;

  // Throws LevelError at `where` when the plug-in refuses the stored block.
  void apply(CMvt& definition, const std::vector<ParameterSetting>& settings, const std::string& where) const;
  // A level's params for the definition's parameters: every level key of the description, the whole word of
  // switches only when it holds bits no switch names (in place of its switches); by grid name for a plug-in
  // without a description.
  nlohmann::json levelParams(CMvt& definition) const;
  // One parameter's value in a level's words.
  nlohmann::json levelValue(const ParameterTarget& target, uint32_t value) const;
  // The value of one parameter in `definition`, as a setting would give it.
  uint32_t valueOf(CMvt& definition, const ParameterTarget& target) const;

 private:
  std::string known() const;
  std::vector<uint8_t> block(CMvt& definition) const;

  std::string plugin_;
  const PluginExports& exports_;
  const MovementDescription* description_;
  DefinitionPtr prototype_;  // before grid_, whose rows it hands over
  PropertyGrid grid_;
};

// A definition object of the movement with a level's "params" applied, as the host's editor makes one for an
// object. Throws LevelError naming the parameter at fault ("params.walkSpeed: expected an integer ...").
DefinitionPtr definitionWith(const MovementParameters& movement, const nlohmann::json& params);
