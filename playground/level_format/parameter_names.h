#pragma once
// What a level may call a plug-in's parameters: the field names the playground knows for its own plug-ins
// (plugin_catalog.h), and for any plug-in the names its property grid shows ("Speed", "Jump Pow").

#include <optional>
#include <string>
#include <vector>

#include "level.h"
#include "plugin_catalog.h"
#include "plugin_library.h"
#include "property_grid.h"

class ParameterNames {
 public:
  // Reads the plug-in's property grid through a definition object of its own.
  ParameterNames(const std::string& plugin, const PluginExports& exports);

  struct Target {
    uint32_t word, mask;
    ParameterKind kind;
  };
  // What a key names, field name or grid name; none when it is unknown.
  std::optional<Target> find(const std::string& key) const;

  // Throws LevelError at the parameter's place when the name is unknown or the value does not suit it.
  ParameterSetting read(const LevelParameter& parameter) const;
  // Every parameter read; two keys naming the same bits (a field name and its grid name) are a fault.
  std::vector<ParameterSetting> readAll(const std::vector<LevelParameter>& parameters) const;

  const std::vector<GridRow>& grid() const { return grid_; }
  // The stored block of a new definition object.
  const std::vector<uint8_t>& defaults() const { return defaults_; }

 private:
  struct Name {
    std::string text;
    bool caseMatters;  // field names do; grid names are matched in any case
    uint32_t word, mask;
    ParameterKind kind;
  };

  std::string known() const;

  std::string plugin_;
  std::vector<uint8_t> defaults_;  // before grid_, which is read with it
  std::vector<GridRow> grid_;
  std::vector<Name> names_;
};
