/*
 * Makes a plug-in's definition object from a level's parameters. The JSON overload wraps them in a
 * one-object level, has the level loader parse that, and hands the resulting parameters to the
 * vector overload, which resolves the plug-in, reads the settings, creates the object and applies
 * them. The text conversion at the end stands apart from this.
 */
#include "linked_definition.h"

#include "level_error.h"
#include "parameter_block.h"
#include "parameter_names.h"

const LinkedPlugin& linkedPlugin(const std::string& name) {
  const LinkedPlugin* plugin = findLinkedPlugin(name);
  if (!plugin) throw LevelError("plugin", "no plug-in " + name + " is linked in");
  return *plugin;
}

LinkedDefinition linkedDefinition(const std::string& plugin, const std::vector<LevelParameter>& parameters) {
  const PluginExports& exports = linkedPlugin(plugin).exports;
  const std::vector<ParameterSetting> settings = ParameterNames(plugin, exports).readAll(parameters);
  // Owned from here on, so a throw while the settings are applied still calls Destroy on it.
  LinkedDefinition definition(exports.CreateMvt(exports.GetMvtID(0)));
  if (!definition) throw LevelError("plugin", plugin + " gave no definition object");
  applyParameters(*definition, plugin, settings, "params");
  return definition;
}

LinkedDefinition linkedDefinition(const std::string& plugin, const nlohmann::json& params) {
  // The level loader reads the params, so they mean here what they mean in a level file.
  const nlohmann::json level = {
      {"frames", 1},
      {"scenery", {{"art", {"."}}}},
      {"objects", {{{"plugin", plugin}, {"x", 0}, {"y", 0}, {"box", {{"width", 1}, {"height", 1}}}, {"params", params}}}}};
  try {
    return linkedDefinition(plugin, parseLevel(level.dump(), "").objects.at(0).parameters);
  } catch (const LevelError& error) {
    // The wrapper level has its one object at index 0, so objects[0].params.walkSpeed is reported
    // as params.walkSpeed; a message without that prefix keeps its text.
    const std::string prefix = "objects[0].";
    const std::string message = error.what();
    throw LevelError("", message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message);
  }
}

std::string utf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t code = text[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // Joins a surrogate pair and steps past its second half: D83D DE00 gives 0x10000 + 0xF400 +
      // 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | code >> 12);
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | code >> 18);
      out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}
