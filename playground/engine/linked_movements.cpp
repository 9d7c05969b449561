/*
 * Opens a linked plug-in the first time it is asked for and answers later requests from a static
 * map. Entries are not erased and map nodes do not move, so a returned reference stays good as
 * others load. A failed load throws before anything is stored.
 */
#include "linked_movements.h"

#include <map>
#include <memory>

#include "level_error.h"
#include "linked_plugins.h"

namespace {

// Members are destroyed in reverse order, so the parameters go before the library whose exports
// they were built with.
struct Loaded {
  std::unique_ptr<PluginLibrary> library;
  std::unique_ptr<MovementParameters> parameters;
};

}  // namespace

const MovementParameters& linkedMovement(const std::string& plugin) {
  static std::map<std::string, Loaded> loaded;
  const auto found = loaded.find(plugin);
  if (found != loaded.end()) return *found->second.parameters;
  if (!findLinkedPlugin(plugin)) throw LevelError("plugin", "no plug-in " + plugin + " is linked in");
  std::string error;
  std::unique_ptr<PluginLibrary> library = PluginLibrary::open(pluginPath(kLinkedPluginDir, plugin), error);
  if (!library) throw LevelError("plugin", error);
  auto parameters = std::make_unique<MovementParameters>(plugin, library->exports());
  return *loaded.emplace(plugin, Loaded{std::move(library), std::move(parameters)}).first->second.parameters;
}

std::vector<std::string> linkedMovementNames() {
  std::vector<std::string> names;
  for (const LinkedPlugin& plugin : linkedPlugins()) names.push_back(plugin.name);
  return names;
}
