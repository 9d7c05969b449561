#pragma once
// Plug-ins linked into the program itself, where there is no library to load (the WebAssembly build). Each one
// registers its seven exports and its string table before main; PluginLibrary::open finds it by name.

#include <cstdint>
#include <string>
#include <vector>

#include "plugin_library.h"

struct LinkedString {
  uint32_t id;
  const char16_t* text;
};

struct LinkedPlugin {
  const char* name;  // as the library's file name, without its extension
  PluginExports exports;
  std::vector<LinkedString> strings;  // the library's string table, as LoadStringW would read it
};

// One per plug-in, at namespace scope in the plug-in's own objects.
struct LinkedPluginRegistration {
  explicit LinkedPluginRegistration(LinkedPlugin plugin);
};

// What stands for the plug-in folder where the plug-ins are linked in, as messages show it.
constexpr const char* kLinkedPluginDir = "the engine";

// In the order they registered.
const std::vector<LinkedPlugin>& linkedPlugins();

// Null when no plug-in of that name is linked in.
const LinkedPlugin* findLinkedPlugin(const std::string& name);

// The string with that id from the plug-in's table, empty when it has none.
std::u16string linkedString(const LinkedPlugin& plugin, uint32_t id);
