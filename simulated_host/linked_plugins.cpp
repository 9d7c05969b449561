#include "linked_plugins.h"

namespace {

// Built on first use, as the registrations run before main in no fixed order across objects.
std::vector<LinkedPlugin>& registry() {
  static std::vector<LinkedPlugin> plugins;
  return plugins;
}

}  // namespace

LinkedPluginRegistration::LinkedPluginRegistration(LinkedPlugin plugin) { registry().push_back(std::move(plugin)); }

const std::vector<LinkedPlugin>& linkedPlugins() { return registry(); }

const LinkedPlugin* findLinkedPlugin(const std::string& name) {
  for (const LinkedPlugin& plugin : registry()) {
    if (name == plugin.name) return &plugin;
  }
  return nullptr;
}

std::u16string linkedString(const LinkedPlugin& plugin, uint32_t id) {
  for (const LinkedString& entry : plugin.strings) {
    if (entry.id == id) return entry.text;
  }
  return {};
}
